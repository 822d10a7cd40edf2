/*
 * Checks the menu from its static tables through layout and drawing to the loop that runs a chosen
 * entry. Keys are scripted and the trace takes a snapshot before each key read, so snapshot i
 * shows the effect of the first i keys. The screen tests call layout_menu first, since the columns
 * and the entry count come from it. choose_column moves along the bar, run_pull_down returns the
 * index of the chosen entry, and run_main_menu runs its operation. Leaving the module shows as a
 * LeaveModule exception.
 */
#include "frame/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/leave.h"
#include "tests/frame/frame_rig.h"

namespace qk {
namespace {

using test::FrameRig;

// Snapshot text is compared with these Unicode glyphs, while code_at and row() give one-byte
// screen codes, such as 186 or \xBA for the double vertical line.
constexpr const char* double_top_left = "\u2554";
constexpr const char* double_top_right = "\u2557";
constexpr const char* double_bottom_left = "\u255A";
constexpr const char* double_bottom_right = "\u255D";
constexpr const char* double_vertical = "\u2551";

std::string repeated(const std::string& glyph, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += glyph;
    return r;
}

int table_length() {
    // The table ends with an entry whose text starts with '~', which isn't counted.
    int n = 0;
    while (menu_entries[n].text[0] != '~') ++n;
    return n;
}

TEST(MenuTable, HoldsFiftySevenEntriesInSevenColumns) {
    EXPECT_EQ(table_length(), 57);
    int columns = 0;
    while (menu_headings[columns].heading[0] != '~') ++columns;
    EXPECT_EQ(columns, 7);
    int starts = 0;
    // Each true adds 1. The sum is 6 and not 7 because the last heading, MAIN MENU, has no
    // entries.
    for (int i = 0; i < 57; ++i) starts += menu_entries[i].starts_column();
    EXPECT_EQ(starts, 6);
}

TEST(MenuTable, SubListEntriesOnlyOpenTheirSubLists) {
    std::vector<int> openers;
    for (int i = 0; i < 57; ++i) {
        const MenuEntry& e = menu_entries[i];
        if (e.opens_sub_list()) {
            openers.push_back(i);
            EXPECT_EQ(e.operation, MenuOperation::none) << e.text;
            // The three sub-list entries directly follow their opener, which is why the openers
            // lie four apart, from 21 to 41.
            for (int k = 1; k <= 3; ++k) EXPECT_TRUE(menu_entries[i + k].in_sub_list()) << i + k;
        } else {
            EXPECT_NE(e.operation, MenuOperation::none) << e.text;
        }
    }
    EXPECT_EQ(openers, (std::vector<int>{21, 25, 29, 33, 37, 41}));
    EXPECT_EQ(menu_entries[19].text, "M Sale Tax");
    EXPECT_EQ(menu_entries[19].option, 74);
    EXPECT_EQ(menu_entries[37].option, 73);
    EXPECT_EQ(menu_entries[38].option, 74);
    EXPECT_EQ(menu_entries[56].text, "Special Utilites");
}

struct LayoutCase {
    bool development;
    int entry_count;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, BoxesShareTheirFramesAndTheLastEndsOnColumn80) {
    ModuleSwitches switches;
    switches.development_mode = GetParam().development;
    FrameRig rig("", switches);
    layout_menu(rig.m());
    const MenuState& menu = rig.m().menu;
    ASSERT_EQ(menu.column_count(), 7);
    // Neighbouring boxes share a frame column, so each starts its neighbour's heading width plus 1
    // further on: ORDER ENTRY has 11 characters, and 1 + 12 = 13. The last box has 12 and ends on
    // 67 + 13 = 80.
    const int x[] = {1, 13, 23, 35, 45, 57, 67};
    const int first[] = {0, 7, 21, 45, 48, 53};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(menu.columns[i].x, x[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(menu.columns[i].first_entry, first[i]) << i;
    // The last column is empty, so its first entry equals the count. This also gives column 5 its
    // end: it runs from 53 up to, but not including, this number.
    EXPECT_EQ(menu.columns[6].first_entry, GetParam().entry_count);
    EXPECT_EQ(menu.entry_count, GetParam().entry_count);
    EXPECT_EQ(menu.columns[6].heading, "MAIN MENU   ");
    EXPECT_EQ(column_end(rig.m(), 5), GetParam().entry_count);
    EXPECT_EQ(menu.current_column, 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, Layout, ::testing::Values(LayoutCase{false, 56}, LayoutCase{true, 57}),
                         [](const auto& info) { return std::string(info.param.development ? "development" : "standard"); });

TEST(MenuBar, FramesHeadingsAndHelpLine) {
    FrameRig rig;
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    Screen& s = rig.screen();
    EXPECT_NE(rig.row(1).find("ORVA MARKETING"), std::string::npos);
    const int x[] = {1, 13, 23, 35, 45, 57, 67};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s.code_at(x[i], 3), i == 0 ? 201 : 203) << i;
        EXPECT_EQ(s.code_at(x[i], 4), 186) << i;
        EXPECT_EQ(s.code_at(x[i], 5), i == 0 ? 200 : 202) << i;
    }
    EXPECT_EQ(s.code_at(80, 3), 187);
    EXPECT_EQ(s.code_at(80, 4), 186);
    EXPECT_EQ(s.code_at(80, 5), 188);
    // The literal is broken before FILE and COMMISSIONS because F and C are hex digits and would
    // be read as part of \xBA.
    EXPECT_EQ(rig.row(4),
              "\xBAORDER ENTRY\xBAINQUIRY  \xBA" "FILE MAINT.\xBASHIPPING \xBA" "COMMISSIONS\xBAUTILITES \xBAMAIN MENU   \xBA");
    EXPECT_EQ(rig.row(25).substr(9, 57),
              "   \x18  \x19  \xC4\x1A  \x1B\xC4  Press \"ENTER\" or First letter to select ");
    // Hot letters in the box title foreground on the input text background.
    EXPECT_EQ(s.attribute_at(2, 4), 0x7B);
    EXPECT_EQ(s.attribute_at(3, 4), 0x70);
    EXPECT_EQ(s.attribute_at(68, 4), 0x7B);
}

TEST(MenuBar, ChooseColumnMovesWithoutWrappingAndTakesLetters) {
    // In the first call Left stays on column 0 and two Rights reach 2. In the second, four of the
    // seven Rights reach 6 and the other three do nothing. Enter and Down end those calls; in the
    // third the letter c does so by itself, on COMMISSIONS.
    FrameRig rig("<Left><Right><Right><Enter>" "<Right><Right><Right><Right><Right><Right><Right><Down>" "c");
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    choose_column(rig.m(), true);
    EXPECT_EQ(rig.m().menu.current_column, 2);
    // The highlight: reverse text, hot letter on its background.
    EXPECT_EQ(rig.screen().attribute_at(24, 4), 0x0B);
    EXPECT_EQ(rig.screen().attribute_at(25, 4), 0x07);
    EXPECT_EQ(rig.screen().attribute_at(14, 4), 0x7B);
    choose_column(rig.m(), true);
    EXPECT_EQ(rig.m().menu.current_column, 6);
    EXPECT_TRUE(rig.m().menu.on_last_column());
    choose_column(rig.m(), true);
    EXPECT_EQ(rig.m().menu.current_column, 4);
    EXPECT_EQ(rig.screen().attribute_at(70, 4), 0x70);  // the old highlight is gone
}

TEST(MenuBar, KeysTheBarDoesNotKnowAreIgnored) {
    // Ctrl-End, Esc, Up, a letter that begins no heading; then INQUIRY.
    FrameRig rig("<CtrlEnd><Esc><Up>xI");
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    // Ctrl-End in an open pull-down throws LeaveModule, but here on the bar it has to be ignored.
    EXPECT_NO_THROW(choose_column(rig.m(), true));
    EXPECT_EQ(rig.m().menu.current_column, 1);
    test::Trace t = rig.trace();
    ASSERT_EQ(t.snapshots.size(), 5u);
    for (std::size_t i = 1; i < t.snapshots.size(); ++i) {
        EXPECT_EQ(t.snapshots[i].rows, t.snapshots[0].rows) << i;
        EXPECT_EQ(t.snapshots[i].attribute(2, 4), 0x0B) << i;  // still on ORDER ENTRY
    }
}

// The rows are entries 53 to 55, and in development mode also 56, Special Utilites.
struct PullDownCase {
    bool development;
    int rows;
};

class UtilitiesColumn : public ::testing::TestWithParam<PullDownCase> {};

TEST_P(UtilitiesColumn, IsShiftedSoItsFrameFits) {
    ModuleSwitches switches;
    switches.development_mode = GetParam().development;
    FrameRig rig("xF", switches);
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    rig.m().menu.current_column = 5;
    EXPECT_EQ(run_pull_down(rig.m()), 53);
    test::Trace t = rig.trace();
    ASSERT_EQ(t.snapshots.size(), 2u);
    const test::Snapshot& s = t.snapshots[0];
    const int rows = GetParam().rows;
    // Twenty characters and two sides fill columns 58 to 79, so column 80 has to stay blank.
    EXPECT_EQ(s.text(58, 7, 22), double_top_left + repeated("\u2550", 20) + double_top_right);
    EXPECT_EQ(s.text(58, 8, 22), std::string(double_vertical) + "Free Memory         " + double_vertical);
    EXPECT_EQ(s.text(58, 9, 22), std::string(double_vertical) + "Color Selection     " + double_vertical);
    EXPECT_EQ(s.text(58, 10, 22), std::string(double_vertical) + "Initialize Marketing" + double_vertical);
    if (rows == 4) {
        EXPECT_EQ(s.text(58, 11, 22), std::string(double_vertical) + "Special Utilites    " + double_vertical);
    }
    EXPECT_EQ(s.text(58, 8 + rows, 1), double_bottom_left);
    EXPECT_EQ(s.text(79, 8 + rows, 1), double_bottom_right);
    EXPECT_EQ(s.text(80, 8 + rows, 1), " ");
    // The first row is highlighted; the others are input text.
    EXPECT_EQ(s.attribute(59, 8), 0x0B);
    EXPECT_EQ(s.attribute(60, 8), 0x07);
    EXPECT_EQ(s.attribute(78, 8), 0x07);
    EXPECT_EQ(s.attribute(59, 9), 0x7B);
    EXPECT_EQ(s.attribute(60, 9), 0x70);
    // The unknown letter changed nothing.
    EXPECT_EQ(t.snapshots[1].rows, s.rows);
}

INSTANTIATE_TEST_SUITE_P(Switches, UtilitiesColumn,
                         ::testing::Values(PullDownCase{false, 3}, PullDownCase{true, 4}),
                         [](const auto& info) { return std::string(info.param.development ? "development" : "standard"); });

// Enter opens the sub-list of entry 21 and Left goes back. Down, Down, Up ends on the second row,
// which is entry 25 because entries 22 to 24 aren't shown in the column. Enter opens its sub-list,
// and D picks the third entry there: 25 + 3 = 28.
TEST(PullDown, SubListOpensBelowItsEntryAndLeftReturnsToTheColumn) {
    FrameRig rig("<Enter><Left><Down><Down><Up><Enter>D");
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    rig.m().menu.current_column = 2;
    EXPECT_EQ(run_pull_down(rig.m()), 28);
    test::Trace t = rig.trace();
    ASSERT_GE(t.snapshots.size(), 7u);
    const test::Snapshot& column = t.snapshots[0];
    // Six rows: the sub-list entries are not shown in the column.
    EXPECT_EQ(column.text(24, 7, 1), double_top_left);
    EXPECT_EQ(column.text(25, 8, 19), "1 Customer Number  ");
    EXPECT_EQ(column.text(25, 13, 19), "6 Terms            ");
    EXPECT_EQ(column.text(24, 14, 1), double_bottom_left);
    EXPECT_EQ(column.text(44, 14, 1), double_bottom_right);
    const test::Snapshot& sub = t.snapshots[1];
    EXPECT_EQ(sub.text(25, 9, 1), double_top_left);
    EXPECT_EQ(sub.text(26, 10, 15), "Add    Cust No.");
    EXPECT_EQ(sub.text(26, 11, 15), "Change Cust No.");
    EXPECT_EQ(sub.text(26, 12, 15), "Delete Cust No.");
    EXPECT_EQ(sub.text(25, 13, 1), double_bottom_left);
    EXPECT_EQ(sub.attribute(27, 10), 0x07);
    // Left: the column list again, drawn afresh with the first row lit.
    const test::Snapshot& again = t.snapshots[2];
    EXPECT_EQ(again.rows, column.rows);
    EXPECT_EQ(again.attribute(26, 8), 0x07);
    // Down, Down, Up: "2 Sales Person"; its sub-list opens one row lower.
    const test::Snapshot& second = t.snapshots[6];
    EXPECT_EQ(second.text(25, 10, 1), double_top_left);
    EXPECT_EQ(second.text(26, 11, 19), "Add    Sales Person");
}

// Closing the list doesn't end run_pull_down: it goes back to the bar and waits for another
// column. The first A is ignored there, while the second picks entry 7 in the open INQUIRY list.
TEST(PullDown, UpOnTheFirstRowClosesAndErases) {
    FrameRig rig("<Up><Right>A<Enter>A");
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    rig.m().menu.current_column = 0;
    EXPECT_EQ(run_pull_down(rig.m()), 7);
    test::Trace t = rig.trace();
    ASSERT_EQ(t.snapshots.size(), 5u);
    const test::Snapshot& closed = t.snapshots[1];
    // Entries 0 to 6 stood on rows 8 to 14 with the frame on 7 and 15, so the whole list must be
    // gone.
    for (int y = 7; y <= 15; ++y) {
        EXPECT_EQ(closed.text(1, y, 80), std::string(80, ' ')) << y;
        EXPECT_EQ(closed.attribute(2, y), 0x1E) << y;
    }
    // Right on the bar moved the highlight; "A" begins no heading and
    // changed nothing; Enter opened INQUIRY.
    EXPECT_EQ(t.snapshots[2].attribute(15, 4), 0x07);
    EXPECT_EQ(t.snapshots[3].rows, t.snapshots[2].rows);
    EXPECT_EQ(t.snapshots[4].text(15, 8, 21), "A Sales Ord. wo/Price");
}

TEST(PullDown, CtrlEndLeaves) {
    FrameRig rig("<Down><CtrlEnd>");
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    EXPECT_THROW(run_pull_down(rig.m()), LeaveModule);
}

// Left goes back to the bar, where M picks MAIN MENU. That column has no entries to offer, and
// choosing it leaves the module.
TEST(PullDown, ChoosingTheLastColumnOnTheWayLeaves) {
    FrameRig rig("<Left>M");
    layout_menu(rig.m());
    draw_menu_bar(rig.m());
    EXPECT_THROW(run_pull_down(rig.m()), LeaveModule);
    EXPECT_TRUE(rig.m().menu.on_last_column());
}

struct SecurityCase {
    std::uint8_t flag_74;
    int calls;
};

class MainLoopSecurity : public ::testing::TestWithParam<SecurityCase> {};

TEST_P(MainLoopSecurity, AnEntryRunsOnlyWithItsOption) {
    // INQUIRY, "M Sale Tax"; the column opens again; Left, then the last column.
    FrameRig rig("IM<Left>M");
    layout_menu(rig.m());
    rig.m().security.allow_all();
    // Set after allow_all, so that the flag under test is the one that counts for option 74.
    rig.m().security.set_option_flag(74, GetParam().flag_74);
    int calls = 0;
    Operations operations{{MenuOperation::sales_tax_list, [&](Module&) { ++calls; }}};
    EXPECT_THROW(run_main_menu(rig.m(), operations), LeaveModule);
    EXPECT_EQ(calls, GetParam().calls);
    test::Trace t = rig.trace();
    ASSERT_EQ(t.snapshots.size(), 4u);
    // After the choice the same column's pull-down is open again.
    EXPECT_EQ(t.snapshots[2].rows, t.snapshots[1].rows);
    EXPECT_TRUE(t.snapshots[2].contains("M Sale Tax"));
    // A refused entry gives no beep; the same pull-down just waits for the next key.
    EXPECT_EQ(t.count_events("BEEP"), 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, MainLoopSecurity, ::testing::Values(SecurityCase{0, 0}, SecurityCase{1, 1}),
                         [](const auto& info) { return "flag_74_is_" + std::to_string(info.param.flag_74); });

TEST(MainLoop, AnEntryWithoutOperationBringsTheMenuBack) {
    FrameRig rig("S<Enter><Left>M");
    layout_menu(rig.m());
    rig.m().security.allow_all();
    // With an empty map and all options allowed, the chosen entry has no function to run. S opens
    // SHIPPING, Enter picks its first entry, then Left and M leave: four keys, four snapshots.
    EXPECT_THROW(run_main_menu(rig.m(), {}), LeaveModule);
    EXPECT_EQ(rig.trace().snapshots.size(), 4u);
}

}  // namespace
}  // namespace qk
