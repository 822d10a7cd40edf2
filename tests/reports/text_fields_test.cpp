// The report line fields give what printf gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "reports/text_fields.h"

namespace qk {
namespace {

// Gives the reference text. The largest double with two decimals takes 309 digits, a point and two
// more, 312 characters, so 512 bytes cut no case short.
std::string printf_of(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string fixed_of(double value, std::size_t width, int decimals) {
    TextLine<512> line;
    line.fixed(value, width, decimals);
    return std::string(line.view());
}

TEST(TextFields, AmountsAreRoundedAsPrintfRoundsThem) {
    // 0.125 is an exact tie and printf takes the even digit, 0.12, while 0.375 gives 0.38. 2.675
    // is stored slightly below its decimal text and gives 2.67, yet 2.675 * 100 comes out as
    // 267.5, so scaling first and then rounding would give 2.68. A negative that rounds to zero
    // keeps its sign: -0.001 is -0.00.
    const double cases[] = {0,
                            -0.0,
                            0.005,
                            0.015,
                            0.025,
                            1.005,
                            2.675,
                            -2.675,
                            0.125,
                            0.375,
                            -0.125,
                            -0.001,
                            12.345,
                            1234567.895,
                            99999999.99,
                            1e14 + 0.5,
                            -1e14,
                            9.99e14,
                            1e15,
                            -1e15 - 1,
                            1e20,
                            1.7976931348623157e308,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            5e-324,
                            0.0049999999999999999};
    for (const double v : cases) {
        EXPECT_EQ(fixed_of(v, 10, 2), printf_of("%10.2f", v)) << v;
        // The width is a minimum: 99999999.99 has 11 characters and must come out whole in both
        // fields.
        EXPECT_EQ(fixed_of(v, 8, 2), printf_of("%8.2f", v)) << v;
    }
    // The fixed seed gives the same values on each run, so a failing one can be found again.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> any(-1e7, 1e7);
    for (int i = 0; i < 200000; ++i) {
        const double v = std::round(any(rng) * 1000) / 1000;  // three decimals: many ties and near-ties
        // ASSERT ends the test at the first difference; EXPECT could print up to 200000 of them.
        ASSERT_EQ(fixed_of(v, 10, 2), printf_of("%10.2f", v)) << v;
    }
}

TEST(TextFields, TextsAndNumbersArePaddedAsPrintfPadsThem) {
    TextLine<128> line;
    line.left("S1010", 10);
    line.text("|");
    line.right("AB", 4);
    line.text("|");
    line.left("LONGER THAN", 4);
    line.text("|");
    line.number(7, 3);
    // -12 is wider than its field of 2 and is written whole, sign included, directly after "  7".
    line.number(-12, 2);
    line.number(123456, 3);
    line.fixed(3.14159, 0, 3);
    EXPECT_EQ(line.view(), "S1010     |  AB|LONGER THAN|  7-12123456" + printf_of("%.3f", 3.14159));
}

TEST(TextFields, WholeNumbersAsPrintfWritesThem) {
    // The smallest long has no positive counterpart, so code that negates the value before writing
    // its digits would overflow on it.
    for (const long v : {0L, 7L, -7L, 42L, 999L, -32768L, 32767L, std::numeric_limits<long>::min(),
                         std::numeric_limits<long>::max()}) {
        TextLine<64> line;
        line.number(v, 3);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%3ld", v);
        EXPECT_EQ(line.view(), expected) << v;
    }
}

}  // namespace
}  // namespace qk
