// The checked conversions of typed numbers: read as the input routines
// read a number, but refused when written with an exponent or when the
// field's type cannot hold the value.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "entry/entry_numbers.h"

namespace qk::entry {
namespace {

struct DecimalCase {
    const char* text;
    std::optional<double> value;
};

TEST(TypedDecimal, ReadsPlainNumbersAndRefusesExponentsAndValuesNoFloatHolds) {
    const DecimalCase cases[] = {
        {"", 0.0},
        {"12.5", 12.5},
        {"  -7.25", -7.25},
        {"+3", 3.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1-2", 1.0},
        {"A12", 0.0},
        {"12A", 12.0},   // reading stops at the first other character
        {"1.2.3", 1.2},  // and at a second point
        {"NAN", 0.0},    // no digits: no number, as any other text
        {"inf", 0.0},
        {"-", 0.0},
        {"12E", 12.0},  // an E without digits is no exponent
        {"9E99", std::nullopt},
        {"1E38", std::nullopt},
        {"1e-3", std::nullopt},
        {"2.5E+1", std::nullopt},
        {"340282346638528859811704183484516925440", 340282346638528859811704183484516925440.0},
        {"999999999999999999999999999999999999999", std::nullopt},  // above the largest float
        {"-999999999999999999999999999999999999999", std::nullopt},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> got = typed_decimal(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.value);
        }
    }
}

TEST(TypedDecimal, TheLimitIsTheFieldsOwn) {
    EXPECT_EQ(typed_decimal("100", 100.0), 100.0);
    EXPECT_EQ(typed_decimal("100.5", 100.0), std::nullopt);
    EXPECT_EQ(typed_decimal("-100.5", 100.0), std::nullopt);
}

struct WholeCase {
    const char* text;
    std::int32_t low;
    std::int32_t high;
    std::optional<std::int32_t> value;
};

TEST(TypedWhole, ReadsDigitsAndRefusesWhatTheFieldCannotHold) {
    const WholeCase cases[] = {
        {"", int16_low, int16_high, 0},
        {"123", int16_low, int16_high, 123},
        {" -45", int16_low, int16_high, -45},
        {"12A", int16_low, int16_high, 12},
        {"1.9", int16_low, int16_high, 1},  // a point ends a whole number
        {"32767", int16_low, int16_high, 32767},
        {"-32768", int16_low, int16_high, -32768},
        {"32768", int16_low, int16_high, std::nullopt},
        {"-32769", int16_low, int16_high, std::nullopt},
        {"99999999999999999999", -int32_high, int32_high, std::nullopt},
        {"2147483647", -int32_high, int32_high, int32_high},
        {"9E99", -int32_high, int32_high, std::nullopt},
        {"5e1", int16_low, int16_high, std::nullopt},
        {"", 1, 10, std::nullopt},  // 0 is outside the range
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typed_whole(c.text, c.low, c.high), c.value);
    }
}

}  // namespace
}  // namespace qk::entry
