// The manual viewer run with key scripts: its menu, paging through a
// section, printing the manual and its own printer check.

#include <gtest/gtest.h>

#include <string>

#include "manual/manual_text.h"
#include "tests/huepick/golden_screen.h"
#include "tests/manual/manual_rig.h"

namespace {

using qk::test::ManualRig;
using qk::test::Snapshot;

// The key may be a name of several characters: repeat("<PgDn>", 2) gives "<PgDn><PgDn>", which
// counts as two keys.
std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}

bool is_menu(const Snapshot& s) { return s.contains("MARKETING README") && s.contains("O R V A"); }

// The page counter of row 24, "  Page n of m  " from column 33, up to the
// end of the row.
std::string page_counter(const Snapshot& s) {
    // Columns 33 to 80 are 48 characters. The trailing blanks go, the two leading ones stay, so
    // expected values read "  Page 1 of 1".
    std::string text = s.text(33, 24, 48);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Compares characters alone; the colours of the cleared screen are not looked at.
bool blank(const Snapshot& s) {
    for (const auto& row : s.rows)
        if (row != std::string(80, ' ')) return false;
    return true;
}

// Snapshots are found by the key about to be read: before_key(1) is the screen as it stood when
// the viewer first waited, and before_key(k) shows the effect of key k - 1.
TEST(ManualViewerScreens, MainMenu) {
    ManualRig rig;
    ASSERT_EQ(rig.run("E"), 0);
    qk::test::expect_golden_screen(qk::test::manual_golden_dir(), "main_menu.txt", rig.before_key(1));
    EXPECT_TRUE(blank(rig.trace().last())) << "End clears the screen";
    EXPECT_EQ(rig.trace().events.back(), "END 0");
}

TEST(ManualViewerScreens, TitlePageAndAPageOfText) {
    ManualRig rig;
    ASSERT_EQ(rig.run("I<Enter>O<Enter>E"), 0);
    qk::test::expect_golden_screen(qk::test::manual_golden_dir(), "introduction.txt", rig.before_key(2));
    qk::test::expect_golden_screen(qk::test::manual_golden_dir(), "overview_page_1.txt", rig.before_key(4));
}

TEST(ManualViewerScreens, PrinterChecks) {
    ManualRig ready;
    ASSERT_EQ(ready.run("P<Esc>E"), 0);
    qk::test::expect_golden_screen(qk::test::manual_golden_dir(), "adjust_printer.txt", ready.before_key(2));
    ManualRig paper_out;
    // The second argument forces the printer's status. P then meets the warning in place of the
    // top-of-form question, a lower-case a aborts, and E ends the viewer.
    ASSERT_EQ(paper_out.run("PaE", "0x38"), 0);
    qk::test::expect_golden_screen(qk::test::manual_golden_dir(), "paper_out.txt", paper_out.before_key(2));
}

TEST(ManualViewerPaging, AOnePageSectionIgnoresPageUpAndGoesBackOnPageDown) {
    ManualRig rig;
    ASSERT_EQ(rig.run("I<PgUp><PgDn>E"), 0);
    EXPECT_EQ(page_counter(rig.before_key(2)), "  Page 1 of 1");
    EXPECT_EQ(rig.before_key(3).rows, rig.before_key(2).rows) << "PgUp changes nothing";
    EXPECT_TRUE(is_menu(rig.before_key(4)));
}

TEST(ManualViewerPaging, TheLongSectionEndsOnPageSeventeen) {
    ManualRig rig;
    // Sixteen PgDn lead from page 1 to page 17 and the seventeenth leaves for the menu. With A as
    // key 1, page n is the screen before key n + 1, and E is key 19.
    ASSERT_EQ(rig.run("A" + repeat("<PgDn>", 17) + "E"), 0);
    for (int page = 1; page <= 17; ++page) {
        const Snapshot& s = rig.before_key(page + 1);
        // Offset 27 is screen column 28. The printed title of this section is indented 28 blanks,
        // so it starts one column further right than on the screen.
        EXPECT_EQ(s.text(1, 1, 80).find("--- ABOUT THE SYSTEM ---"), 27u) << page;
        EXPECT_EQ(page_counter(s), "  Page " + std::to_string(page) + " of 17") << page;
    }
    EXPECT_TRUE(is_menu(rig.before_key(19)));
}

TEST(ManualViewerPaging, PageUpGoesBackAndEnterLeavesFromAnyPage) {
    ManualRig rig;
    ASSERT_EQ(rig.run("B<PgDn><PgDn><PgUp><PgUp><PgUp><PgDn><Enter>E"), 0);
    // The page shown before keys 2 to 8. The third PgUp arrives on page 1 and changes nothing,
    // which is why "1 of 6" stands twice in a row.
    const char* expected[] = {"1 of 6", "2 of 6", "3 of 6", "2 of 6", "1 of 6", "1 of 6", "2 of 6"};
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(page_counter(rig.before_key(k)), std::string("  Page ") + expected[k - 2]) << k;
    EXPECT_TRUE(is_menu(rig.before_key(9)));
}

TEST(ManualViewerPaging, PageFooterAndOtherKeys) {
    ManualRig rig;
    // Ctrl-End ends the viewer from the menu and from the printer pause, but on a page it is
    // ignored like Esc, x and Home. The screens before keys 3 to 6 must therefore equal the one
    // before key 2; Enter, key 6, then returns to the menu.
    ASSERT_EQ(rig.run("s<CtrlEnd><Esc>x<Home><Enter>E"), 0);
    const Snapshot& page = rig.before_key(2);
    EXPECT_EQ(page.text(23, 25, 36), "  PageUp   PageDn   ENTER for menu  ");
    EXPECT_EQ(page.attribute(23, 25), 0x70);
    EXPECT_EQ(page.attribute(33, 24), 0x70);
    EXPECT_EQ(page.attribute(2, 3), 0x1E) << "the text in main text colour";
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(rig.before_key(k).rows, page.rows) << k;
    EXPECT_TRUE(is_menu(rig.before_key(7)));
}

TEST(ManualViewerMenu, LettersChooseInEitherCase) {
    ManualRig rig;
    ASSERT_EQ(rig.run("c<Enter>C<Enter>e"), 0);
    EXPECT_TRUE(rig.before_key(2).contains("--- COSTS , PRICES AND COMMISSIONS ---"));
    EXPECT_TRUE(rig.before_key(4).contains("--- COSTS , PRICES AND COMMISSIONS ---"));
}

TEST(ManualViewerMenu, CtrlEndEndsTheViewerOnAClearedScreen) {
    ManualRig rig;
    EXPECT_EQ(rig.run("<CtrlEnd>"), 0);
    EXPECT_TRUE(blank(rig.trace().last()));
}

// The printed manual: the reset, then every section's title centred on its
// own line and its pages as they are, each section ending with a form feed.
std::string expected_print() {
    std::string bytes = "\x1b\x40";
    for (const qk::manual::Section& s : qk::manual::manual_sections()) {
        // The indent is half the free width: "--- INTRODUCTION ---" has 20 characters and gets (80
        // - 20) / 2 = 30 blanks, the 38 characters of the costs title get 21.
        bytes += "\n" + std::string((80 - s.title.size()) / 2, ' ') + std::string(s.title) + "\n\n";
        for (std::string_view page : s.pages) bytes += page;
        bytes += "\f";
    }
    return bytes;
}

TEST(ManualViewerPrinting, PrintsEverySectionAfterTheReset) {
    ManualRig rig;
    ASSERT_EQ(rig.run("P<Enter>E"), 0);
    const std::string printed = rig.printed();
    qk::test::expect_golden(qk::test::manual_golden_dir(), "manual.prn", printed);
    // The golden file fixes the bytes themselves; this second comparison ties them to the manual's
    // text, so a change of the text alone shows up in the first one.
    EXPECT_EQ(printed, expected_print());
    EXPECT_EQ(printed.substr(0, 3), "\x1b\x40\n");
    EXPECT_NE(printed.find("\n                              --- INTRODUCTION ---\n\n"), std::string::npos);
    EXPECT_NE(printed.find("\n                     --- COSTS , PRICES AND COMMISSIONS ---\n\n"), std::string::npos);
    // One form feed per section, six in all: none stands between the pages of a section.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 6);
    EXPECT_EQ(printed.back(), '\f');
    EXPECT_NE(printed.find("Discount (%)"), std::string::npos) << "a '%' prints as it is";
    EXPECT_TRUE(is_menu(rig.before_key(3))) << "back to the menu";
}

TEST(ManualViewerPrinting, TheTopOfFormQuestionComesBeforeEveryPrinting) {
    ManualRig rig;
    // The second P is key 3, so its question is the screen before key 4. The printer file is added
    // to, and each run starts with its own reset.
    ASSERT_EQ(rig.run("P<Enter>P<Enter>E"), 0);
    EXPECT_TRUE(rig.before_key(4).contains("ADJUST PRINTER TO TOP OF FORM"));
    EXPECT_EQ(rig.printed(), expected_print() + expected_print());
}

TEST(ManualViewerPrinting, EscAtTheTopOfFormQuestionCancelsAfterTheReset) {
    ManualRig rig;
    ASSERT_EQ(rig.run("P<Esc>E"), 0);
    const Snapshot& asked = rig.before_key(2);
    EXPECT_EQ(asked.text(26, 12, 29), "ADJUST PRINTER TO TOP OF FORM");
    EXPECT_EQ(asked.text(12, 25, 55), "  PRESS ANY KEY TO CONTINUE  *** PRESS \"ESC\" FOR MENU  ");
    EXPECT_EQ(asked.shape, 0) << "the pause hides the cursor";
    // The reset goes out before the question is answered, so cancelling still leaves these two
    // bytes on the printer.
    EXPECT_EQ(rig.printed(), "\x1b\x40");
    EXPECT_TRUE(is_menu(rig.before_key(3)));
}

TEST(ManualViewerPrinting, CtrlEndAtThePauseEndsTheViewer) {
    ManualRig rig;
    EXPECT_EQ(rig.run("P<CtrlEnd>"), 0);
    EXPECT_TRUE(blank(rig.trace().last()));
    EXPECT_EQ(rig.printed(), "\x1b\x40");
}

struct NotReady {
    std::string status;
    std::string message;
};

TEST(ManualViewerPrinting, PrinterNotReadyOffersRetryAndAbort) {
    // 0x38 gives the paper message, the other two statuses the general one.
    for (const NotReady& c : {NotReady{"0x38", "PAPER OUT - (R)etry or (A)bort"},
                              NotReady{"0x08", "PTR ERROR - (R)etry or (A)bort"},
                              NotReady{"0x10", "PTR ERROR - (R)etry or (A)bort"}}) {
        ManualRig rig;
        // The forced status does not change, so r brings the same warning back; Enter and x leave
        // it standing. These are the screens before keys 2 to 5. A, key 5, aborts to the menu,
        // seen before key 6.
        ASSERT_EQ(rig.run("Pr<Enter>xAE", c.status), 0) << c.status;
        for (int k = 2; k <= 5; ++k) {
            const Snapshot& s = rig.before_key(k);
            EXPECT_EQ(s.text(26, 18, 30), c.message) << c.status << " " << k;
            EXPECT_EQ(s.attribute(26, 18), 0x70) << "warning text";
            EXPECT_EQ(s.attribute(23, 17), 0x7C) << "warning box";
            EXPECT_TRUE(s.contains("PRINTER STATUS"));
        }
        EXPECT_TRUE(is_menu(rig.before_key(6))) << c.status;
        // Not even the reset is sent, unlike a cancel at the top-of-form question.
        EXPECT_EQ(rig.printed(), "") << "nothing reaches a printer that is not ready";
    }
}

}  // namespace
