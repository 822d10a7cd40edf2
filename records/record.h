#pragma once

// A fixed-size record as it lies in its file, described once by a field
// table. Each record type derives from Record<Self, Size>, names its file,
// lists its fields in `static constexpr std::array fields` and gives each
// field a named accessor written through that table:
//
//     std::int16_t customer_no() const { return get<"customer_no">(); }
//
// An accessor names its field by the name in the table, so a field that is
// not in the table, an accessor of the wrong type, or a field that reaches
// past the end of the record does not compile; the whole table is checked
// when the first record of the type is made. `qksuite dump` lists records
// from the same tables: there is no second copy of any offset.
//
// Every record type also carries `file_name` (the file it lives in, where
// one file holds it) and, where its file has them, `reserved()` (record 0,
// whose key no entry can produce) and `is_free()` (a record that may be
// taken for a new one).
//
// Bytes that no field names are never touched, so reading a record,
// changing fields and writing it back preserves them.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace qk {

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

// How a field's bytes are read. Numbers are little-endian two's complement
// or IEEE 754; `character` is one byte shown as a character ('Y'/'N'
// flags); `text` is NUL-terminated in a field of `width` bytes; `bytes` is
// a raw run that only its record's own code interprets.
enum class FieldType : std::uint8_t { int8, uint8, int16, uint16, int32, uint32, float32, float64, character, text, bytes };

constexpr std::size_t natural_width(FieldType type) {
    switch (type) {
    case FieldType::int8:
    case FieldType::uint8:
    case FieldType::character: return 1;
    case FieldType::int16:
    case FieldType::uint16: return 2;
    case FieldType::int32:
    case FieldType::uint32:
    case FieldType::float32: return 4;
    case FieldType::float64: return 8;
    case FieldType::text:
    case FieldType::bytes: return 0;
    }
    return 0;
}

// One field of a record: `count` elements of `width` bytes each, the first
// at `offset` (count > 1 for the arrays of a record, such as the price
// breaks of a volume discount table).
struct Field {
    std::string_view name;
    std::size_t offset = 0;
    FieldType type = FieldType::bytes;
    std::size_t width = 0;  // 0 = the natural width of the type
    std::size_t count = 1;

    constexpr Field(std::string_view name, std::size_t offset, FieldType type, std::size_t width = 0,
                    std::size_t count = 1)
        : name(name), offset(offset), type(type), width(width != 0 ? width : natural_width(type)), count(count) {}

    constexpr std::size_t end() const { return offset + width * count; }
};

// A field name as a template argument: get<"customer_no">().
template <std::size_t N>
struct FieldName {
    char chars[N]{};
    consteval FieldName(const char (&name)[N]) { std::copy_n(name, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

// The field of a table by name, for constants taken from a table (a text
// width, a sort key); a name that is not there does not compile where the
// constant is defined.
template <std::size_t N>
constexpr const Field& field_named(const std::array<Field, N>& fields, std::string_view name) {
    for (const Field& f : fields)
        if (f.name == name) return f;
    throw "no field of that name in the record's table";
}

// True when every field lies inside a record of `size` bytes, has a width,
// and no two fields share a name.
template <std::size_t N>
constexpr bool fields_fit(const std::array<Field, N>& fields, std::size_t size) {
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].width == 0 || fields[i].count == 0 || fields[i].end() > size) return false;
        for (std::size_t j = i + 1; j < N; ++j)
            if (fields[i].name == fields[j].name) return false;
    }
    return true;
}

// The C++ type that holds one element of a field of the given type.
template <FieldType T>
struct FieldValue;
template <> struct FieldValue<FieldType::int8> { using type = std::int8_t; };
template <> struct FieldValue<FieldType::uint8> { using type = std::uint8_t; };
template <> struct FieldValue<FieldType::int16> { using type = std::int16_t; };
template <> struct FieldValue<FieldType::uint16> { using type = std::uint16_t; };
template <> struct FieldValue<FieldType::int32> { using type = std::int32_t; };
template <> struct FieldValue<FieldType::uint32> { using type = std::uint32_t; };
template <> struct FieldValue<FieldType::float32> { using type = float; };
template <> struct FieldValue<FieldType::float64> { using type = double; };
template <> struct FieldValue<FieldType::character> { using type = char; };

// Self is the record type (it holds `fields`); Size its length in bytes.
template <typename Self, std::size_t Size>
class Record {
public:
    static constexpr std::size_t size = Size;

    // The table is checked whole where the first record of the type is made
    // (Self is complete there).
    constexpr Record() noexcept {
        static_assert(fields_fit(Self::fields, Size), "a field lies outside its record or is named twice");
    }

