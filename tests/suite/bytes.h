#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Reading the files the suite writes straight from their bytes, at the
// offsets of the formats, without the record classes.
namespace qk::test {

inline std::uint8_t byte_at(const std::string& f, std::size_t o) { return static_cast<std::uint8_t>(f.at(o)); }
inline std::int16_t i16_at(const std::string& f, std::size_t o) {
    return static_cast<std::int16_t>(byte_at(f, o) | (byte_at(f, o + 1) << 8));
}
inline std::uint16_t u16_at(const std::string& f, std::size_t o) { return static_cast<std::uint16_t>(i16_at(f, o)); }
inline std::int32_t i32_at(const std::string& f, std::size_t o) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(byte_at(f, o)) |
                                     static_cast<std::uint32_t>(byte_at(f, o + 1)) << 8 |
                                     static_cast<std::uint32_t>(byte_at(f, o + 2)) << 16 |
                                     static_cast<std::uint32_t>(byte_at(f, o + 3)) << 24);
}
inline float f32_at(const std::string& f, std::size_t o) {
    std::uint32_t bits = static_cast<std::uint32_t>(i32_at(f, o));
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
// The NUL-terminated text of a field of the given width.
inline std::string text_at(const std::string& f, std::size_t o, std::size_t width) {
    std::string field = f.substr(o, width);
    return field.substr(0, field.find('\0'));
}

}  // namespace qk::test
