// The stack texts of the report output give what printf gives.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "ui/fixed_text.h"

namespace qk::ui {
namespace {

// The reference result. Sixty-four characters are plenty: the longest number has 20 and the widest
// field is 8.
std::string printf_of(const char* format, long value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

TEST(FixedText, NumbersArePaddedAsPrintfPadsThem) {
    // LONG_MIN is in the list because its positive value doesn't fit in a long, so it can't simply
    // be negated before its digits are taken.
    const long values[] = {0, 5, -5, 9, 10, 99, -99, 100, 12345, -12345, 60000, LONG_MAX, LONG_MIN};
    for (const long v : values) {
        for (const int width : {0, 1, 2, 3, 8}) {
            const std::string spaces = "%" + std::to_string(width) + "ld";
            const std::string zeros = "%0" + std::to_string(width) + "ld";
            EXPECT_EQ(FixedText<48>().number(v, width).view(), printf_of(spaces.c_str(), v)) << v << " " << width;
            EXPECT_EQ(FixedText<48>().zero_padded(v, width).view(), printf_of(zeros.c_str(), v)) << v << " " << width;
        }
    }
}

TEST(FixedText, PiecesFollowOneAnotherAndStopAtTheCapacity) {
    FixedText<16> text;
    // Adds up to 10 + 2 + 2 + 0 + 1 = 15 characters, the negative count adding none. One place is
    // left, which takes the C of the next piece.
    text.text(" Printing ").number(7, 2).spaces(2).spaces(-3).text("/");
    EXPECT_EQ(text.view(), " Printing  7  /");
    text.text("CUT HERE").number(12345).spaces(4);
    EXPECT_EQ(text.view(), " Printing  7  /C");
    EXPECT_EQ(FixedText<3>().spaces(5).view(), "   ");
    EXPECT_EQ(FixedText<3>().number(-12345).view(), "-12");
}

}  // namespace
}  // namespace qk::ui
