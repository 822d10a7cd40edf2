#pragma once

// Splits a fuzzer's input into the parts a target needs: each part is
// preceded by a two-byte length, the last part takes what is left.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qk::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

    std::span<const std::uint8_t> part() {
        if (rest_.size() < 2) return take(rest_.size());
        const std::size_t n = static_cast<std::size_t>(rest_[0]) | static_cast<std::size_t>(rest_[1]) << 8;
        rest_ = rest_.subspan(2);
        return take(std::min(n, rest_.size()));
    }

    // The whole records of R in a part.
    template <typename R>
    std::vector<R> records() {
        const auto bytes = part();
        std::vector<R> out(bytes.size() / R::size);
        for (std::size_t i = 0; i < out.size(); ++i)
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * R::size), R::size, out[i].bytes().begin());
        return out;
    }

private:
    std::span<const std::uint8_t> take(std::size_t n) {
        auto head = rest_.first(n);
        rest_ = rest_.subspan(n);
        return head;
    }
    std::span<const std::uint8_t> rest_;
};

}  // namespace qk::fuzz
