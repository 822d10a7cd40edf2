#pragma once

// A short text put together on the stack as printf would write it ("%s",
// "%Nd", "%0Nd"), for texts written again and again while a report runs
// (the progress box on every printed line, the title line and footer of
// every printed page): no heap string, no format string parsed each time.
// What goes past the capacity is dropped, as a line cut at its width.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace qk::ui {

template <std::size_t Capacity>
class FixedText {
public:
    std::string_view view() const { return {chars_.data(), size_}; }

    FixedText& text(std::string_view s) {
        const std::size_t n = std::min(s.size(), Capacity - size_);
        std::copy_n(s.data(), n, chars_.data() + size_);
        size_ += n;
        return *this;
    }
    FixedText& spaces(int n) { return repeat(n, ' '); }
    // "%Nd": padded with spaces on the left to at least width characters.
    FixedText& number(long value, int width = 0) { return padded(value, width, ' '); }
    // "%0Nd": padded with zeros instead, after the sign.
    FixedText& zero_padded(long value, int width) { return padded(value, width, '0'); }

private:
    FixedText& repeat(int n, char c) {
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(n, 0)), Capacity - size_);
        std::fill_n(chars_.data() + size_, count, c);
        size_ += count;
        return *this;
    }
    FixedText& padded(long value, int width, char pad) {
        std::array<char, 24> digits;
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        std::string_view all(digits.data(), static_cast<std::size_t>(end - digits.data()));
        const int missing = width - static_cast<int>(all.size());
        if (pad == '0' && value < 0) {
            text("-");
            all.remove_prefix(1);
        }
        return repeat(missing, pad).text(all);
    }

    std::array<char, Capacity> chars_;
    std::size_t size_ = 0;
};

}  // namespace qk::ui
