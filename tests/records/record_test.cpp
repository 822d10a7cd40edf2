/*
 * Exercises the record base class through a small 40-byte record whose field table drives both
 * typed accessors and table readers. Setters write through the table into the raw bytes, and the
 * tests then read those bytes directly, or read the values back through getters or the runtime
 * functions that take a field entry. Static assertions check the table rules at compile time, so a
 * broken rule stops the build before any test runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "records/record.h"

namespace {

using qk::Field;
using qk::FieldType;

// A record with one field of every accessor type and unnamed gaps between.
class Sample : public qk::Record<Sample, 40> {
public:
    // Several offsets are odd on purpose of the layout: count at 5, big at 8 and price at 13
    // follow one-byte gaps, so multi-byte values need not be aligned. The two pairs fill bytes 36
    // to 39, the end of the record.
    static constexpr std::array fields{
        Field("small", 0, FieldType::int8),     Field("number", 2, FieldType::int16),
        Field("count", 5, FieldType::uint16),   Field("big", 8, FieldType::int32),
        Field("price", 13, FieldType::float32), Field("total", 18, FieldType::float64),
        Field("name", 27, FieldType::text, 8),  Field("pairs", 36, FieldType::int16, 2, 2),
    };

    std::int8_t small() const { return get<"small">(); }
    void set_small(std::int8_t v) { set<"small">(v); }
    std::int16_t number() const { return get<"number">(); }
    void set_number(std::int16_t v) { set<"number">(v); }
    std::uint16_t count() const { return get<"count">(); }
    void set_count(std::uint16_t v) { set<"count">(v); }
    std::int32_t big() const { return get<"big">(); }
    void set_big(std::int32_t v) { set<"big">(v); }
    float price() const { return get<"price">(); }
    void set_price(float v) { set<"price">(v); }
    double total() const { return get<"total">(); }
    void set_total(double v) { set<"total">(v); }
    std::string name() const { return text<"name">(); }
    void set_name(std::string_view v) { set_text<"name">(v); }
    std::int16_t pair(std::size_t i) const { return get<"pairs">(i); }
    // The value comes before the index here, while the getter takes the index alone.
    void set_pair(std::size_t i, std::int16_t v) { set<"pairs">(v, i); }
};

TEST(Record, EveryAccessorRoundTripsLittleEndianAtItsOffset) {
    Sample r;
    r.set_small(-5);
    r.set_number(-2);
    r.set_count(0xABCD);
    r.set_big(0x01020304);
    r.set_price(1.5f);
    r.set_total(-2.25);
    r.set_name("ABC");
    r.set_pair(1, 0x0102);
    EXPECT_EQ(r.small(), -5);
    EXPECT_EQ(r.number(), -2);
    EXPECT_EQ(r.count(), 0xABCD);
    EXPECT_EQ(r.big(), 0x01020304);
    EXPECT_FLOAT_EQ(r.price(), 1.5f);
    EXPECT_DOUBLE_EQ(r.total(), -2.25);
    EXPECT_EQ(r.name(), "ABC");
    EXPECT_EQ(r.pair(1), 0x0102);
    const auto& b = r.bytes();
    // -2 is 0xFFFE in 16 bits, so FE lies at 2 and FF at 3.
    EXPECT_EQ(b[2], 0xFE);
    EXPECT_EQ(b[3], 0xFF);
    EXPECT_EQ(b[5], 0xCD);
    EXPECT_EQ(b[6], 0xAB);
    EXPECT_EQ(b[8], 0x04);
    EXPECT_EQ(b[11], 0x01);
    EXPECT_EQ(b[16], 0x3F);  // 1.5f = 3F C0 00 00
    EXPECT_EQ(b[15], 0xC0);
    EXPECT_EQ(b[27], 'A');
    EXPECT_EQ(b[30], 0);
    EXPECT_EQ(b[38], 0x02);
    EXPECT_EQ(b[39], 0x01);
}

TEST(Record, AccessorsNeverTouchUnnamedBytes) {
    Sample r;
    // A nonzero fill makes a stray write of zeros visible too, such as padding a text past its
    // width.
    r.bytes().fill(0x5A);
    r.set_number(1);
    r.set_count(2);
    r.set_big(3);
    r.set_price(4);
    r.set_total(5);
    r.set_small(6);
    r.set_name("TOOLONGNAME");
    r.set_pair(0, 7);
    for (int unnamed : {1, 4, 7, 12, 17, 26, 35}) EXPECT_EQ(r.bytes()[unnamed], 0x5A) << unnamed;
    EXPECT_EQ(r.bytes()[38], 0x5A);  // the second pair
    EXPECT_EQ(r.name(), "TOOLONG");  // width 8 holds 7 characters and the NUL
}

TEST(Record, AnIndexPastAnArrayStaysOnItsLastElement) {
    Sample r;
    // Index 5 is held to 1, the last of two elements, so the value lands at bytes 38 and 39.
    // Unclamped it would go to 36 + 2 * 5 = 46, outside the 40 bytes.
    r.set_pair(5, 9);
    EXPECT_EQ(r.pair(1), 9);
    EXPECT_EQ(r.pair(7), 9);
    EXPECT_EQ(r.name(), "");
}

TEST(Record, ATextWithoutItsNulYieldsTheWholeField) {
    Sample r;
    // The bytes are filled directly because set_name keeps room for a NUL and cannot produce a
    // full field.
    for (std::size_t i = 27; i < 35; ++i) r.bytes()[i] = 'X';
    EXPECT_EQ(r.name(), "XXXXXXXX");
}

// What the compile-time check of a table looks at: a field past the end, a
// field without width and two fields of one name each make a table unfit.
constexpr std::array fitting{Field("a", 0, FieldType::int16), Field("b", 2, FieldType::text, 6)};
// Width 5 from offset 4 ends at 9, one byte past a size of 8.
constexpr std::array past_the_end{Field("a", 0, FieldType::int16), Field("b", 4, FieldType::text, 5)};
constexpr std::array no_width{Field("a", 0, FieldType::bytes)};
// The two entries do not overlap, so the shared name alone makes this table unfit.
constexpr std::array named_twice{Field("a", 0, FieldType::int16), Field("a", 2, FieldType::int16)};
// One element would fit, but three of 4 bytes need 12, so the count must enter the check.
constexpr std::array array_past_the_end{Field("a", 0, FieldType::int32, 4, 3)};
// The last field ends at 2 + 6 = 8, exactly the size, which is still allowed.
static_assert(qk::fields_fit(fitting, 8));
static_assert(!qk::fields_fit(past_the_end, 8));
static_assert(!qk::fields_fit(no_width, 8));
static_assert(!qk::fields_fit(named_twice, 8));
static_assert(!qk::fields_fit(array_past_the_end, 8));
static_assert(qk::field_named(fitting, "b").offset == 2);
static_assert(qk::field_named(fitting, "b").width == 6);

TEST(Record, TableReadersFollowTheFieldType) {
    Sample r;
    r.set_small(-3);
    // 60000 exceeds the signed 16-bit range; read as int16 it would come back as -5536, so the
    // reader must honour the unsigned type.
    r.set_count(60000);
    r.set_total(0.5);
    r.set_price(-4.0f);
    r.set_name("HI");
    r.set_pair(1, -9);
    const std::span<const std::uint8_t> bytes = r.bytes();
    EXPECT_EQ(qk::integer_at(bytes, qk::field_named(Sample::fields, "small")), -3);
    EXPECT_EQ(qk::integer_at(bytes, qk::field_named(Sample::fields, "count")), 60000);
    EXPECT_EQ(qk::integer_at(bytes, qk::field_named(Sample::fields, "pairs"), 1), -9);
    EXPECT_EQ(qk::real_at(bytes, qk::field_named(Sample::fields, "total")), 0.5);
    EXPECT_EQ(qk::real_at(bytes, qk::field_named(Sample::fields, "price")), -4.0);
    EXPECT_EQ(qk::text_at(bytes, qk::field_named(Sample::fields, "name")), "HI");
}

}  // namespace
