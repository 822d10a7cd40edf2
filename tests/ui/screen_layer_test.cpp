/*
 * Checks the text-screen layer: title line, framed boxes, messages, colour tables, cursor shapes,
 * pauses and exits. The in-process tests build a UiRig with its keys queued beforehand, call into
 * the layer with its Display, and read back cells, attributes and cursor. A call that wants more
 * keys than were queued would end the test program, so an empty or one-key script also limits how
 * many pauses may happen. What shows only while a call waits is read from snapshots of the
 * uidriver program. row_text takes the row first, whereas code_at, attribute_at and the snapshots'
 * text and attribute take the column first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/leave.h"
#include "tests/support/case_name.h"
#include "tests/ui/ui_rig.h"
#include "ui/screen_layer.h"

namespace {

using qk::test::UiRig;
using namespace qk::ui;

// n must not be negative: the cast would turn -1 into a huge length and the string constructor
// would throw.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A title row is 5 blanks, 10 date columns, d blanks, the title, e blanks, the company and f
// blanks. The table's numbers fit d = (48 - title length) / 2, truncated; with r columns then left
// over, e = r / 2 + 1 and f = r - e. For a title of 19 and a company of 9 characters, d = 29 / 2 =
// 14, r = 80 - 15 - 14 - 19 - 9 = 23, e = 12 and f = 11.
struct TitleCase {
    std::string title;
    std::string company;
    std::string line;  // the 80 characters expected
};

class TitleLine : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleLine, FillsRowOneWithEightyCharactersAndUnderlinesOnThePrinter) {
    const TitleCase& c = GetParam();
    ASSERT_EQ(c.line.size(), 80u) << "the table itself";
    UiRig rig;
    rig.d().clock.set_today({2026, 12, 22});
    rig.d().company_name = c.company;
    rig.screen().put_text("old text");
    title_line(rig.d(), false, c.title);
    EXPECT_EQ(rig.screen().row_text(1), c.line);
    EXPECT_EQ(rig.screen().row_text(2), sp(80)) << "nothing spills onto row 2";
    // Filling column 80 wraps the cursor, so the next output starts directly below the title.
    EXPECT_EQ(rig.screen().cursor_x(), 1);
    EXPECT_EQ(rig.screen().cursor_y(), 2);
    EXPECT_EQ(rig.screen().attribute_at(1, 1), 0x70);  // input text
    EXPECT_EQ(rig.screen().attribute_at(1, 3), 0x1E);  // cleared in main text
    EXPECT_EQ(rig.screen().attribute(), 0x70);

    // The printer gets a carriage return without a line feed, so the 79 underscores land on the
    // same print row as the text. printed() ends the print job, so it is called after the last
    // output.
    title_line(rig.d(), true, c.title);
    EXPECT_EQ(rig.printed(), c.line + "\r" + std::string(79, '_'));
}

// Two blanks and eight characters make ten columns, the width MM/DD/YYYY takes in the manual
// viewer, so the gap sums hold for both.
const std::string date = "  12/22/26";

// A negative d is printed as that many blanks instead of pulling the title left, and whatever
// passes column 80 is cut. With 50 characters, d = -1 costs one column where the sum gained one,
// so only 3 of the f = 5 blanks remain. With 60, six blanks are printed and the last T is lost: 15
// + 6 + 59 = 80.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleLine,
    ::testing::Values(
        // d = 24, e = 19, f = 18
        TitleCase{"", "ACME", sp(5) + date + sp(24) + sp(19) + "ACME" + sp(18)},
        // d = 14, e = 12, f = 11
        TitleCase{"SALES ORDER INQUIRY", "ACME CORP", sp(5) + date + sp(14) + "SALES ORDER INQUIRY" + sp(12) +
                                                          "ACME CORP" + sp(11)},
        // 47 characters with the longest company name: d = 0, e = 1, f = 0
        TitleCase{std::string(47, 'T'), std::string(17, 'C'),
                  sp(5) + date + std::string(47, 'T') + " " + std::string(17, 'C')},
        // 48: d = 0, e = 1, f = -1 (one column more than fits)
        TitleCase{std::string(48, 'T'), std::string(17, 'C'),
                  sp(5) + date + std::string(48, 'T') + " " + std::string(16, 'C')},
        // 50: d = -1 gives one column, e = 7, f = 5
        TitleCase{std::string(50, 'T'), "ACME", sp(5) + date + " " + std::string(50, 'T') + sp(7) + "ACME" + sp(3)},
        // 60 and no company: d = -6, e = 6, f = 5
        TitleCase{std::string(60, 'T'), "", sp(5) + date + sp(6) + std::string(59, 'T')}),
    [](const auto& info) {
        // Test names must be unique within the suite and may hold only letters, digits and
        // underscores, so the two lengths stand in for the texts. A new case needs a pair of
        // lengths not yet in the table.
        return "title_" + std::to_string(info.param.title.size()) + "_company_" +
               std::to_string(info.param.company.size());
    });

// A plain TEST can share the fixture's name because the parameterised cases are registered under
// Titles/TitleLine.
TEST(TitleLine, ManualViewerUsesTheFourDigitYearAndTheFixedName) {
    UiRig rig("", Flavor::manual_viewer);
    rig.d().clock.set_today({2026, 3, 4});
    rig.d().company_name = "IGNORED";
    title_line(rig.d(), false, "O R V A");
    // t = 7, c = 15: d = 20, e = 12, f = 11
    EXPECT_EQ(rig.screen().row_text(1), sp(5) + "03/04/2026" + sp(20) + "O R V A" + sp(12) + "CORP. NAME HERE" + sp(11));
    EXPECT_EQ(rig.screen().attribute(), 0x1E) << "main text stays current";
}

TEST(DrawBox, CentresFramesAndPlacesTheCursorOnTheFirstTextColumn) {
    UiRig rig;
    set_text_color(rig.d(), 0x70);
    // Zero asks for centring. On return x is the first text column, 3 past the frame's left edge,
    // while y is still the top frame row; the cursor goes one row lower, to the first text row.
    int x = 0, y = 0;
    // The frame adds 6 columns and 2 rows to the text area, so it covers columns 32 to 47 and rows
    // 11 to 14.
    draw_box(rig.d(), 10, 2, "AB", x, y);
    // (74 - 10) / 2 = 32, (25 - 2) / 2 = 11; inner width 14
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 11);
    EXPECT_EQ(rig.screen().cursor_x(), 35);
    EXPECT_EQ(rig.screen().cursor_y(), 12);
    // The literal is split after \xB5 because A and B are hex digits and would otherwise be read
    // as part of the escape. Five bars, a tee, two letters, a tee and five bars fill the inner
    // width of 14.
    const std::string top = "\xC9" + std::string(5, '\xCD') + "\xB5" "AB" "\xC6" + std::string(5, '\xCD') + "\xBB";
    EXPECT_EQ(rig.screen().row_text(11, 32, 16), top);
    const std::string side = "\xBA" + sp(14) + "\xBA";
    EXPECT_EQ(rig.screen().row_text(12, 32, 16), side);
    EXPECT_EQ(rig.screen().row_text(13, 32, 16), side);
    EXPECT_EQ(rig.screen().row_text(14, 32, 16), "\xC8" + std::string(14, '\xCD') + "\xBC");
    EXPECT_EQ(rig.screen().code_at(31, 11), ' ');
    EXPECT_EQ(rig.screen().code_at(48, 11), ' ');
    EXPECT_EQ(rig.screen().attribute_at(39, 11), 0x7B) << "title: box-title foreground on the frame's background";
    EXPECT_EQ(rig.screen().attribute_at(40, 11), 0x7B);
    EXPECT_EQ(rig.screen().attribute_at(38, 11), 0x70);
    EXPECT_EQ(rig.screen().attribute_at(41, 11), 0x70);
    EXPECT_EQ(rig.screen().attribute(), 0x70);
}

// Coordinates other than zero are taken as the frame's corner, and x still comes back 3 further
// right. With no title the top edge has no tees: 3 + 4 = 7 bars between the corners.
TEST(DrawBox, GivenCornerAndUntitledFrame) {
    UiRig rig;
    int x = 5, y = 3;
    draw_box(rig.d(), 3, 1, "", x, y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(rig.screen().row_text(3, 5, 9), "\xC9" + std::string(7, '\xCD') + "\xBB");
    EXPECT_EQ(rig.screen().row_text(5, 5, 9), "\xC8" + std::string(7, '\xCD') + "\xBC");
}

TEST(DrawBox, OtherProgramsCentreOnSeventySix) {
    for (Flavor f : {Flavor::colour_program, Flavor::manual_viewer}) {
        UiRig rig("", f);
        // Each coordinate is centred on its own: x = 0 becomes (76 - 10) / 2 = 33, while the given
        // y = 4 is kept.
        int x = 0, y = 4;
        draw_box(rig.d(), 10, 1, "", x, y);
        EXPECT_EQ(x, 33 + 3);
        EXPECT_EQ(rig.screen().code_at(33, 4), 0xC9);
    }
}

TEST(MessageBox, ShowMessageReplacesAnEmptyTextAndWaitsOnRequest) {
    // The single key is for the second call. If the first call waited as well, it would use up the
    // key and leave the second with an empty pipe.
    UiRig rig("x");
    show_message(rig.d(), false, "LIST", "");
    EXPECT_NE(rig.screen().row_text(1).find("LIST"), std::string::npos);
    // "NO RECORDS FOUND": 16 wide, box at (74 - 16) / 2 = 29, row 12
    EXPECT_EQ(rig.screen().row_text(13, 32, 16), "NO RECORDS FOUND");
    EXPECT_EQ(rig.screen().code_at(29, 12), 0xC9);
    EXPECT_EQ(rig.screen().attribute_at(32, 13), 0x70);

    show_message(rig.d(), true, "", "Free memory is 100");
    // The pause cleared the screen afterwards.
    EXPECT_EQ(rig.screen().row_text(13), sp(80));
}

TEST(ColorMap, MonochromeDisplayTranslatesEveryAttribute) {
    UiRig rig("", Flavor::module, false);
    const auto& map = rig.d().color_map;
    // In these cases any background other than black becomes 7 with foreground 0, except that
    // foreground 7 stays 7. On black, a bright foreground becomes F, a dim one 7, and 0 stays 0.
    // The top bit is carried over: 0x9E is 0x80 + 0x1E, and 0x1E gives 0x70, so the result is
    // 0xF0.
    const std::pair<int, int> cases[] = {
        {0x1E, 0x70}, {0x17, 0x77}, {0x07, 0x07}, {0x0F, 0x0F}, {0x09, 0x0F}, {0x01, 0x07}, {0x00, 0x00},
        {0x10, 0x70}, {0x4F, 0x70}, {0x47, 0x77}, {0x70, 0x70}, {0x7C, 0x70}, {0x9E, 0xF0}, {0x97, 0xF7},
        {0x8F, 0x8F}, {0x80, 0x80},
    };
    for (auto [from, to] : cases) EXPECT_EQ(map[from], to) << std::hex << from;
    set_text_color(rig.d(), 0x1E);
    EXPECT_EQ(rig.screen().attribute(), 0x70);

    UiRig colour;
    for (int a = 0; a < 256; ++a) ASSERT_EQ(colour.d().color_map[a], a);
}

TEST(ColorFile, ReadsSlotLinesAndKeepsWhatItCannotRead) {
    // The first line of a colour file is a count; each slot line after it holds a text colour and
    // a box colour in decimal. Slots that are not read keep their defaults.
    struct Case {
        const char* text;
        std::array<int, 3> text0_1_2;  // text_colors 0..2 afterwards
        int box1;
        // Tells whether the file could be opened, not whether its contents were usable: an empty
        // file still gives true.
        bool opened;
    };
    // A bad number rejects its whole line: in "40 300" the 40 is fine, yet text slot 1 keeps 0x70.
    // Reading stops there, so slots set by earlier lines stay changed.
    const Case cases[] = {
        {"10\n30 112\n40 113\n", {30, 40, 0x07}, 113, true},
        {"10\r\n30 112\r\n40 113\r\n50 114\r\n", {30, 40, 50}, 113, true},
        {"2\n30 112\n40 113\n50 114\n", {30, 40, 0x07}, 113, true},   // only the slots it lists
        {"10\n30 112\njunk\n50 114\n", {30, 0x70, 0x07}, 0x70, true},  // a junk line ends it
        {"10\n30 112\n40 300\n", {30, 0x70, 0x07}, 0x70, true},        // not an attribute
        {"ten\n30 112\n", {0x1E, 0x70, 0x07}, 0x70, true},
        {"2000000\n30 112\n", {30, 0x70, 0x07}, 0x70, true},        // a huge count: still at most ten
        {"", {0x1E, 0x70, 0x07}, 0x70, true},
    };
    for (const auto& c : cases) {
        UiRig rig;
        qk::test::write_file(rig.dir() / "QKMKT.CLR", c.text);
        EXPECT_EQ(load_color_file(rig.d(), rig.dir() / "QKMKT.CLR"), c.opened);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.d().colors.text_colors[i], c.text0_1_2[i]) << c.text;
        EXPECT_EQ(rig.d().colors.box_colors[1], c.box1) << c.text;
        // No case has a line for the tenth slot, so it must still hold its default.
        EXPECT_EQ(rig.d().colors.text_colors[9], 0x0B);
    }
}

TEST(ColorFile, ElevenSlotLinesFillTenSlotsAndTheNameIsMatchedWithoutCase) {
    UiRig rig;
    std::string text = "11\n";
    // Slot i gets text colour i + 1 and box colour 100 + i. The eleventh line, "11 110", has no
    // slot to go to.
    for (int i = 0; i < 11; ++i) text += std::to_string(i + 1) + " " + std::to_string(100 + i) + "\n";
    qk::test::write_file(rig.dir() / "qkmkt.clr", text);
    EXPECT_TRUE(load_color_file(rig.d(), rig.dir() / "QKMKT.CLR"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rig.d().colors.text_colors[i], i + 1);
        EXPECT_EQ(rig.d().colors.box_colors[i], 100 + i);
    }
}

TEST(ColorFile, MissingFileKeepsTheColoursAlreadyLoaded) {
    UiRig rig;
    rig.d().colors.text_colors[0] = 0x4F;
    EXPECT_FALSE(load_color_file(rig.d(), rig.dir() / "NONE.CLR"));
    EXPECT_EQ(rig.d().colors.text_colors[0], 0x4F);
    // Compares the whole set, so a failed load that reset or altered another slot would show up
    // too.
    EXPECT_EQ(rig.d().colors, [] {
        ColorSet c;
        c.text_colors[0] = 0x4F;
        return c;
    }());
}

TEST(Cursor, ShapeThreeIsTheShapeInEffectBeforeTheLastChange) {
    UiRig rig;
    set_cursor(rig.d(), cursor_large);
    set_cursor(rig.d(), cursor_hidden);
    EXPECT_EQ(rig.screen().cursor_shape(), qk::Screen::CursorShape::hidden);
    set_cursor(rig.d(), cursor_saved);
    EXPECT_EQ(rig.screen().cursor_shape(), qk::Screen::CursorShape::large);
    // If shape 3 saved as well, the first restore would have stored hidden, and this second one
    // would bring that back instead of large.
    set_cursor(rig.d(), cursor_saved);  // shape 3 does not save
    EXPECT_EQ(rig.screen().cursor_shape(), qk::Screen::CursorShape::large);
}

// The module's report needs the queued key to get past its pause.
TEST(Cursor, ShapeAboveThreeIsReportedInTheModuleOnly) {
    UiRig rig("x");
    set_cursor(rig.d(), 4);
    EXPECT_NE(rig.screen().row_text(2).find("Cursor size > 3, argument for \"CURSOR ()\""), std::string::npos);
    UiRig colour("", Flavor::colour_program);
    set_cursor(colour.d(), 4);  // no key is read: the pipe is empty
    EXPECT_EQ(colour.screen().row_text(2), sp(80));
}

TEST(CenterText, UsesIntegerDivisionOfTheFreeColumns) {
    UiRig rig;
    center_text(rig.d(), "ABC", 7);  // (80 - 3) / 2 = 38
    EXPECT_EQ(rig.screen().row_text(7, 38, 3), "ABC");
    EXPECT_EQ(rig.screen().code_at(37, 7), ' ');
}

TEST(TodayText, MonthDayAndTwoDigitYear) {
    UiRig rig;
    rig.d().clock.set_today({2005, 1, 9});
    EXPECT_EQ(today_text(rig.d()), "01/09/05");
    rig.d().clock.set_today({1999, 12, 31});
    EXPECT_EQ(today_text(rig.d()), "12/31/99");
}

// These pauses run in the module flavour, which leaves the normal cursor behind; the colour
// program restores the earlier shape instead.
TEST(PressAnyKey, EscReturnsOneAndEveryPauseClearsTheScreen) {
    const std::pair<const char*, int> cases[] = {{"<Esc>", 1}, {"x", 0}, {"<Enter>", 0}, {"<F1>", 0}};
    for (auto [keys, expected] : cases) {
        UiRig rig(keys);
        rig.screen().put_text("LISTING");
        EXPECT_EQ(press_any_key(rig.d(), true), expected) << keys;
        EXPECT_EQ(rig.screen().row_text(1), sp(80));
        EXPECT_EQ(rig.screen().row_text(25), sp(80));
        EXPECT_EQ(rig.screen().attribute_at(1, 1), 0x1E);
        EXPECT_EQ(rig.screen().cursor_shape(), qk::Screen::CursorShape::normal);
    }
}

TEST(PressAnyKey, CtrlEndLeavesWithTheProgramsExitCode) {
    const std::pair<Flavor, int> cases[] = {
        {Flavor::module, 0}, {Flavor::colour_program, 1}, {Flavor::manual_viewer, 0}};
    for (auto [flavor, code] : cases) {
        UiRig rig("<CtrlEnd>", flavor);
        rig.screen().put_text("PAGE");
        try {
            press_any_key(rig.d(), false);
            // Returning at all is the failure here, since Ctrl-End has to leave by exception.
            ADD_FAILURE() << "no LeaveModule";
        } catch (const qk::LeaveModule& leave) {
            EXPECT_EQ(leave.exit_code, code);
        }
        // Only the manual viewer clears the screen on its way out.
        EXPECT_EQ(rig.screen().row_text(1, 1, 4) == "PAGE", flavor != Flavor::manual_viewer);
    }
}

TEST(PressAnyKey, ColourProgramRestoresTheCursorShapeOfBeforeThePause) {
    UiRig rig("x", Flavor::colour_program);
    set_cursor(rig.d(), cursor_large);
    press_any_key(rig.d(), false);
    EXPECT_EQ(rig.screen().cursor_shape(), qk::Screen::CursorShape::large);
}

// press_any_key clears the screen before it returns, so the prompt itself can be seen only in a
// snapshot taken during the wait.
TEST(PressAnyKey, LineIsCentredOnTheLastRow) {
    auto run = qk::test::run_script(qk::test::uidriver(), {"press", "esc"}, "<Esc>");
    ASSERT_EQ(run.exit_code, 0);
    const auto& pause = run.trace.snapshots.front();
    // 54 characters: column (80 - 54) / 2 = 13
    EXPECT_EQ(pause.text(13, 25, 54), "  PRESS ANY KEY TO CONTINUE *** PRESS \"ESC\" FOR MENU  ");
    EXPECT_EQ(pause.attribute(13, 25), 0x70);
    EXPECT_EQ(pause.shape, 0);
    EXPECT_TRUE(run.trace.last().contains("RESULT 1"));

    auto plain = qk::test::run_script(qk::test::uidriver(), {"--manual", "press"}, "a");
    // Without the Esc part the prompt has 29 characters, so it starts at (80 - 29) / 2 = 25.
    EXPECT_EQ(plain.trace.snapshots.front().text(25, 25, 29), "  PRESS ANY KEY TO CONTINUE  ");
    EXPECT_TRUE(plain.trace.last().contains("RESULT 0"));
}

// The missing RESULT shows that the input call never returned: CD and Enter, queued after Ctrl-C,
// do not complete the field.
TEST(BreakHandler, CtrlCWritesTheAbortMessageAndEndsTheProgram) {
    auto run = qk::test::run_script(qk::test::uidriver(), {"input", "", "5"}, "AB<CtrlC>CD<Enter>");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.trace.events.back(), "END 1");
    EXPECT_TRUE(run.trace.last().contains(" CTRL 'C' pressed.  Program aborted "));
    EXPECT_FALSE(run.trace.last().contains("RESULT"));
    EXPECT_EQ(run.stdout_text, "\n\n\n\n CTRL 'C' pressed.  Program aborted \n\n");
}

TEST(FileOpenFailed, PlainMessageOrTheProgramsOwnPath) {
    UiRig rig("x");
    try {
        file_open_failed(rig.d(), "QKCAL.DAT");
        ADD_FAILURE() << "returned";
    } catch (const qk::LeaveModule& leave) {
        EXPECT_EQ(leave.exit_code, 0);
    }
    UiRig hooked;
    std::string seen;
    // A hook replaces the plain message, and its exception must reach the caller unchanged in
    // type. This rig has no keys queued, so a pause on this path would end the test program.
    hooked.d().open_failed = [&](const std::string& path) {
        seen = path;
        throw qk::LeaveModule{7};
    };
    EXPECT_THROW(file_open_failed(hooked.d(), "QKCAL.DAT"), qk::LeaveModule);
    EXPECT_EQ(seen, "QKCAL.DAT");
}

}  // namespace

namespace {

TEST(ColorMap, NoColorGivesTheMonochromeScreens) {
    qk::test::RunOptions options;
    options.env["NO_COLOR"] = "1";
    auto mono = qk::test::run_script(qk::test::uidriver(), {"choice", "", " T ", "First", "Second"}, "<Enter>", options);
    const auto& m = mono.trace.snapshots.front();
    EXPECT_EQ(m.attribute(1, 1), 0x70) << "yellow on blue becomes reverse video";
    auto colour = qk::test::run_script(qk::test::uidriver(), {"choice", "", " T ", "First", "Second"}, "<Enter>");
    const auto& c = colour.trace.snapshots.front();
    EXPECT_EQ(c.attribute(1, 1), 0x1E);
    // The hot letter of the second entry: box-title foreground on input text.
    const std::string& row = c.row(13);
    std::size_t column = row.find("Second");
    ASSERT_NE(column, std::string::npos);
    int x = 0;  // the row holds multi-byte frame characters: count characters
    // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing, so a three-byte frame
    // character counts once. x is then the number of characters before the word, and its first
    // letter is in column x + 1, in the monochrome run as well.
    for (std::size_t i = 0; i < column; ++i) x += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
    EXPECT_EQ(c.attribute(x + 1, 13), 0x7B);
    EXPECT_EQ(m.attribute(x + 1, 13), 0x70);
}

}  // namespace
