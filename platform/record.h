#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qk {

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

// A fixed-size record as it lies in its file. Record types derive from it and
// give each field a named accessor at its offset; bytes that no accessor
// names are never touched, so reading a record, changing fields and writing
// it back preserves them.
template <std::size_t Size>
class RecordBytes {
public:
    static constexpr std::size_t size = Size;

    std::array<std::uint8_t, Size>& bytes() { return bytes_; }
    const std::array<std::uint8_t, Size>& bytes() const { return bytes_; }
    void clear() { bytes_.fill(0); }
    bool operator==(const RecordBytes&) const = default;

protected:
    template <typename T>
    T get(std::size_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }
    template <typename T>
    void put(std::size_t offset, T value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof(T));
    }

    std::int8_t i8(std::size_t o) const { return get<std::int8_t>(o); }
    std::uint8_t u8(std::size_t o) const { return bytes_[o]; }
    std::int16_t i16(std::size_t o) const { return get<std::int16_t>(o); }
    std::uint16_t u16(std::size_t o) const { return get<std::uint16_t>(o); }
    std::int32_t i32(std::size_t o) const { return get<std::int32_t>(o); }
    std::uint32_t u32(std::size_t o) const { return get<std::uint32_t>(o); }
    float f32(std::size_t o) const { return get<float>(o); }
    double f64(std::size_t o) const { return get<double>(o); }
    char ch(std::size_t o) const { return static_cast<char>(bytes_[o]); }

    void set_i8(std::size_t o, std::int8_t v) { put(o, v); }
    void set_u8(std::size_t o, std::uint8_t v) { bytes_[o] = v; }
    void set_i16(std::size_t o, std::int16_t v) { put(o, v); }
    void set_u16(std::size_t o, std::uint16_t v) { put(o, v); }
    void set_i32(std::size_t o, std::int32_t v) { put(o, v); }
    void set_u32(std::size_t o, std::uint32_t v) { put(o, v); }
    void set_f32(std::size_t o, float v) { put(o, v); }
    void set_f64(std::size_t o, double v) { put(o, v); }
    void set_ch(std::size_t o, char v) { bytes_[o] = static_cast<std::uint8_t>(v); }

    // A NUL-terminated text in a field of the given width; a field without a
    // NUL yields all of its bytes.
    std::string text(std::size_t o, std::size_t width) const {
        const char* start = reinterpret_cast<const char*>(bytes_.data() + o);
        return std::string(start, ::strnlen(start, width));
    }
    // Stores at most width - 1 characters and a NUL; the rest of the field
    // is cleared so that no old text shows through.
    void set_text(std::size_t o, std::size_t width, std::string_view value) {
        std::size_t n = std::min(value.size(), width - 1);
        std::memcpy(bytes_.data() + o, value.data(), n);
        std::memset(bytes_.data() + o + n, 0, width - n);
    }

private:
    std::array<std::uint8_t, Size> bytes_{};
};

}  // namespace qk
