// The texts a form is filled with from stored numbers, and the numbers read
// back from typed texts.
#include <gtest/gtest.h>

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>

#include "entry/entry_numbers.h"
#include "tests/support/case_name.h"

namespace qk::entry {
namespace {

struct ShownCase {
    double value;
    int significant;
    int decimals;  // -1: not cut
    const char* text;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.value << " " << c.significant << "/" << c.decimals; }

class ShownNumbers : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownNumbers, AreTheShortestTextCutToItsDecimals) {
    const ShownCase& c = GetParam();
    const std::string text =
        c.decimals < 0 ? significant_text(c.value, c.significant) : decimal_text(c.value, c.significant, c.decimals);
    EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShownNumbers,
    ::testing::Values(
        // Percentages: 4 significant digits, one decimal.
        ShownCase{7.5f, 4, 1, "7.5"}, ShownCase{2.25f, 4, 1, "2.3"}, ShownCase{0.0f, 4, 1, "0"},
        ShownCase{12.0f, 4, 1, "12"}, ShownCase{99.99f, 4, 1, "100.0"}, ShownCase{0.05f, 4, 1, "0.1"},
        ShownCase{-1.5f, 4, 1, "-1.5"},
        // The customer defaults: 4 significant digits, not cut.
        ShownCase{2.125f, 4, -1, "2.125"}, ShownCase{33.3333f, 4, -1, "33.33"},
        // Rates and money: 8 significant digits.
        ShownCase{6.25f, 8, 2, "6.25"}, ShownCase{0.1f, 8, 2, "0.1"}, ShownCase{5000.0f, 8, -1, "5000"},
        ShownCase{1234567.0f, 8, -1, "1234567"}, ShownCase{123456789.0, 8, -1, "123456790"},
        ShownCase{0.000123, 8, -1, "0.000123"},
        // Unit prices: 9 significant digits, three decimals; a float's
        // nearest value shows through the cut.
        ShownCase{0.9f, 9, 3, "0.900"}, ShownCase{1.25f, 9, 3, "1.25"}, ShownCase{123.45f, 9, 3, "123.450"},
        ShownCase{1.0f, 9, 3, "1"}),
    [](const auto& info) {
        // The value as the float the row was written with, in its shortest form.
        char value[32];
        const auto end = std::to_chars(value, value + sizeof value, static_cast<float>(info.param.value),
                                       std::chars_format::fixed).ptr;
        return test::case_name(std::string_view(value, static_cast<std::size_t>(end - value))) + "_sig" +
               std::to_string(info.param.significant) +
               (info.param.decimals < 0 ? std::string("_uncut") : "_dec" + std::to_string(info.param.decimals));
    });

TEST(WholeTexts, ShowZeroOnlyWhereAsked) {
    EXPECT_EQ(whole_text(0), "0");
    EXPECT_EQ(whole_text_or_empty(0), "");
    EXPECT_EQ(whole_text_or_empty(-3), "-3");
}

}  // namespace
}  // namespace qk::entry