    std::array<std::uint8_t, Size>& bytes() { return bytes_; }
    const std::array<std::uint8_t, Size>& bytes() const { return bytes_; }
    void clear() { bytes_.fill(0); }
    bool operator==(const Record&) const = default;

protected:
    // The field of the table by name; a name that is not there does not compile.
    template <FieldName Name>
    static consteval Field field() {
        for (const Field& f : Self::fields)
            if (f.name == Name.view()) return f;
        throw "no field of that name in the record's table";
    }

    // A number or character field (element i of an array).
    template <FieldName Name, FieldType Type = field<Name>().type>
    auto get(std::size_t i = 0) const {
        constexpr Field f = checked<Name>();
        using T = typename FieldValue<Type>::type;
        static_assert(sizeof(T) == f.width, "the field's width is not that of its type");
        T value;
        std::memcpy(&value, bytes_.data() + f.offset + clamp_index(f, i) * f.width, sizeof(T));
        return value;
    }
    template <FieldName Name, FieldType Type = field<Name>().type>
    void set(typename FieldValue<Type>::type value, std::size_t i = 0) {
        constexpr Field f = checked<Name>();
        static_assert(sizeof(value) == f.width, "the field's width is not that of its type");
        std::memcpy(bytes_.data() + f.offset + clamp_index(f, i) * f.width, &value, sizeof(value));
    }

    // A NUL-terminated text; a field without a NUL yields all of its bytes.
    template <FieldName Name>
    std::string text() const {
        constexpr Field f = checked<Name>();
        static_assert(f.type == FieldType::text, "not a text field");
        const char* start = reinterpret_cast<const char*>(bytes_.data() + f.offset);
        return std::string(start, ::strnlen(start, f.width));
    }
    // Stores at most width - 1 characters and a NUL; the rest of the field
    // is cleared so that no old text shows through.
    template <FieldName Name>
    void set_text(std::string_view value) {
        constexpr Field f = checked<Name>();
        static_assert(f.type == FieldType::text, "not a text field");
        const std::size_t n = std::min(value.size(), f.width - 1);
        std::memcpy(bytes_.data() + f.offset, value.data(), n);
        std::memset(bytes_.data() + f.offset + n, 0, f.width - n);
    }

    // The raw bytes of a field (all elements).
    template <FieldName Name>
    std::span<const std::uint8_t> raw() const {
        constexpr Field f = checked<Name>();
        return std::span<const std::uint8_t>(bytes_).subspan(f.offset, f.end() - f.offset);
    }
    template <FieldName Name>
    std::span<std::uint8_t> raw() {
        constexpr Field f = checked<Name>();
        return std::span<std::uint8_t>(bytes_).subspan(f.offset, f.end() - f.offset);
    }

private:
    template <FieldName Name>
    static consteval Field checked() {
        constexpr Field f = field<Name>();
        static_assert(f.end() <= Size, "the field lies past the end of its record");
        return f;
    }
    // An index past an array's end is kept on its last element rather than
    // reaching into the next field.
    static constexpr std::size_t clamp_index(const Field& f, std::size_t i) { return i < f.count ? i : f.count - 1; }

    std::array<std::uint8_t, Size> bytes_{};
};

// A field read through its table entry at run time, for code that goes
// through a whole table (the dump): element i of the field in the bytes of
// a record. The caller picks the reader that suits the field's type.
inline std::int64_t integer_at(std::span<const std::uint8_t> bytes, const Field& f, std::size_t i = 0) {
    const std::uint8_t* at = bytes.data() + f.offset + i * f.width;
    auto as = [at]<typename T>(T value) {
        std::memcpy(&value, at, sizeof value);
        return static_cast<std::int64_t>(value);
    };
    switch (f.type) {
    case FieldType::int8: return as(std::int8_t{});
    case FieldType::int16: return as(std::int16_t{});
    case FieldType::uint16: return as(std::uint16_t{});
    case FieldType::int32: return as(std::int32_t{});
    case FieldType::uint32: return as(std::uint32_t{});
    default: return as(std::uint8_t{});
    }
}
inline double real_at(std::span<const std::uint8_t> bytes, const Field& f, std::size_t i = 0) {
    const std::uint8_t* at = bytes.data() + f.offset + i * f.width;
    if (f.type == FieldType::float64) {
        double value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline std::string text_at(std::span<const std::uint8_t> bytes, const Field& f) {
    const char* start = reinterpret_cast<const char*>(bytes.data() + f.offset);
    return std::string(start, ::strnlen(start, f.width));
}

// A record found by a search: its number in the file together with the
// record as read.
template <typename R>
struct Found {
    std::int16_t rec = 0;
    R record;
};

}  // namespace qk
