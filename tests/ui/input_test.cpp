/*
 * Checks the routines that read the keyboard: the one-line field, the question with two answer
 * keys and the choice list, together with the rounding of numbers as text and as values. Some
 * tests call a routine directly on a rig that is given its keys beforehand and then look at the
 * buffer and the screen. Others run the driver program with a key script and check its trace, in
 * which the first snapshot shows the screen before any key was read and the last one holds the
 * result line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/leave.h"
#include "tests/support/case_name.h"
#include "tests/ui/ui_rig.h"
#include "ui/input.h"

namespace {

using qk::test::run_script;
using qk::test::uidriver;
using qk::test::UiRig;
using namespace qk::ui;

// One case: the text, the number of decimals to keep, and the text expected in its place.
struct RoundCase {
    const char* text;
    int n;
    const char* expected;
};

class RoundDecimalText : public ::testing::TestWithParam<RoundCase> {};

// The text is changed in place and rounds half up by its digits, so 1.235 becomes 1.24. A carry
// may add a digit in front, as in 9.999 to 10.00; leading blanks and the sign stay. Text with no
// more decimals than asked for is left as it is, and with 0 decimals the point remains, as in
// "3.".
TEST_P(RoundDecimalText, CutsAndCarries) {
    std::string text = GetParam().text;
    round_decimal_text(text, GetParam().n);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundDecimalText,
                         ::testing::Values(RoundCase{"1.234", 2, "1.23"}, RoundCase{"1.235", 2, "1.24"},
                                           RoundCase{"1.996", 2, "2.00"}, RoundCase{"9.999", 2, "10.00"},
                                           RoundCase{"-9.999", 2, "-10.00"}, RoundCase{"1.2", 2, "1.2"},
                                           RoundCase{"12", 2, "12"}, RoundCase{"12.34", 2, "12.34"},
                                           RoundCase{"2.5", 0, "3."}, RoundCase{"2.4", 0, "2."},
                                           RoundCase{"99.5", 0, "100."}, RoundCase{"   9.995", 2, "   10.00"},
                                           RoundCase{"0.0049", 2, "0.00"}, RoundCase{"19.95", 1, "20.0"}),
                         [](const auto& info) {
                             // The test framework wants unique names made of letters, digits and
                             // underscores, so the raw text, with its points and blanks, can't
                             // serve as a name by itself.
                             return qk::test::case_name(info.param.text) + "_to_" + std::to_string(info.param.n);
                         });

// Unlike the rounding of text, this goes by the binary value: 2.675 is held slightly below the
// half and goes down to 2.67. Exact halves such as 12345678.125 go to the even digit.
TEST(RoundToDecimals, RoundsAsTheFormattedTextShowsIt) {
    const struct {
        double value;
        int n;
        double expected;
    } cases[] = {{1.005, 2, 1.0},  // 1.005 is held as 1.00499999...
                 {2.675, 2, 2.67}, {1.236, 2, 1.24}, {-3.14159, 3, -3.142}, {12345678.125, 2, 12345678.12},
                 {0.5, 0, 0.0},  // half to even, as the formatted output
                 {99.999, 2, 100.0}};
    for (const auto& c : cases) {
        // A copy, because the routine changes its argument and the table is constant.
        double v = c.value;
        round_to_decimals(v, c.n);
        EXPECT_DOUBLE_EQ(v, c.expected) << c.value;
    }
}

TEST(InputField, DefaultIsShownAndOnlyShortenedFromItsEnd) {
    // Two backspaces take C and B off the default, then x and y are added in capitals: ABC, A,
    // AXY.
    UiRig rig("<Bksp><Bksp>xy<Enter>");
    std::string buffer = "ABC";
    rig.screen().go_to(1, 4);
    EXPECT_EQ(input_field(rig.d(), "PART", buffer, 5, false), 0);
    EXPECT_EQ(buffer, "AXY");
    EXPECT_EQ(rig.screen().row_text(4, 1, 12), "PART <AXY  >");
}

TEST(InputField, EmptyResultReturnsOneAndBackspaceOnEmptyDoesNothing) {
    UiRig rig("<Bksp><Bksp><Enter>");
    std::string buffer;
    rig.screen().go_to(1, 4);
    // The result 1 reports an empty entry; a field with text in it gives 0.
    EXPECT_EQ(input_field(rig.d(), "X", buffer, 3, false), 1);
    EXPECT_EQ(buffer, "");
    EXPECT_EQ(rig.screen().row_text(4, 1, 7), "X <   >");
}

TEST(InputField, CtrlEndLeaves) {
    UiRig rig("AB<CtrlEnd>");
    std::string buffer;
    EXPECT_THROW(input_field(rig.d(), "X", buffer, 3, false), qk::LeaveModule);
}

TEST(InputField, DefaultLongerThanTheFieldIsShownAndKeptWhole) {
    UiRig accept("<Enter>");
    std::string buffer = "12.35";
    EXPECT_EQ(input_field(accept.d(), "X", buffer, 4, false), 0);
    EXPECT_EQ(buffer, "12.35");
    EXPECT_EQ(accept.d().screen().row_text(1, 1, 9), "X <12.35>");
    // The prompt, the blank and the bracket take columns 1 to 3 and the five characters columns 4
    // to 8, although the field is only 4 wide.
    EXPECT_EQ(accept.d().screen().cursor_x(), 9) << "just after the default";

    // The 7 is refused. One backspace leaves 12.3, which still fills the field of 4, so a second
    // is needed before the final 4 can be added.
    UiRig shorten("7<Bksp><Bksp>4<Enter>");
    buffer = "12.35";
    EXPECT_EQ(input_field(shorten.d(), "X", buffer, 4, false), 0);
    EXPECT_EQ(buffer, "12.4") << "a full field takes no key until it is shortened";
}

TEST(InputField, ScriptConsoleShowsTheFieldAndBeepsOnRefusedKeys) {
    auto run = run_script(uidriver(), {"input", "ABC", "5"}, "def<Enter>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    const auto& first = run.trace.snapshots.front();
    EXPECT_EQ(first.text(1, 3, 13), " NAME <ABC  >");
    EXPECT_EQ(first.cursor_x, 11) << "just after the C";
    EXPECT_EQ(first.cursor_y, 3);
    EXPECT_EQ(run.trace.count_events("BEEP 500 15"), 1);
    // The beep came after the sixth character, before Enter.
    EXPECT_EQ(run.trace.events.front(), "BEEP 500 15");
    // A snapshot precedes each key, so number 3 is the screen after d, e and the refused f, just
    // before Enter.
    EXPECT_TRUE(run.trace.snapshots[3].contains("<ABCDE>"));
    EXPECT_TRUE(run.trace.last().contains("RESULT 0 [ABCDE]"));
}

// In the fourth case Up and F1 are passed over silently while Esc, Tab and the accented letter
// beep. The two bytes of that letter are one key and give one beep.
TEST(InputField, ScriptConsoleRefusalsAndEmptyEntry) {
    const struct {
        std::vector<std::string> args;
        const char* keys;
        const char* result;
        int beeps;
    } cases[] = {
        {{"input", "", "5"}, "<Bksp><Enter>", "RESULT 1 []", 0},
        {{"input", "", "5", "nospaces"}, "a b<Enter>", "RESULT 0 [AB]", 1},
        {{"input", "", "5"}, "a b<Enter>", "RESULT 0 [A B]", 0},
        {{"input", "", "5"}, "<Esc><Tab>a<Up><F1>\xC3\xA9<Enter>", "RESULT 0 [A]", 3},  // Esc, Tab, é beep
        {{"input", "AB", "5"}, "<CtrlEnd>", "LEFT 0", 0},
    };
    for (const auto& c : cases) {
        auto run = run_script(uidriver(), c.args, c.keys);
        EXPECT_TRUE(run.trace.last().contains(c.result)) << c.keys;
        EXPECT_EQ(run.trace.count_events("BEEP"), c.beeps) << c.keys;
    }
}

// The colour program differs from the plain one in several ways: letters stay as typed, Enter on
// an empty field gives 0, Esc gives 1 and keeps what was typed, and leaving reports 1 instead of
// 0.
TEST(InputField, ColourProgramKeepsCaseCancelsOnEscAndRingsTheBell) {
    const struct {
        const char* keys;
        const char* result;
    } cases[] = {{"abc<Enter>", "RESULT 0 [abc]"}, {"ab<Esc>", "RESULT 1 [ab]"}, {"<Enter>", "RESULT 0 []"},
                 {"<CtrlEnd>", "LEFT 1"}};
    for (const auto& c : cases) {
        auto run = run_script(uidriver(), {"--colour", "input", "", "5"}, c.keys);
        EXPECT_TRUE(run.trace.last().contains(c.result)) << c.keys;
        EXPECT_EQ(run.trace.count_events("BEEP 500"), 0);
    }
    // The field is already full, so f is refused and Tab ignored. Only the refusal sounds, and not
    // with the tone of the plain program.
    auto full = run_script(uidriver(), {"--colour", "input", "abcde", "5"}, "f<Tab><Enter>");
    EXPECT_TRUE(full.trace.last().contains("RESULT 0 [abcde]"));
    EXPECT_EQ(full.trace.count_events("BEEP"), 1) << "the BEL character for the full field, nothing for Tab";
    EXPECT_EQ(full.trace.count_events("BEEP 500"), 0);
}

// The first answer key, here N, doubles as the default for Enter and gives 0; the second gives 1.
// Case doesn't matter, and each other key beeps and leaves the question standing.
TEST(AskChoice, EnterAndTheFirstKeyGiveZeroTheSecondOne) {
    const struct {
        const char* keys;
        const char* result;
        int beeps;
    } cases[] = {{"<Enter>", "RESULT 0", 0}, {"N", "RESULT 0", 0}, {"n", "RESULT 0", 0}, {"y", "RESULT 1", 0},
                 {"Y", "RESULT 1", 0},       {"<Esc>x<F1>y", "RESULT 1", 3}, {"<CtrlEnd>", "LEFT 0", 0}};
    for (const auto& c : cases) {
        auto run = run_script(uidriver(), {"ask", "N", "Y", "Do you want to continue? (N/y)"}, c.keys);
        EXPECT_TRUE(run.trace.last().contains(c.result)) << c.keys;
        EXPECT_EQ(run.trace.count_events("BEEP 500 15"), c.beeps) << c.keys;
        const auto& first = run.trace.snapshots.front();
        // 30 characters: the box at (74 - 30) / 2 = 22, row 12; text at 25, 13
        EXPECT_EQ(first.text(25, 13, 30), "Do you want to continue? (N/y)");
        EXPECT_EQ(first.text(22, 12, 1), "╔");
        EXPECT_EQ(first.attribute(25, 13), 0x70);
        EXPECT_EQ(first.shape, 0);
        // The cursor is hidden during the question and shown again after an answer. Leaving the
        // module skips that, so a result starting with L expects it still hidden.
        EXPECT_EQ(run.trace.last().shape, c.result[0] == 'L' ? 0 : 1);
    }
}

// Results count entries from 1. The arguments after the command are a heading, the title of the
// box and then the entries.
TEST(ChoiceList, DrawsTheListAndIgnoresEverythingButAChoice) {
    std::vector<std::string> args{"choice", "", " S/O TYPE ", "All", "Inventory     S/O's", "Non Inventory S/O's"};
    auto run = run_script(uidriver(), args, "<Esc><Up>x<Down><Down><Down><Up><Enter>");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.trace.last().contains("RESULT 2"));
    EXPECT_EQ(run.trace.count_events("BEEP"), 0);
    const auto& first = run.trace.snapshots.front();
    EXPECT_EQ(first.text(10, 25, 61), " Cursor ↑  Cursor ↓  Press \"ENTER\" or First letter to select ");
    EXPECT_EQ(first.attribute(10, 25), 0x70);
    // w = 19: draw_box width 21 at (74 - 21) / 2 = 26, rows 11-15
    EXPECT_EQ(first.text(26, 11, 27), "╔══════╡ S/O TYPE ╞═══════╗");
    // "   %s" padded to the inner width 25
    EXPECT_EQ(first.text(26, 12, 27), "║   All" + std::string(19, ' ') + "║");
    EXPECT_EQ(first.text(26, 13, 27), "║   Inventory     S/O's" + std::string(3, ' ') + "║");
    EXPECT_EQ(first.text(26, 15, 27), "╚═════════════════════════╝");
    // The highlight covers the whole current row, first letter included, so the hot letter has its
    // own colour only in the other rows.
    EXPECT_EQ(first.attribute(27, 12), 0x07) << "entry 1 highlighted";
    EXPECT_EQ(first.attribute(30, 12), 0x07);
    EXPECT_EQ(first.attribute(27, 13), 0x70);
    EXPECT_EQ(first.attribute(30, 13), 0x7B) << "hot letter";
    EXPECT_EQ(first.attribute(31, 13), 0x70);
    EXPECT_EQ(first.shape, 0);
    EXPECT_EQ(run.trace.last().shape, 1);
}

// A letter chooses wherever the highlight stands: after three steps down, m still gives entry 1.
// Both cases are accepted and no Enter is needed.
TEST(ChoiceList, FirstLetterChoosesAtOnce) {
    std::vector<std::string> args{"choice", "HEAD", " DISPLAY BY ", "Main Menu", "SO number", "Date Shipped", "All SO's"};
    const std::pair<const char*, const char*> cases[] = {
        {"d", "RESULT 3"}, {"S", "RESULT 2"}, {"<Down><Down><Down>m", "RESULT 1"}, {"a", "RESULT 4"},
        {"<Down><CtrlEnd>", "LEFT 0"}};  // the module-wide way out of every input routine
    for (auto [keys, result] : cases) {
        auto run = run_script(uidriver(), args, keys);
        EXPECT_TRUE(run.trace.last().contains(result)) << keys;
        // The heading is centred in 80 columns: (80 - 4) / 2 = 38.
        EXPECT_EQ(run.trace.snapshots.front().text(38, 1, 4), "HEAD");
    }
}

}  // namespace
