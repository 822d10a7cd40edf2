/*
 * Checks reports on the printer and on the screen, and the questions and options that come before
 * printing. A report calls the line routine before each item; that routine writes page ends and
 * headers when they are due and tells the caller when to stop, and the end routine closes the last
 * page. Title, headings, item count and page number live in the display's report state, which has
 * to be filled in before the first line. The first tests call these routines directly and compare
 * the printer's bytes, while the later ones run the driver program with a key script and a file in
 * place of the printer.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/leave.h"
#include "tests/ui/ui_rig.h"
#include "ui/report.h"

namespace {

using qk::test::run_script;
using qk::test::uidriver;
using qk::test::UiRig;
using namespace qk::ui;

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Starts with a carriage return and no line feed, so the underscores are printed over the title
// line and underline it.
const std::string underline = "\r" + std::string(79, '_');
const std::string dashes(79, '-');

// The title line of "T" with the company "ACME" on 12/22/26: d = 23, e = 19, f = 18.
const std::string title_t = sp(5) + "  12/22/26" + sp(23) + "T" + sp(19) + "ACME" + sp(18);

// Moves on by one character after each match, so overlapping matches would be counted too.
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The title lines of these reports are dated 12/22/26.
class ReportRig : public UiRig {
public:
    // The base is complete before this body runs, so the clock can be set here. Without a fixed
    // date the title line would change from day to day.
    explicit ReportRig(const std::string& keys = "") : UiRig(keys) { d().clock.set_today({2026, 12, 22}); }
};

class ReportTest : public ::testing::Test {
protected:
    // Fills in what the headers need. The count also has to be right, since the "Page n of m"
    // total and the progress box are worked out from it.
    static void prepare(Display& d, int count) {
        d.report.title = "T";
        d.report.headings = "\n\r ITEM";
        d.report.count = static_cast<std::int16_t>(count);
    }
    // A whole printed report through report_line, as the report Parts run it.
    static void print(Display& d, int count, int print_lines, const char* subtitle = "") {
        prepare(d, count);
        bool aborted = false;
        for (int i = 0; i < count; ++i) {
            // Has to be called before the item's own text, because it may first have to end a page
            // and start the next. Any answer but 0 means stop, and the item is then not printed.
            if (report_line(d, true, true, i, 15, print_lines, subtitle, "")) {
                aborted = true;
                break;
            }
            out_text(d, true, "L" + std::to_string(i + 1));
        }
        // Called after an abort as well, since it also writes the footer of the page that was
        // begun.
        report_end(d, true, count, aborted, false);
    }
};

TEST_F(ReportTest, PrintedPagesByteForByte) {
    const std::string header = title_t + underline + "\n\r\n\r ITEM" + dashes + "\n\r";
    // Three items at two a page. The call for the third item writes the footer of page 1, the form
    // feed and a new header; the end routine writes the item count and the last footer, whose
    // numbers are padded to two places.
    const std::string expected = header + "L1L2" + "\n\n" + sp(35) + "Page 1 of 2" + "\f" + header + "L3" +
                                 "\r\n Number of Items  3" + "\n" + sp(35) + "Page  2 of  2\n" + "\f";
    ReportRig rig;
    print(rig.d(), 3, 2);
    EXPECT_EQ(rig.printed(), expected);

    // Development mode is expected to change nothing except that the form feeds are left out.
    ReportRig development;
    development.d().development_mode = true;
    print(development.d(), 3, 2);
    std::string without_feeds = expected;
    std::erase(without_feeds, '\f');
    EXPECT_EQ(development.printed(), without_feeds);
}

TEST_F(ReportTest, SubtitleIsCentredUnderTheTitle) {
    ReportRig rig;
    print(rig.d(), 1, 50, "SUB");
    // Compares only the beginning: title 80, underline 80, line feeds 3, blanks 38, subtitle 3,
    // dashes 79 and line end 2. The 38 is (80 - 3) / 2.
    EXPECT_EQ(rig.printed().substr(0, 80 + 80 + 3 + 38 + 3 + 79 + 2),
              title_t + underline + "\n\n\r" + sp(38) + "SUB" + dashes + "\n\r");
}

// Covers the edges of the rounding: 50 items on 50-line pages make one page and 51 make two.
// Earlier footers have single blanks and the last one padded numbers, so the texts also tell which
// routine wrote them.
TEST_F(ReportTest, PageCountIsRoundedUpAndTheLastPageReadsNOfN) {
    const struct {
        int count;
        int lines;
        std::vector<std::string> pages;
    } cases[] = {
        {120, 50, {"Page 1 of 3", "Page 2 of 3", "Page  3 of  3"}},
        {50, 50, {"Page  1 of  1"}},
        {51, 50, {"Page 1 of 2", "Page  2 of  2"}},
        {1, 50, {"Page  1 of  1"}},
    };
    for (const auto& c : cases) {
        ReportRig rig;
        print(rig.d(), c.count, c.lines);
        std::string out = rig.printed();
        EXPECT_EQ(count_of(out, "Page "), c.pages.size()) << c.count;
        std::size_t at = 0;
        for (const auto& page : c.pages) {
            // Each search starts where the previous footer was found, so the footers must also be
            // in the right order.
            at = out.find(sp(35) + page, at);
            EXPECT_NE(at, std::string::npos) << page;
        }
        EXPECT_EQ(count_of(out, "\f"), c.pages.size());
        EXPECT_EQ(count_of(out, title_t + underline), c.pages.size());
        // The last item appears exactly once, neither lost nor repeated at a page break.
        EXPECT_EQ(count_of(out, "L" + std::to_string(c.count)), 1u);
    }
}

TEST_F(ReportTest, ProgressBoxWhilePrinting) {
    ReportRig rig;
    prepare(rig.d(), 12);
    // Index 0 sets up the page and the boxes; the next call, with index 1, moves the progress on
    // to item 2 of 12.
    report_line(rig.d(), true, true, 0, 15, 50, "", "A NOTE");
    report_line(rig.d(), true, true, 1, 15, 50, "", "A NOTE");
    auto& s = rig.screen();
    EXPECT_NE(s.row_text(1).find("T"), std::string::npos);
    // "Press \"Esc\" to abort printing" (29): box at (74 - 29) / 2 = 22, row 12
    EXPECT_EQ(s.row_text(13, 25, 29), "Press \"Esc\" to abort printing");
    // progress box: width 19 at (74 - 19) / 2 = 27, rows 7-9, text from column 30
    EXPECT_EQ(s.code_at(27, 7), 0xC9);
    EXPECT_EQ(s.row_text(8, 30, 19), " Printing  2 of 12 ");
    // the note box: centred horizontally, top at row 3
    EXPECT_EQ(s.row_text(4, 37, 6), "A NOTE");  // box at (74 - 6) / 2 = 34
    EXPECT_EQ(s.code_at(34, 3), 0xC9);
    EXPECT_EQ(s.cursor_shape(), qk::Screen::CursorShape::hidden);
    // Index 12 is one past the last item, which is the call that ends the progress display.
    report_line(rig.d(), true, true, 12, 15, 50, "", "");
    EXPECT_EQ(s.cursor_shape(), qk::Screen::CursorShape::normal) << "index = count sets the normal cursor";
}

TEST_F(ReportTest, EscWaitingStopsThePrintingAndTheEndSaysSo) {
    // A first job of two pages runs to its end ('x' is no Esc); Esc is then
    // waiting when the second job starts.
    ReportRig rig("x<Esc>");
    print(rig.d(), 3, 2);
    const std::string first_job = rig.printed();
    ASSERT_NE(first_job.find("Page  2 of  2"), std::string::npos);
    // Takes the x out of the way, which makes the Esc behind it a waiting key.
    EXPECT_EQ(rig.console().read_key(), 'x');
    prepare(rig.d(), 10);
    // Stops at the very first item, before a header is written, so the second job adds only a
    // footer, the abort line and a form feed.
    EXPECT_EQ(report_line(rig.d(), true, true, 0, 15, 50, "", ""), 1);
    EXPECT_EQ(report_end(rig.d(), true, 0, true, false), 0);
    EXPECT_EQ(rig.printed(), first_job + "\n" + sp(35) + "Page  1 of  1\n" + "\n\r" + sp(26) +
                                 "P R I N T I N G   A B O R T E D\n\r" + "\f");
}

// An ordinary key in a script doesn't count as waiting until something reads it, but an Esc at the
// front does. The Esc is taken by the check and the b after it is left for the next read.
TEST(PendingEscape, TakesWaitingKeysUpToTheFirstEsc) {
    ReportRig rig("a<Esc>b");
    EXPECT_EQ(pending_escape(rig.d()), 0);  // the script holds 'a' back: no key typed ahead
    EXPECT_EQ(rig.console().read_key(), 'a');
    EXPECT_EQ(pending_escape(rig.d()), 1);
    EXPECT_EQ(rig.console().read_key(), 'b');
}

TEST_F(ReportTest, ScreenPagesPauseAndStopOnEsc) {
    // One key for each pause: with 15 lines a page, x continues at index 15 and Esc stops at index
    // 30.
    ReportRig rig("x<Esc>");
    prepare(rig.d(), 40);
    int stopped_at = -1;
    for (int i = 0; i < 40; ++i) {
        if (report_line(rig.d(), false, true, i, 15, 50, "SUBTITLE", "")) {
            stopped_at = i;
            break;
        }
        if (i == 0) {
            auto& s = rig.screen();
            EXPECT_NE(s.row_text(1).find(" T "), std::string::npos);
            EXPECT_EQ(s.row_text(3, 36, 8), "SUBTITLE");  // (80 - 8) / 2 = 36
            EXPECT_EQ(s.attribute_at(36, 3), 0x1E);
            EXPECT_EQ(s.row_text(4, 1, 6), " ITEM ");
            EXPECT_EQ(s.attribute_at(2, 4), 0x70);
            EXPECT_EQ(s.attribute(), 0x1E);
        }
    }
    EXPECT_EQ(stopped_at, 30);
    EXPECT_EQ(rig.printed(), "") << "nothing goes to the printer";
}

TEST_F(ReportTest, ScreenEndShowsTheCountAndPauses) {
    // Each call pauses for one key: Esc makes the first return 1 and x makes the second return 0.
    ReportRig rig("<Esc>x");
    EXPECT_EQ(report_end(rig.d(), false, 0, false, true), 1);
    EXPECT_EQ(report_end(rig.d(), false, 7, false, false), 0);
}

TEST_F(ReportTest, SectionHeadersPrintWithoutPages) {
    ReportRig rig;
    prepare(rig.d(), 5);
    // A stale number on purpose: the footer must read page 1 of 1, so the header at index 0 has to
    // start the numbering again.
    rig.d().report.page_number = 3;  // as a three-page report before it left it
    EXPECT_EQ(report_section_header(rig.d(), true, true, 0, 15, true, "SUB"), 0);
    // Index 3 is inside the section, so no second SUB header appears in the expected text.
    EXPECT_EQ(report_section_header(rig.d(), true, true, 3, 15, true, "SUB"), 0);
    EXPECT_EQ(report_section_header(rig.d(), true, true, 0, 15, false, "NEXT"), 0);
    // With an empty subtitle the subtitle line is left out, but the column headings are still
    // printed.
    EXPECT_EQ(report_section_header(rig.d(), true, true, 0, 15, false, ""), 0);
    report_end(rig.d(), true, 0, false, false);
    EXPECT_EQ(rig.printed(), title_t + underline + "\n\r" + "\n\rSUB" + dashes + "\n\r ITEM\n\r" + dashes +
                                 "\n\rNEXT" + dashes + "\n\r ITEM\n\r" + dashes + "\n\r ITEM\n\r" + "\n" +
                                 sp(35) + "Page  1 of  1\n\f");
    EXPECT_EQ(rig.screen().row_text(13, 25, 29), "Press \"Esc\" to abort printing");
}

// No item text is written here, so each header is followed directly by its footer. The 2 is the
// number of items on a printed page and the last 4 the indent before the subtitle.
TEST_F(ReportTest, FramedLinesPrintTheSecondSubtitle) {
    ReportRig rig;
    prepare(rig.d(), 3);
    rig.d().report.subtitle2 = "<S2>";
    for (int i = 0; i < 3; ++i) ASSERT_EQ(report_line_framed(rig.d(), true, i, 4, 2, 4, true, "SUB"), 0);
    report_end(rig.d(), true, 0, false, false);
    const std::string header = title_t + underline + "\n\r" + sp(4) + "SUB<S2>" + dashes + "\n\r ITEM" + dashes;
    EXPECT_EQ(rig.printed(),
              header + "\n\n" + sp(35) + "Page 1 of 2\f" + header + "\n" + sp(35) + "Page  2 of  2\n\f");
    EXPECT_EQ(rig.screen().row_text(8, 30, 19), " Printing  3 of  3 ");
    EXPECT_EQ(rig.screen().attribute_at(31, 8), 0x70);

    // With the flag false the subtitle is left out, even though a text for it is passed.
    ReportRig plain;
    prepare(plain.d(), 1);
    report_line_framed(plain.d(), true, 0, 4, 2, 4, false, "SUB");
    EXPECT_EQ(plain.printed(), title_t + underline + "\n\r\n\r ITEM" + dashes);
}

TEST_F(ReportTest, FramedScreenPages) {
    ReportRig rig("<Esc>");
    prepare(rig.d(), 9);
    // The second subtitle brings its own line feed and carriage return, which is what places it at
    // the start of row 4.
    rig.d().report.subtitle2 = "\n\r  SECOND";
    EXPECT_EQ(report_line_framed(rig.d(), false, 0, 4, 2, 0, true, "FIRST"), 0);
    EXPECT_EQ(rig.screen().row_text(3, 37, 5), "FIRST");
    EXPECT_EQ(rig.screen().row_text(4, 1, 8), "  SECOND");
    EXPECT_EQ(rig.screen().attribute_at(3, 4), 0x1E);
    EXPECT_EQ(report_line_framed(rig.d(), false, 1, 4, 2, 0, true, "FIRST"), 0);
    // Index 4 begins the second screen page of 4 lines, so the routine pauses there; Esc answers
    // with 1.
    EXPECT_EQ(report_line_framed(rig.d(), false, 4, 4, 2, 0, true, "FIRST"), 1);
}

// A pair is the message buffer followed by the given text. On the screen the first part has the
// current colour and the second 0x70, after which the current colour is set back.
TEST(OutText, PairAndRepeat) {
    UiRig rig;
    rig.d().message_buffer = "Total: ";
    set_text_color(rig.d(), 0x1E);
    out_text_pair(rig.d(), false, "12.50");
    EXPECT_EQ(rig.screen().row_text(1, 1, 12), "Total: 12.50");
    EXPECT_EQ(rig.screen().attribute_at(1, 1), 0x1E);
    EXPECT_EQ(rig.screen().attribute_at(8, 1), 0x70);
    EXPECT_EQ(rig.screen().attribute(), 0x1E);
    // The buffer isn't filled again: it is still there after the first call, and both parts go to
    // the printer.
    out_text_pair(rig.d(), true, "12.50");
    repeat_to_printer(rig.d(), 3, '=');
    out_text(rig.d(), true, "x");
    EXPECT_EQ(rig.printed(), "Total: 12.50===x");
}

TEST(PrinterOptions, TableHoldsTheThirteenRowsAndTheirCodes) {
    auto t = printer_option_table();
    EXPECT_STREQ(t[0].name, "Print quality      ");
    EXPECT_STREQ(t[12].name, "Elite char.        ");
    EXPECT_STREQ(t[0].labels[1], " LETTER ");
    // Names are all 19 characters wide so that the labels line up in one column. Value 0 selects
    // the first label, the state in which every row starts.
    for (const auto& row : t) {
        EXPECT_EQ(std::string(row.name).size(), 19u);
        EXPECT_EQ(row.value, 0);
    }
    EXPECT_EQ(t[9].on_codes, (std::array<std::uint8_t, 3>{0x0F, 0, 0}));
    EXPECT_EQ(t[2].on_codes, (std::array<std::uint8_t, 3>{0x1B, 0x4E, 0x03}));
}

TEST(PrinterOptions, EnterTogglesF1SendsTheCodesOfTheRowsSetEscCancels) {
    // Three runs of the options in one script. The first sets rows 2 and 4, moves up to row 3 and
    // ends with F1; the second is cancelled with Esc; the third sets row 1 and ends with F1.
    ReportRig rig("<Down><Enter><Down><Down><Enter><Up><Left><F1>" "<Esc>" "<Enter><F1>");
    EXPECT_EQ(printer_options(rig.d()), 0);
    // Each row that was set sends its three codes, zero bytes included. The length is given
    // because the string would otherwise end at the first zero.
    EXPECT_EQ(rig.printed(), std::string("\x1B\x30\x00\x1B\x2D\x01", 6));
    auto& s = rig.screen();
    EXPECT_NE(s.row_text(1).find(" PRINTER OPTIONS "), std::string::npos);
    EXPECT_EQ(s.code_at(23, 5), 0xC9);
    // inner width 32, title of 17: (32 - 17) / 2 - 1 = 6 frame characters before it, 30 - 6 - 17 = 7 after
    EXPECT_EQ(s.row_text(5, 23, 34),
              "\xC9" + std::string(6, '\xCD') + "\xB5 PRINTER OPTIONS \xC6" + std::string(7, '\xCD') + "\xBB");
    EXPECT_EQ(s.code_at(23, 20), 0xC8) << "14 rows inside the frame";
    EXPECT_EQ(s.row_text(6, 26, 27), "Print quality       DRAFT  ");
    EXPECT_EQ(s.row_text(7, 26, 24), "Line spacing        1/8 ");
    EXPECT_EQ(s.row_text(9, 26, 24), "Underline           ON  ");
    EXPECT_EQ(s.row_text(18, 26, 24), "Elite char.         OFF ");
    EXPECT_EQ(s.row_text(19, 24, 32), " \x18 \x19 \"ENTER\"- change \"F1\"- exit ");
    EXPECT_EQ(s.attribute_at(24, 19), 0x1E);
    // The current row is marked only on its label, which starts at column 26 + 19 = 45; the name
    // at column 26 keeps the normal colour.
    EXPECT_EQ(s.attribute_at(45, 8), 0x07) << "the current row after Up";
    EXPECT_EQ(s.attribute_at(45, 9), 0x70);
    EXPECT_EQ(s.attribute_at(26, 8), 0x70);

    EXPECT_EQ(printer_options(rig.d()), 1) << "Esc";
    // A new job starts from the first labels again.
    EXPECT_EQ(printer_options(rig.d()), 0);
    // Only three bytes are added for the new job, so the rows set in the first run were reset and
    // the cancelled run sent nothing.
    EXPECT_EQ(rig.printed(), std::string("\x1B\x30\x00\x1B\x2D\x01\x1B\x78\x01", 9));
}

// The answer is 0 for the screen, 1 for the printer and 2 for cancelled. After P come more
// questions: Enter accepts the standard options and one more key ends the top of form pause, while
// n opens the options instead. Esc cancels at each of these steps.
TEST(ScreenOrPrinter, KeysAndTheirAnswers) {
    const std::pair<const char*, int> cases[] = {
        {"s", 0}, {"S", 0}, {"<Enter>", 0}, {"<Esc>", 2}, {"x<F1><Esc>", 2}, {"P<Enter>x", 1}, {"p<Enter><Esc>", 2},
        {"pn<Esc>", 2}};
    for (auto [keys, expected] : cases) {
        UiRig rig(keys);
        EXPECT_EQ(screen_or_printer(rig.d()), expected) << keys;
    }
    UiRig rig("<CtrlEnd>");
    EXPECT_THROW(screen_or_printer(rig.d()), qk::LeaveModule);
}

TEST(ScreenOrPrinter, QuestionBox) {
    auto run = run_script(uidriver(), {"report", "1", "15", "50", "1"}, "s<Enter>");
    const auto& first = run.trace.snapshots.front();
    // width 23: (74 - 23) / 2 = 25, row 12
    EXPECT_EQ(first.text(28, 13, 23), "Screen or Printer (S/p)");
    EXPECT_EQ(first.attribute(28, 13), 0x70);
    EXPECT_EQ(first.shape, 0);
}

// Here the printer is a file in a temporary directory, so a test can read back the bytes the
// driver program sent. The driver's report command takes the item count, lines per screen page,
// lines per printed page and number of jobs.
class PrintScript : public ::testing::Test {
protected:
    qk::test::TempDir dir;
    qk::test::RunOptions options;
    void SetUp() override {
        options.env["QK_TODAY"] = "2026-12-22";
        options.env["QK_PRINTER"] = dir / "printer.out";
    }
    // Holds the output of every run made so far in the test, as later runs add to the file.
    std::string printed() { return qk::test::read_file(dir / "printer.out"); }
};

TEST_F(PrintScript, HundredTwentyItemsOnFiftyLinePages) {
    auto run = run_script(uidriver(), {"report", "120", "15", "50", "1"}, "p<Enter>x", options);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_TRUE(run.trace.last().contains("RESULT JOB 1 DONE"));
    std::string out = printed();
    ASSERT_EQ(out.substr(0, 2), "\x1B\x40");
    // The first two footers come from the page breaks and the third from the end of the report,
    // hence its different line feeds and padding.
    std::size_t one = out.find("\n\n" + sp(35) + "Page 1 of 3\f");
    std::size_t two = out.find("\n\n" + sp(35) + "Page 2 of 3\f");
    std::size_t three = out.find("\n" + sp(35) + "Page  3 of  3\n\f");
    EXPECT_NE(one, std::string::npos);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_NE(two, std::string::npos);
    EXPECT_NE(three, std::string::npos);
    // The page break falls exactly between items 50 and 51, on either side of the first footer.
    EXPECT_LT(out.find("ITEM    50"), one);
    EXPECT_GT(out.find("ITEM    51"), one);
    EXPECT_EQ(out.substr(out.size() - 1), "\f");
}

TEST_F(PrintScript, TopOfFormPauseOnlyForTheFirstJobOfTheRun) {
    // The second job gets no key for the pause: if the pause came again, the script would have no
    // key left for it.
    auto run = run_script(uidriver(), {"report", "3", "15", "50", "2"}, "p<Enter>x" "p<Enter>", options);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_TRUE(run.trace.last().contains("RESULT JOB 2 DONE"));
    int pauses = 0;
    // Each snapshot belongs to one key read, so a pause ended by a single key is counted once.
    for (const auto& s : run.trace.snapshots) pauses += s.contains(" ADJUST PRINTER TO TOP OF FORM ");
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(run.trace.count_events("BEEP 500 50"), 1);
    const auto* pause = run.trace.first_with(" ADJUST PRINTER TO TOP OF FORM ");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->text(24, 13, 31), " ADJUST PRINTER TO TOP OF FORM ");  // (74 - 31) / 2 + 3
    EXPECT_TRUE(pause->contains("PRESS \"ESC\" FOR MENU"));
    EXPECT_TRUE(run.trace.snapshots[1].contains("Printer options- Standard or Non standard (S/n)"));
    EXPECT_EQ(count_of(printed(), "\x1B\x40"), 2u);
    EXPECT_EQ(count_of(printed(), "Page  1 of  1"), 2u);
}

TEST_F(PrintScript, EveryJobNumbersItsPagesFromOne) {
    // Three pages, then two empty jobs: neither may go on from page 3.
    auto run = run_script(uidriver(), {"report", "5", "15", "2", "1"}, "p<Enter>x", options);
    ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
    // No items still give one page with a footer, so each of these two jobs ends with page 1 of 1.
    auto empty = run_script(uidriver(), {"report", "0", "15", "2", "2"}, "p<Enter>x" "p<Enter>", options);
    ASSERT_EQ(empty.exit_code, 0) << empty.stderr_text;
    const std::string out = printed();
    EXPECT_EQ(count_of(out, "Page  3 of  3"), 1u);
    EXPECT_EQ(count_of(out, "Page  1 of  1"), 2u);
    EXPECT_EQ(count_of(out, "Page  2 of  2"), 0u);
}

TEST_F(PrintScript, EscAtTheTopOfFormPauseCancels) {
    auto run = run_script(uidriver(), {"report", "3", "15", "50", "1"}, "p<Enter><Esc>", options);
    EXPECT_TRUE(run.trace.last().contains("RESULT CANCELLED"));
    EXPECT_EQ(printed().find("ITEM"), std::string::npos);
}

// The question is on the screen before each of r, Enter, x, Esc and a, which makes five. The long
// beep sounds when it is first asked and after each retry, three times; the short one sounds for
// the two refused keys.
TEST_F(PrintScript, PaperOutAsksUntilAbort) {
    options.env["QK_PRINTER_STATUS"] = "0x38";
    auto run = run_script(uidriver(), {"report", "3", "15", "50", "1"}, "pr<Enter>x<Esc>a", options);
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.trace.last().contains("RESULT CANCELLED"));
    int asked = 0;  // snapshots taken before a key was read
    // The last snapshot is left out because no key was read after it.
    for (std::size_t i = 0; i + 1 < run.trace.snapshots.size(); ++i)
        asked += run.trace.snapshots[i].contains("PRINTER PAPER OUT - Retry or Abort (R/a)");
    EXPECT_EQ(asked, 5) << "r and Enter ask again; x and Esc are refused";
    EXPECT_EQ(run.trace.count_events("BEEP 500 200"), 3);
    EXPECT_EQ(run.trace.count_events("BEEP 500 15"), 2);
    EXPECT_TRUE(run.trace.snapshots[1].contains("PRINTER STATUS"));
    EXPECT_EQ(printed(), "");
}

TEST_F(PrintScript, NoPrinterIsAPrinterError) {
    // With no printer set up, the same Retry or Abort question appears with a different message,
    // and a capital A is accepted too.
    options.env.erase("QK_PRINTER");
    auto run = run_script(uidriver(), {"report", "3", "15", "50", "1"}, "pA", options);
    EXPECT_TRUE(run.trace.last().contains("RESULT CANCELLED"));
    EXPECT_NE(run.trace.last_with("PRINTER ERROR - Retry or Abort (R/a)"), nullptr);
}

TEST_F(PrintScript, ScreenReportShowsPagesAndTheCount) {
    // The s chooses the screen, the first x goes on after 15 items and the second ends the pause
    // after the last page.
    auto run = run_script(uidriver(), {"report", "20", "15", "50", "1"}, "sxx", options);
    ASSERT_EQ(run.exit_code, 0);
    const auto* first_page = run.trace.first_with("ITEM    15");
    ASSERT_NE(first_page, nullptr);
    EXPECT_FALSE(first_page->contains("ITEM    16"));
    EXPECT_TRUE(first_page->contains("PRESS ANY KEY TO CONTINUE *** PRESS \"ESC\" FOR MENU"));
    const auto* last_page = run.trace.first_with("ITEM    20");
    ASSERT_NE(last_page, nullptr);
    EXPECT_TRUE(last_page->contains(" Number of Items  20"));
    EXPECT_TRUE(run.trace.last().contains("RESULT JOB 1 DONE 0"));
}

}  // namespace
