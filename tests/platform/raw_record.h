#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qk::test {

// The least a record type is to the record file and the chains: its size,
// its bytes and, for these tests, 16-bit numbers at given offsets. The
// platform tests use it so that they need nothing above the platform.
template <std::size_t N>
class RawRecord {
public:
    static constexpr std::size_t size = N;
    std::array<std::uint8_t, N>& bytes() { return bytes_; }
    const std::array<std::uint8_t, N>& bytes() const { return bytes_; }
    bool operator==(const RawRecord&) const = default;

    std::int16_t i16(std::size_t at) const {
        std::int16_t v;
        std::memcpy(&v, bytes_.data() + at, 2);
        return v;
    }
    void set_i16(std::size_t at, std::int16_t v) { std::memcpy(bytes_.data() + at, &v, 2); }

private:
    std::array<std::uint8_t, N> bytes_{};
};

}  // namespace qk::test
