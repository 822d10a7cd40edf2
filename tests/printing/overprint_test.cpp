// Which character of a place carries the text of the page when the printer
// strikes more than one there.

#include <gtest/gtest.h>

#include <string>

#include "printing/overprint.h"
#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

struct OverprintCase {
    const char* name;
    std::string stream;
    std::string text;  // the first line's text
    int overprints;    // strikes drawn as outlines
};

class Overprint : public ::testing::TestWithParam<OverprintCase> {};

TEST_P(Overprint, TheTextIsWhatTheLineReads) {
    const OverprintCase& c = GetParam();
    const std::vector<Page> pages = test::print(c.stream);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> lines = test::text_lines(pages[0]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.text);
    int overprints = 0;
    for (const Strike& s : pages[0].strikes)
        if (s.ink == Ink::overprint) ++overprints;
    EXPECT_EQ(overprints, c.overprints);
}

const OverprintCase overprint_cases[] = {
    {"title_then_rule", "TITLE\r_____", "TITLE", 5},
    {"rule_then_title", "_____\rTITLE", "TITLE", 5},
    {"rule_under_printed_spaces", "AB  \r____", "AB", 4},
    {"rule_then_spaced_heading", "____\rA  B", "A  B", 4},
    {"rule_longer_than_the_text", "AB\r____", "AB__", 2},
    {"rule_alone", "____", "____", 0},
    {"letter_struck_twice", "AB\rAB", "AB", 2},
    {"other_letter_over_it", "AB\rXY", "AB", 2},
    {"backspace_and_underscore", "A\b_", "A", 1},
    {"underscore_then_backspace_and_letter", "_\bA", "A", 1},
    {"data_underscore_between_letters", "A_B", "A_B", 0},
};

INSTANTIATE_TEST_SUITE_P(Places, Overprint, ::testing::ValuesIn(overprint_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Overprint, PlacesOnDifferentLinesNeverMeet) {
    const std::vector<Page> pages = test::print("AB\r\n__");
    const std::vector<std::string> lines = test::text_lines(pages[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "AB");
    EXPECT_EQ(lines[1], "__");
}

TEST(Overprint, ACondensedRuleUnderPicaTextKeepsItsUnderscoresBeyondTheText) {
    // Condensed underscores (21/360 inch) under two pica letters (36/360):
    // those that lie mostly under a letter are its underline, the rest of
    // the rule is text of its own.
    const std::vector<Page> pages = test::print("AB\r\x0F" "______");
    int text_underscores = 0;
    for (const Strike& s : pages[0].strikes)
        if (s.code == '_' && s.ink == Ink::text) ++text_underscores;
    // Underscores at 0, 21 and 42 lie mostly under A [0,36) or B [36,72);
    // the one at 63 only a little (9 of its 21), those at 84 and 105 not.
    EXPECT_EQ(text_underscores, 3);
}

}  // namespace
}  // namespace qk::printing
