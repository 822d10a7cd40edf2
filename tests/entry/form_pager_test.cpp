/*
 * Checks the rules below the screen by direct calls: which entries a page holds, which characters
 * a field takes, and how texts are cut to fit a field. The paging table gives a pager one exit key
 * after another and compares its range after each step, together with the result of turn(). Ranges
 * are half open, so {1, 11} means entries 1 to 10. A pager keeps its page between calls, so the
 * order of the keys in a case matters.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "entry/field_editor.h"
#include "entry/form_engine.h"

namespace {

using qk::entry::FieldDescriptor;
using qk::entry::FieldType;
using qk::entry::FormExit;
using qk::entry::FormPager;

using Page = std::pair<int, int>;

// A pair brings its own comparison and can be printed by GoogleTest, so a failure shows both ends
// of the range.
Page page_of(const FormPager& p) { return {p.first(), p.end()}; }

struct PagingCase {
    const char* name;
    FormPager pager;
    std::vector<FormExit> keys;
    std::vector<Page> pages;  // the page before any key, then after each key
};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, FollowsThePageRules) {
    // A copy, because turn() changes the pager and the parameter is const.
    PagingCase c = GetParam();
    // Checked first, since the loop reads pages[i + 1] for the last key as well.
    ASSERT_EQ(c.pages.size(), c.keys.size() + 1);
    EXPECT_EQ(page_of(c.pager), c.pages[0]);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        const Page before = page_of(c.pager);
        const bool moved = c.pager.turn(c.keys[i]);
        EXPECT_EQ(page_of(c.pager), c.pages[i + 1]) << "after key " << i;
        // turn() has to return true exactly when the page changes. In customer_add the third down
        // stays on {21, 22}, so it must return false.
        EXPECT_EQ(moved, before != c.pages[i + 1]) << "after key " << i;
    }
}

const auto down = FormExit::page_down;
const auto up = FormExit::page_up;

// A form breaks its pages after fields 10 and 20 wherever it starts, so a start at 2 gives {2, 11}
// and then {11, 21}. A grid counts from 0 and breaks at 10 and 20. Going up stops at the start:
// from {11, 21} customer_change returns to {2, 11}, not to 1.
INSTANTIATE_TEST_SUITE_P(
    Forms, Paging,
    ::testing::Values(
        // A customer on add: 21 fields, three pages, the last of one field.
        PagingCase{"customer_add", FormPager::for_form(1, 22), {down, down, down, up, up, up},
                   {{1, 11}, {11, 21}, {21, 22}, {21, 22}, {11, 21}, {1, 11}, {1, 11}}},
        // A customer on change: the key field is not editable, the first page holds nine fields.
        PagingCase{"customer_change", FormPager::for_form(2, 22), {down, up, up},
                   {{2, 11}, {11, 21}, {2, 11}, {2, 11}}},
        PagingCase{"one_page", FormPager::for_form(1, 6), {down, up}, {{1, 6}, {1, 6}, {1, 6}}},
        PagingCase{"exactly_ten", FormPager::for_form(1, 11), {down}, {{1, 11}, {1, 11}}},
        PagingCase{"line_change", FormPager::for_form(4, 9), {down, up}, {{4, 9}, {4, 9}, {4, 9}}},
        PagingCase{"single_field_beyond_first_page", FormPager::for_form(15, 16), {down, up},
                   {{15, 16}, {15, 16}, {15, 16}}},
        PagingCase{"other_exits_keep_the_page", FormPager::for_form(1, 22),
                   {FormExit::changes_complete, FormExit::escape}, {{1, 11}, {1, 11}, {1, 11}}},
        PagingCase{"grid_of_25", FormPager::for_grid(25), {down, down, down, up, up, up},
                   {{0, 10}, {10, 20}, {20, 25}, {20, 25}, {10, 20}, {0, 10}, {0, 10}}},
        PagingCase{"grid_of_3", FormPager::for_grid(3), {down, up}, {{0, 3}, {0, 3}, {0, 3}}},
        PagingCase{"grid_of_10", FormPager::for_grid(10), {down}, {{0, 10}, {0, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormPager, RestartGoesBackToTheFirstPage) {
    FormPager p = FormPager::for_form(1, 22);
    p.turn(down);
    p.turn(down);
    // Two turns have led to {21, 22}, so a restart that went back only one page would be noticed.
    p.restart();
    EXPECT_EQ(page_of(p), (Page{1, 11}));
}

struct FilterCase {
    FieldType type;
    bool minus_allowed;
    const char* accepted;
    const char* refused;
};

TEST(FieldFilter, EachTypeTakesItsCharacters) {
    // The filter sees a single character and not its position, so a minus is accepted anywhere in
    // a number when it is allowed at all. The empty refused string of the text row simply skips
    // its loop.
    const FilterCase cases[] = {
        {FieldType::text, true, "aZ09 .-/,#~", ""},
        {FieldType::whole_number, true, "0123456789-", ". aA+,"},
        {FieldType::decimal_number, true, "0123456789-.", " aA+,e"},
        {FieldType::whole_number, false, "0123456789", "-. a"},
        {FieldType::decimal_number, false, "0123456789.", "- a"},
    };
    for (const auto& c : cases) {
        for (const char* p = c.accepted; *p; ++p)
            EXPECT_TRUE(qk::entry::detail::accepts_character(c.type, *p, c.minus_allowed))
                << "type " << static_cast<int>(c.type) << " should take '" << *p << "'";
        for (const char* p = c.refused; *p; ++p)
            EXPECT_FALSE(qk::entry::detail::accepts_character(c.type, *p, c.minus_allowed))
                << "type " << static_cast<int>(c.type) << " should refuse '" << *p << "'";
    }
    // Control characters and codes above 126 are never field text.
    EXPECT_FALSE(qk::entry::detail::accepts_character(FieldType::text, 7, true));
    // This is the first code past the limit: "~", code 126, is accepted in the text row above.
    EXPECT_FALSE(qk::entry::detail::accepts_character(FieldType::text, 127, true));
}

TEST(FieldDescriptor, TextsStayInsideTheirArrays) {
    FieldDescriptor f = qk::entry::make_field(" A prompt that is far too long for it", 40, FieldType::text);
    EXPECT_EQ(f.prompt_text(), " A prompt that is far ");  // all 22 places, no NUL
    EXPECT_EQ(f.width, 25);
    // Thirty characters are cut to 25, and the place after them has to stay a NUL.
    f.set_value("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ(f.value_text(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(f.value[25], '\0');
    f.set_value("AB");
    EXPECT_EQ(f.value_text(), "AB");
    // value_text() gives just "AB", so leftovers of the longer value would show only when the
    // bytes are checked one by one.
    for (int i = 2; i < qk::entry::value_capacity; ++i) EXPECT_EQ(f.value[i], '\0') << i;
}

// The fixed forms' tables can be initialised data.
constexpr FieldDescriptor customer_no_field = qk::entry::make_field(" Customer No.", 4, FieldType::whole_number);
// Evaluated at compile time, so make_field has to stay usable in constant expressions. The prompt
// has 13 characters, which makes index 13 the first unused place.
static_assert(customer_no_field.width == 4 && customer_no_field.prompt[1] == 'C' && customer_no_field.prompt[13] == 0);

TEST(PageBounds, AtMostTenEntriesInsideTheTable) {
    using qk::entry::detail::page_bounds;
    // The end is the smallest of the wanted end, first + 10 and the third argument, but never less
    // than first. Here 14 is cut to 11, below 30 is cut to 8, and an end of 3 before a start of 9
    // gives the empty range 9 to 9.
    auto b = page_bounds(1, 14, 22);
    EXPECT_EQ(b.first, 1);
    EXPECT_EQ(b.end, 11);
    b = page_bounds(5, 30, 8);
    EXPECT_EQ(b.first, 5);
    EXPECT_EQ(b.end, 8);
    b = page_bounds(9, 3, 22);
    EXPECT_EQ(b.first, 9);
    EXPECT_EQ(b.end, 9);
}

}  // namespace
