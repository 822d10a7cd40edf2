// The form engine and the grid driven through the script console: a table
// of key cases, then the exact page layouts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "entry/form_engine.h"
#include "tests/support/program_run.h"

namespace {

using qk::test::RunResult;
using qk::test::Snapshot;

constexpr int main_text = 0x1E;
constexpr int input_text = 0x70;
constexpr int data_screen = 0x1B;
// Text typed since the page was drawn has this attribute; a redraw puts the same text back in
// data_screen, which is how the page tests recognise a fresh page.
constexpr int data_edit = 0x1A;
constexpr int warning_box = 0x7C;

// Sounds for a refused key, and once for a page shown with the error box, so a test with the box
// has to count both.
const char* const short_beep = "BEEP 500 15";
// A full grid row in overwrite mode answers one more character with this sound; in insert mode,
// and in a full form field, short_beep comes instead.
const char* const bell = "BEEP 800 200";

// Runs the form driver on a script of keys and returns its exit code, output, sounds and screen
// snapshots. In args, "page" takes the first field and an end one past the last: "page", "1", "3"
// edits fields 1 and 2. "grid" takes the number shown in the title, and its rows count from 0. A
// field is written type|width|prompt|value|mark; the value and the mark may be left out. In the
// script a name in angle brackets is one key, and other characters are typed as they stand.
RunResult drive(const std::vector<std::string>& args, const std::string& script,
                const qk::test::RunOptions& options = {}) {
    return qk::test::run_script(qk::test::program_path("../tests/tools/formdriver"), args, script, options);
}

// The last line gets its newline too, since the result is compared with the program's whole
// output.
std::string lines(const std::vector<std::string>& ls) {
    std::string out;
    for (const auto& l : ls) out += l + "\n";
    return out;
}

// One row of a key table. Members with defaults may be left off the end of a row, but beeps and
// bells are compared even then, so a short row also demands silence.
struct KeyCase {
    // Also ends the name of the generated test, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    const char* script;
    std::vector<std::string> out;  // standard output, line by line
    int beeps = 0;                 // the refused beep
    int bells = 0;                 // the console bell character
    // Zero can mean "not checked" because screen columns count from 1. cursor_y is compared only
    // together with it.
    int cursor_x = 0;              // the cursor when the engine returned (0: not checked)
    int cursor_y = 0;
    // Empty means not checked, so a blank stretch has to be given as spaces:
    // InsertTwiceIsOverwriteAgain expects nine of them where "INSERT ON" would stand.
    std::string screen_text = {};  // text expected at (text_x, text_y) at the end
    int text_x = 0;
    int text_y = 0;
};

// GoogleTest finds this function by its argument's type, so it must stay in the namespace of
// KeyCase; without it a failing row is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// One body serves the form rows and the grid rows. The comparisons use EXPECT, so a failing row
// reports its wrong values, sounds and screen together.
TEST_P(KeyTable, GivesTheValuesTheScreenAndTheSounds) {
    const KeyCase& c = GetParam();
    RunResult run = drive(c.args, c.script);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text << run.stdout_text;
    EXPECT_EQ(run.stdout_text, lines(c.out));
    EXPECT_EQ(run.trace.count_events(short_beep), c.beeps);
    EXPECT_EQ(run.trace.count_events(bell), c.bells);
    ASSERT_FALSE(run.trace.snapshots.empty());
    const Snapshot& last = run.trace.last();
    if (c.cursor_x != 0) {
        EXPECT_EQ(last.cursor_x, c.cursor_x);
        EXPECT_EQ(last.cursor_y, c.cursor_y);
    }
    if (!c.screen_text.empty()) {
        // size() counts bytes, which equal screen columns only while screen_text is plain ASCII;
        // box-drawing characters would ask for too many columns.
        EXPECT_EQ(last.text(c.text_x, c.text_y, static_cast<int>(c.screen_text.size())), c.screen_text);
    }
}

// " Name" is five characters: "<" stands in column 8 and the value starts in column 9.
const std::vector<KeyCase> form_cases = {
    {"OverwriteReplacesUnderTheCursor", {"page", "1", "2", "T|5| Name|XYZ"}, "a<F1>",
     {"exit changes_complete", "field 1 [AYZ]"}, 0, 0, 10, 4, "<AYZ  >", 8, 4},
    {"InsertPushesTheRestRight", {"page", "1", "2", "T|5| Name|XYZ"}, "<Ins>a<F1>",
     {"exit changes_complete", "field 1 [AXYZ]"}, 0, 0, 10, 4, "<AXYZ >", 8, 4},
    {"InsertShowsInsertOn", {"page", "1", "2", "T|5| Name|XYZ"}, "<Ins>a<F1>",
     {"exit changes_complete", "field 1 [AXYZ]"}, 0, 0, 10, 4, "INSERT ON", 70, 24},
    {"InsertTwiceIsOverwriteAgain", {"page", "1", "2", "T|5| Name|XYZ"}, "<Ins><Ins>a<F1>",
     {"exit changes_complete", "field 1 [AYZ]"}, 0, 0, 10, 4, "         ", 70, 24},
    {"InsertIntoAFullFieldBeeps", {"page", "1", "2", "T|3| Name|XYZ"}, "<Ins>a<F1>",
     {"exit changes_complete", "field 1 [XYZ]"}, 1, 0, 9, 4, "<XYZ>", 8, 4},
    {"TypingPastTheWidthBeeps", {"page", "1", "2", "T|3| Name"}, "abcd<F1>",
     {"exit changes_complete", "field 1 [ABC]"}, 1, 0, 12, 4, "<ABC>", 8, 4},
    {"LowerCaseArrivesUpperCase", {"page", "1", "2", "T|10| Name"}, "mixed Case<F1>",
     {"exit changes_complete", "field 1 [MIXED CASE]"}, 0, 0, 19, 4, "<MIXED CASE>", 8, 4},
    {"DotRefusedInAWholeNumberWithoutASound", {"page", "1", "2", "W|4| No."}, "1.2<F1>",
     {"exit changes_complete", "field 1 [12]"}, 0, 0, 10, 4, "<12  >", 7, 4},
    {"NumbersRefuseSpacesAndLetters", {"page", "1", "3", "W|4| No.", "D|6| Amount"}, "1 a-2<Down>- 3x.5<F1>",
     {"exit changes_complete", "field 1 [1-2]", "field 2 [-3.5]"}, 0, 0, 15, 6, "<-3.5  >", 10, 6},
    {"BackspaceInTheMiddleDoesNothing", {"page", "1", "2", "T|5| Name|ABC"}, "<Right><Bksp><F1>",
     {"exit changes_complete", "field 1 [ABC]"}, 0, 0, 10, 4, "<ABC  >", 8, 4},
    {"BackspaceAtTheEndErases", {"page", "1", "2", "T|5| Name|ABC"}, "<Right><Right><Right><Bksp><F1>",
     {"exit changes_complete", "field 1 [AB]"}, 0, 0, 11, 4, "<AB   >", 8, 4},
    {"BackspaceAtTheStartOfAnEmptyField", {"page", "1", "2", "T|5| Name"}, "<Bksp><F1>",
     {"exit changes_complete", "field 1 []"}, 0, 0, 9, 4, "<     >", 8, 4},
    {"DelPullsTheRestLeft", {"page", "1", "2", "T|5| Name|ABC"}, "<Right><Del><F1>",
     {"exit changes_complete", "field 1 [AC]"}, 0, 0, 10, 4, "<AC   >", 8, 4},
    {"DelOnTheLastCharacterBlanksIt", {"page", "1", "2", "T|5| Name|ABC"}, "<Right><Right><Del><F1>",
     {"exit changes_complete", "field 1 [AB]"}, 0, 0, 11, 4, "<AB   >", 8, 4},
    {"DelAtTheEndChangesNothing", {"page", "1", "2", "T|3| Name|ABC"}, "<Right><Right><Right><Del><F1>",
     {"exit changes_complete", "field 1 [ABC]"}, 0, 0, 12, 4, "<ABC>", 8, 4},
    {"LeftStopsAtTheStartRightAtTheEndOfTheText", {"page", "1", "2", "T|5| Name|AB"},
     "<Left>x<Right><Right><Right>c<F1>", {"exit changes_complete", "field 1 [XBC]"}, 0, 0, 12, 4, "<XBC  >", 8, 4},
    {"F2BlanksTheWholeWidth", {"page", "1", "2", "W|5| No.|12345"}, "<Right><Right><F2><F1>",
     {"exit changes_complete", "field 1 []"}, 0, 0, 8, 4, "<     >", 7, 4},
    {"F2ThenTyping", {"page", "1", "2", "W|5| No.|12345"}, "<Right><F2>9<F1>",
     {"exit changes_complete", "field 1 [9]"}, 0, 0, 9, 4, "<9    >", 7, 4},
    {"EnterOnTheLastFieldBeepsAndStays", {"page", "1", "3", "T|5| One", "T|5| Two"}, "<Enter><Enter>b<F1>",
     {"exit changes_complete", "field 1 []", "field 2 [B]"}, 1, 0, 9, 6, "<B    >", 7, 6},
    {"DownOnTheLastFieldBeepsAndStays", {"page", "1", "3", "T|5| One", "T|5| Two"}, "<Down><Down>b<F1>",
     {"exit changes_complete", "field 1 []", "field 2 [B]"}, 1, 0, 9, 6, "<B    >", 7, 6},
    {"UpOnTheFirstFieldDoesNothing", {"page", "1", "3", "T|5| One", "T|5| Two"}, "<Up>a<F1>",
     {"exit changes_complete", "field 1 [A]", "field 2 []"}, 0, 0, 9, 4, "<A    >", 7, 4},
    {"UpGoesBackToTheStartOfThePreviousField", {"page", "1", "3", "T|5| One|XY", "T|5| Two"}, "<Right><Down>b<Up>a<F1>",
     {"exit changes_complete", "field 1 [AY]", "field 2 [B]"}, 0, 0, 9, 4},
    {"InsertModeCarriesOverToTheNextField", {"page", "1", "3", "T|5| One|XY", "T|5| Two|XY"}, "<Ins><Down>a<F1>",
     {"exit changes_complete", "field 1 [XY]", "field 2 [AXY]"}, 0, 0, 9, 6, "<AXY  >", 7, 6},
    {"OnlyThePageIsEdited", {"page", "2", "3", "T|3| One", "T|3| Two", "T|3| Three"}, "x<Enter>y<Up>z<F1>",
     {"exit changes_complete", "field 1 []", "field 2 [XYZ]", "field 3 []"}, 1, 0, 11, 4, " Two  <XYZ>", 1, 4},
    {"PageUpReturns", {"page", "1", "2", "T|5| Name|XYZ"}, "a<PgUp>", {"exit page_up", "field 1 [AYZ]"}},
    {"PageDownReturns", {"page", "1", "2", "T|5| Name|XYZ"}, "a<PgDn>", {"exit page_down", "field 1 [AYZ]"}},
    {"EscReturnsAndKeepsTheText", {"page", "1", "2", "T|5| Name|XYZ"}, "a<Esc>", {"exit escape", "field 1 [AYZ]"}},
    {"OtherKeysAreIgnored", {"page", "1", "2", "T|5| Name|XYZ"}, "<Home><End><Tab><F3><F10>a<F1>",
     {"exit changes_complete", "field 1 [AYZ]"}, 0, 0, 10, 4},
    {"CtrlEndLeavesFromAForm", {"page", "1", "3", "T|5| One", "T|5| Two"}, "a<Down>b<CtrlEnd><F1>", {"leave 0"}},

    // The field-left hook: Enter from a field to the next one on the page.
    {"HookRunsOnEnterBeforeTheCursorMoves",
     {"--hook", "page", "1", "4", "W|4| Customer No.", "W|4| Acct.#", "T|5| Via"}, "15<Enter><F1>",
     {"hook field=1 text=[15] cursor=19,4", "exit changes_complete", "field 1 [15]", "field 2 []", "field 3 []"},
     0, 0, 11, 6},
    {"HookDoesNotRunOnDown",
     {"--hook", "page", "1", "4", "W|4| Customer No.", "W|4| Acct.#", "T|5| Via"}, "15<Down><F1>",
     {"exit changes_complete", "field 1 [15]", "field 2 []", "field 3 []"}, 0, 0, 11, 6},
    {"HookRunsForEveryFieldLeftWithEnter",
     {"--hook", "page", "1", "4", "W|4| Customer No.", "W|4| Acct.#", "T|5| Via"},
     "7<Enter><Enter><Up><Up><Enter><F1>",
     {"hook field=1 text=[7] cursor=18,4", "hook field=2 text=[] cursor=11,6", "hook field=1 text=[7] cursor=17,4",
      "exit changes_complete", "field 1 [7]", "field 2 []", "field 3 []"}},
    {"HookSeesTheFieldNumberOfALaterPage",
     {"--hook", "page", "2", "4", "W|4| Customer No.", "W|4| Acct.#", "T|5| Via"}, "12<Enter><F1>",
     {"hook field=2 text=[12] cursor=13,4", "exit changes_complete", "field 1 []", "field 2 [12]", "field 3 []"}},
    {"HookNotWhenTheFieldIsTheLastOfThePage", {"--hook", "page", "1", "2", "W|4| Customer No.", "W|4| Acct.#"},
     "15<Enter><F1>", {"exit changes_complete", "field 1 [15]", "field 2 []"}, 1},
};

// In a form "<" follows the prompt after two blanks, and the fields stand on rows 4, 6, 8 and so
// on. In NumbersRefuseSpacesAndLetters " Amount" has 7 characters, so its value starts in column
// 11 of row 6; "- 3x.5" loses the space and the x, and the four characters left put the cursor in
// column 15. The hook lines give the cursor before it moves: after " Customer No." the value
// starts in column 17, and "15" takes it to 19.
INSTANTIATE_TEST_SUITE_P(Form, KeyTable, ::testing::ValuesIn(form_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Grid rows: "<" follows the prompt at once; "   1 A" is six characters, so
// the value starts in column 8.
const std::vector<KeyCase> grid_cases = {
    {"MinusRefusedInADecimalRowWithoutASound", {"grid", "1001", "D|6|   1 A|5"}, "-<F1>",
     {"grid done", "field 0 [5]"}, 0, 0, 8, 4, "<5     >", 7, 4},
    {"MinusRefusedInAWholeNumberRow", {"grid", "1001", "W|6|   1 A"}, "-4-.2<F1>", {"grid done", "field 0 [42]"}, 0, 0,
     10, 4, "<42    >", 7, 4},
    {"DecimalRowTakesADot", {"grid", "1001", "D|6|   1 A"}, "2.9<F1>", {"grid done", "field 0 [2.9]"}, 0, 0, 11, 4},
    {"FullRowRingsTheBell", {"grid", "1001", "D|6|   1 A"}, "1234567<F1>", {"grid done", "field 0 [123456]"}, 0, 1,
     14, 4, "<123456>", 7, 4},
    {"FullRowInInsertModeBeeps", {"grid", "1001", "D|6|   1 A|123456"}, "<Ins>7<F1>",
     {"grid done", "field 0 [123456]"}, 1, 0, 8, 4},
    {"EscIsIgnored", {"grid", "1001", "D|6|   1 A|5"}, "<Esc>7<F1>", {"grid done", "field 0 [7]"}, 0, 0, 9, 4},
    {"EnterOnTheLastRowBeeps", {"grid", "1001", "D|6|   1 A|5", "D|6|   2 B|2"}, "<Enter><Enter>3<F1>",
     {"grid done", "field 0 [5]", "field 1 [3]"}, 1, 0, 9, 6},
    {"DownOnTheLastRowBeeps", {"grid", "1001", "D|6|   1 A|5", "D|6|   2 B|2"}, "<Down><Down>3<F1>",
     {"grid done", "field 0 [5]", "field 1 [3]"}, 1, 0, 9, 6},
    {"UpOnTheFirstRowDoesNothing", {"grid", "1001", "D|6|   1 A|5", "D|6|   2 B|2"}, "<Up>3<F1>",
     {"grid done", "field 0 [3]", "field 1 [2]"}, 0, 0, 9, 4},
    {"NoHookInAGrid", {"--hook", "grid", "1001", "D|6|   1 A", "D|6|   2 B", "D|6|   3 C"},
     "<Down>1<Enter><F1>", {"grid done", "field 0 []", "field 1 [1]", "field 2 []"}, 0, 0, 8, 8},
    {"CtrlEndLeavesFromAGrid", {"grid", "1001", "D|6|   1 A|5"}, "9<CtrlEnd><F1>", {"leave 0"}},
};

// The grid rows check where a grid differs from a form: it takes no minus, runs no hook and
// ignores Esc. In MinusRefusedInAWholeNumberRow "-4-.2" leaves "42", which moves the cursor from
// column 8 to 10. In FullRowRingsTheBell six digits bring it to column 14 and the seventh rings
// the bell.
INSTANTIATE_TEST_SUITE_P(Grid, KeyTable, ::testing::ValuesIn(grid_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes empty text fields with the prompts " F1", " F2" and so on. From F10 the prompt is one
// character longer, which moves the value from column 7 to column 8.
std::vector<std::string> numbered_fields(int count) {
    std::vector<std::string> fields;
    for (int i = 1; i <= count; ++i) fields.push_back("T|3| F" + std::to_string(i));
    return fields;
}

// Keeps the command words in front of the fields. head is a copy, so a call can pass a braced list
// and the function can extend it.
std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A form of twelve fields shown page by page: the pages hold fields 1-10 and 11-12.
TEST(FormPages, PageDownOnTheLastPageRedrawsIt) {
    // The first PgDn shows fields 11 and 12 and "a" goes into field 11. The second finds no
    // further page, so the same one is drawn again before F1 leaves.
    auto run = drive(with({"pages", "1"}, numbered_fields(12)), "<PgDn>a<PgDn><F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    // The exit line has 22 characters: 5 for "exit ", 16 for the name and 1 for the newline.
    EXPECT_EQ(run.stdout_text.substr(0, 22), "exit changes_complete\n");
    EXPECT_NE(run.stdout_text.find("field 11 [A]\n"), std::string::npos);
    const Snapshot& s = run.trace.last();
    EXPECT_EQ(s.text(1, 4, 10), " F11  <A  ");
    EXPECT_EQ(s.text(1, 6, 11), " F12  <   >");
    // F3 stood in this row on the first page; a short page has to clear the rows it does not use.
    EXPECT_EQ(s.text(1, 8, 10), std::string(10, ' '));
    // Shown afresh: the cursor is back at the start of the page and the
    // letter typed in the edit colour is drawn in the data screen colour.
    EXPECT_EQ(s.cursor_x, 8);
    EXPECT_EQ(s.cursor_y, 4);
    EXPECT_EQ(s.attribute(8, 4), data_screen);
}

TEST(FormPages, PageUpOnTheFirstPageRedrawsIt) {
    // Down puts the "a" into field 2, so the cursor has to come back from row 6 to row 4 when PgUp
    // redraws the page.
    auto run = drive(with({"pages", "1"}, numbered_fields(12)), "<Down>a<PgUp><F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_NE(run.stdout_text.find("field 2 [A]\n"), std::string::npos);
    const Snapshot& s = run.trace.last();
    EXPECT_EQ(s.text(1, 4, 7), " F1  < ");
    EXPECT_EQ(s.text(1, 22, 8), " F10  < ");
    EXPECT_EQ(s.cursor_x, 7);
    EXPECT_EQ(s.cursor_y, 4);
    EXPECT_EQ(s.attribute(7, 6), data_screen);
}

TEST(FormPages, PagesBackAndForthAndLeavesOnEsc) {
    // A page opens at its first field from either direction: "b" lands in field 11 and "a" in
    // field 1, while "c" needs a Down to reach field 12.
    auto run = drive(with({"pages", "1"}, numbered_fields(12)), "<PgDn>b<PgUp>a<PgDn><Down>c<Esc>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    auto expected = lines({"exit escape", "field 1 [A]", "field 2 []", "field 3 []", "field 4 []", "field 5 []",
                           "field 6 []", "field 7 []", "field 8 []", "field 9 []", "field 10 []", "field 11 [B]",
                           "field 12 [C]"});
    EXPECT_EQ(run.stdout_text, expected);
}

TEST(FormPages, AFirstPageFromField2HoldsNineFields) {
    // Pages break at fixed field numbers, not ten fields after the start. From field 2 the first
    // page ends with F10 on row 20, and PgDn goes on to F11; a page of ten would have put F11 on
    // row 22.
    auto run = drive(with({"pages", "2"}, numbered_fields(12)), "<PgDn><F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    const Snapshot& first = run.trace.snapshots.at(0);
    EXPECT_EQ(first.text(1, 4, 4), " F2 ");
    EXPECT_EQ(first.text(1, 20, 4), " F10");
    EXPECT_EQ(first.text(1, 22, 4), "    ");
    const Snapshot& second = run.trace.last();
    EXPECT_EQ(second.text(1, 4, 4), " F11");
    EXPECT_EQ(second.text(1, 6, 4), " F12");
}

TEST(FormPages, ErrorBoxOnEveryPageOfARejectedForm) {
    // The option comes before the command word. These fields carry no mark, so in a form the
    // option alone brings the box, with one beep for each of the two pages shown.
    auto run = drive(with({"--error=1", "pages", "1"}, numbered_fields(12)), "<PgDn><F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_EQ(run.trace.count_events(short_beep), 2);
    EXPECT_EQ(run.trace.last().text(32, 23, 16), "DATA INPUT ERROR");
}

// Ten fields with the error box: the tenth is partly under it.
TEST(FormLayout, FieldsErrorBoxAndKeyHelp) {
    std::vector<std::string> args{"--error=1", "--title=CUSTOMER", "page", "1", "11"};
    // Only field 3 gets the mark as its last part. The outer brackets are needed because + binds
    // tighter than == and ?:.
    for (int i = 1; i <= 9; ++i) args.push_back("T|5| F" + std::to_string(i) + "|V" + std::to_string(i) + (i == 3 ? "|1" : ""));
    // The prompt has 12 characters, so the 25 places of the value run from column 16 to 40, and
    // the box, which starts in column 29, covers the last twelve of them.
    args.push_back("T|25| Tenth Field|ABCDEFGHIJKLMNOPQRSTUVWXY");
    auto run = drive(args, "a<F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    ASSERT_GE(run.trace.snapshots.size(), 2u);
    const Snapshot& s = run.trace.snapshots[0];  // before the first key

    EXPECT_TRUE(s.row(1).find("CUSTOMER") != std::string::npos);
    EXPECT_EQ(s.attribute(1, 1), input_text);
    EXPECT_EQ(s.attribute(80, 1), input_text);
    EXPECT_EQ(s.text(1, 2, 80), std::string(80, ' '));
    EXPECT_EQ(s.attribute(1, 2), main_text);

    for (int k = 0; k < 9; ++k) {
        const int row = 4 + 2 * k;
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(s.text(1, row, 13), " F" + n + "  <V" + n + "   > ") << "row " << row;
        // A mark changes the colour of the prompt and of the two blanks after it, columns 1 to 5;
        // the value keeps its own colour.
        const int prompt = k == 2 ? input_text : main_text;
        for (int x = 1; x <= 5; ++x) EXPECT_EQ(s.attribute(x, row), prompt) << x << "," << row;
        // The angle brackets belong to the value's area: "<" in column 6, five places, and ">" in
        // column 12.
        for (int x = 6; x <= 12; ++x) EXPECT_EQ(s.attribute(x, row), data_screen) << x << "," << row;
        EXPECT_EQ(s.attribute(13, row), main_text);
        EXPECT_EQ(s.text(1, row + 1, 80), std::string(80, ' '));
    }
    // The tenth field on row 22, its value from column 16, hidden from column 29.
    EXPECT_EQ(s.text(1, 22, 28), " Tenth Field  <ABCDEFGHIJKLM");
    EXPECT_EQ(s.attribute(28, 22), data_screen);

    // The length asked for is in columns, not bytes: a frame character is one column but takes
    // several bytes in UTF-8.
    EXPECT_EQ(s.text(29, 22, 22), "╔════════════════════╗");
    EXPECT_EQ(s.text(29, 23, 22), "║  DATA INPUT ERROR  ║");
    EXPECT_EQ(s.text(29, 24, 22), "╚════════════════════╝");
    // The covered value has its ">" in column 41, so nothing of it may show to the right of the
    // box, which ends in column 50.
    EXPECT_EQ(s.text(51, 22, 5), "     ");
    for (int x = 29; x <= 50; ++x) {
        EXPECT_EQ(s.attribute(x, 22), warning_box) << x;
        EXPECT_EQ(s.attribute(x, 24), warning_box) << x;
    }
    EXPECT_EQ(s.attribute(29, 23), warning_box);
    EXPECT_EQ(s.attribute(31, 23), warning_box);
    // The 16 characters of the message fill columns 32 to 47 in their own colour, while the blanks
    // on both sides keep the colour of the box.
    for (int x = 32; x < 48; ++x) EXPECT_EQ(s.attribute(x, 23), input_text) << x;
    EXPECT_EQ(s.attribute(48, 23), warning_box);
    EXPECT_EQ(s.attribute(51, 22), main_text);
    EXPECT_EQ(s.attribute(28, 23), main_text);
    EXPECT_EQ(run.trace.count_events(short_beep), 1);

    // The wording follows the engine's constant, but the attribute checks fix the bar to columns
    // 10 to 68, which is 59 columns. A help text of another length may need them changed.
    const std::string help(qk::entry::form_key_help);
    EXPECT_EQ(s.text(10, 25, static_cast<int>(help.size())), help);
    EXPECT_EQ(s.attribute(9, 25), main_text);
    EXPECT_EQ(s.attribute(10, 25), input_text);
    EXPECT_EQ(s.attribute(68, 25), input_text);
    EXPECT_EQ(s.attribute(69, 25), main_text);

    // The cursor starts on the first field's value; typing shows in the edit colour.
    EXPECT_EQ(s.cursor_x, 7);
    EXPECT_EQ(s.cursor_y, 4);
    const Snapshot& after = run.trace.last();
    EXPECT_EQ(after.text(6, 4, 7), "<A1   >");
    EXPECT_EQ(after.attribute(7, 4), data_edit);
    EXPECT_EQ(after.attribute(8, 4), data_screen);
}

TEST(FormLayout, NoBoxAndNoBeepWithoutAnError) {
    std::vector<std::string> args{"page", "1", "11"};
    for (int i = 1; i <= 10; ++i) args.push_back("T|25| Field " + std::to_string(i) + "|1");
    auto run = drive(args, "<F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    const Snapshot& s = run.trace.snapshots[0];
    // Prompt 9, blanks 2, "<" 1, the digit 1, the unused width 24, ">" 1 and one blank after it
    // make 39 columns. They reach past column 29, where the box would have covered them.
    EXPECT_EQ(s.text(1, 22, 39), " Field 10  <1" + std::string(24, ' ') + "> ");
    EXPECT_EQ(s.text(1, 23, 80), std::string(80, ' '));
    EXPECT_EQ(s.text(1, 24, 80), std::string(80, ' '));
    EXPECT_EQ(run.trace.count_events("BEEP"), 0);
}

TEST(GridLayout, TitleHeadingRowsErrorBoxAndKeyHelp) {
    // No --error option is given here: in a grid the mark on the second row is enough to bring the
    // box and its beep.
    auto run = drive({"grid", "1001", "D|6|   1 ITEM-A         |10", "D|6|   2 ITEM-B         |5|1"}, "<F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    const Snapshot& s = run.trace.snapshots[0];

    // "  S/O # 1001 SHIPPING ENTRY  " and its line end are 31 characters: column 24.
    EXPECT_EQ(s.text(1, 1, 80), std::string(23, ' ') + "  S/O # 1001 SHIPPING ENTRY  " + std::string(28, ' '));
    // The colour covers the 29 columns of the title itself, 24 to 52. The line end counts when the
    // title is centred but colours nothing.
    EXPECT_EQ(s.attribute(23, 1), main_text);
    EXPECT_EQ(s.attribute(24, 1), input_text);
    EXPECT_EQ(s.attribute(52, 1), input_text);
    EXPECT_EQ(s.attribute(53, 1), main_text);
    // "QtyShp" stands in columns 22 to 27, right over the six places of the values, so the heading
    // and the 20-character row prompts depend on each other's width.
    EXPECT_EQ(s.text(1, 2, 29), " L/N Item Number     QtyShp  ");
    EXPECT_EQ(s.attribute(1, 2), input_text);
    EXPECT_EQ(s.attribute(28, 2), input_text);
    EXPECT_EQ(s.attribute(29, 2), main_text);

    EXPECT_EQ(s.text(1, 4, 29), "   1 ITEM-A         <10    > ");
    EXPECT_EQ(s.text(1, 6, 29), "   2 ITEM-B         <5     > ");
    EXPECT_EQ(s.attribute(1, 4), main_text);
    EXPECT_EQ(s.attribute(20, 4), main_text);
    EXPECT_EQ(s.attribute(21, 4), data_screen);
    EXPECT_EQ(s.attribute(28, 4), data_screen);
    EXPECT_EQ(s.attribute(1, 6), input_text);
    EXPECT_EQ(s.attribute(20, 6), input_text);
    EXPECT_EQ(s.attribute(21, 6), data_screen);

    EXPECT_EQ(s.text(29, 22, 22), "╔════════════════════╗");
    EXPECT_EQ(s.text(29, 23, 22), "║  DATA INPUT ERROR  ║");
    EXPECT_EQ(s.attribute(29, 22), warning_box);
    EXPECT_EQ(s.attribute(32, 23), input_text);
    EXPECT_EQ(run.trace.count_events(short_beep), 1);

    const std::string help(qk::entry::grid_key_help);
    EXPECT_EQ(s.text(13, 25, static_cast<int>(help.size())), help);
    EXPECT_EQ(s.attribute(12, 25), main_text);
    EXPECT_EQ(s.attribute(13, 25), input_text);

    // A grid puts no blanks between prompt and bracket: 20 characters of prompt, "<" in column 21,
    // and the value from column 22.
    EXPECT_EQ(s.cursor_x, 22);
    EXPECT_EQ(s.cursor_y, 4);
}

TEST(GridLayout, NoBoxWithoutAMarkedRow) {
    auto run = drive({"grid", "7", "D|6|   1 ITEM-A         |10"}, "<F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_EQ(run.trace.snapshots[0].text(29, 22, 22), std::string(22, ' '));
    EXPECT_EQ(run.trace.count_events("BEEP"), 0);
}

TEST(GridPages, TenRowsAPageAndPageDownOnTheLastRedraws) {
    std::vector<std::string> args{"grid", "55"};
    for (int i = 1; i <= 12; ++i) {
        char prompt[32];
        std::snprintf(prompt, sizeof prompt, " %3d R%d", i, i);
        args.push_back(std::string("D|6|") + prompt + "|1");
    }
    // A snapshot is taken before each key, so these nine keys give indexes 0 to 8. The "7" goes
    // into row 10 and, after the redraw and Down, the "8" into row 11. PgUp shows the first page,
    // where "9" goes into row 0, and the last PgUp draws that page again.
    auto run = drive(args, "<PgDn>7<PgDn><Down>8<PgUp>9<PgUp><F1>");
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    std::vector<std::string> out{"grid done", "field 0 [9]"};
    for (int i = 1; i <= 9; ++i) out.push_back("field " + std::to_string(i) + " [1]");
    out.push_back("field 10 [7]");
    out.push_back("field 11 [8]");
    EXPECT_EQ(run.stdout_text, lines(out));

    // Before the second key: the second page with rows 10 and 11 only.
    const Snapshot& second = run.trace.snapshots.at(1);
    EXPECT_EQ(second.text(1, 4, 16), "  11 R11<1     >");
    EXPECT_EQ(second.text(1, 6, 16), "  12 R12<1     >");
    EXPECT_EQ(second.text(1, 8, 16), std::string(16, ' '));
    EXPECT_TRUE(second.contains("  S/O # 55 SHIPPING ENTRY  "));
    // After PgDn on the last page: the same page again, the cursor at its top.
    const Snapshot& again = run.trace.snapshots.at(3);
    EXPECT_EQ(again.text(1, 4, 16), "  11 R11<7     >");
    EXPECT_EQ(again.cursor_x, 10);
    EXPECT_EQ(again.cursor_y, 4);
    EXPECT_EQ(again.attribute(10, 4), data_screen);
    // PgUp then shows the first page from row 0.
    const Snapshot& first = run.trace.snapshots.at(8);
    EXPECT_EQ(first.text(1, 4, 16), "   1 R1<9     > ");
    EXPECT_EQ(first.text(1, 22, 16), "  10 R10<1     >");
}

TEST(Grid, AShortageOfMemoryShowsTheReportUnderItsPurposeAndLeaves) {
    qk::test::RunOptions options;
    // A grid row takes 54 bytes, so the two rows need 108, just more than the 100 allowed here.
    // The report has to name that 108.
    options.env["QK_MEMORY"] = "100";
    auto run = drive({"grid", "1001", "D|6|   1 A|1", "D|6|   2 B|2"}, "x", options);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    // "leave 0" stands alone, without "grid done" or field lines, because the editing never
    // finished normally.
    EXPECT_EQ(run.stdout_text, "leave 0\n");
    const Snapshot* report = run.trace.first_with("Not enough memory for \"SHIPPING ENTRY\" array, cannot continue.");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->contains(" Memory required is     108"));
}

}  // namespace
