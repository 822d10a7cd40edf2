// The ESC/P printer as the pages show it: where each character lands, in
// which style, where lines wrap and pages break.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/escp_interpreter.h"
#include "tests/printing/print_support.h"
#include "tests/support/case_name.h"

namespace qk::printing {
namespace {

using test::print;
using test::text_lines;

// Joining at run time also keeps the escape byte apart from what follows. In a single literal
// "\x1B" would swallow a following hex digit, so that "\x1BC" would be one oversized escape
// instead of ESC C.
std::string esc(std::string rest) { return "\x1B" + rest; }

// The text with every '~' made a NUL byte, which a string literal cannot
// hold in its middle.
std::string with_nul(std::string text) {
    // Since every '~' is replaced, a stream built this way cannot contain a real tilde.
    for (char& c : text)
        if (c == '~') c = '\0';
    return text;
}

// Strikes that leave ink, in page order; printed spaces are strikes too but have blank ink. The
// pointers refer into the page, so the caller must keep the page alive while using them.
std::vector<const Strike*> inked(const Page& page) {
    std::vector<const Strike*> out;
    for (const Strike& s : page.strikes)
        if (s.ink != Ink::blank) out.push_back(&s);
    return out;
}

// ---- line length of each pitch ------------------------------------------

struct PitchCase {
    const char* name;
    std::string setup;
    int columns;  // characters on a full line
    int advance;  // width of one, in 1/360 inch
};

class LineLength : public ::testing::TestWithParam<PitchCase> {};

// Two hundred characters are more than the longest line tested, 160, so every pitch wraps at least
// once. The fatal size check makes the index c.columns valid for the wrapped character. It has to
// land at x 0 and one default line lower, 60/360 = 1/6 inch.
TEST_P(LineLength, AFullLineWrapsTheNextCharacterToColumnOneOfTheNextLine) {
    const PitchCase& c = GetParam();
    const std::vector<Page> pages = print(c.setup + std::string(200, 'X'));
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<const Strike*> strikes = inked(pages[0]);
    ASSERT_GT(strikes.size(), static_cast<std::size_t>(c.columns));
    for (int i = 0; i < c.columns; ++i) {
        EXPECT_EQ(strikes[static_cast<std::size_t>(i)]->y, 0) << i;
        EXPECT_EQ(strikes[static_cast<std::size_t>(i)]->x, i * c.advance) << i;
    }
    EXPECT_EQ(strikes[static_cast<std::size_t>(c.columns)]->x, 0);
    EXPECT_EQ(strikes[static_cast<std::size_t>(c.columns)]->y, 60);
}

// The line is 8 inches or 2880 units wide, and a character that would cross its end wraps. Pica
// fills it exactly with 80 x 36. Condensed pica fits 137 x 21 = 2877, as a 138th character would
// end at 2898; condensed double width fits 68 x 42 = 2856. The parameter of ESC W counts as on
// both as the byte 1 and as the digit '1'.
const PitchCase pitch_cases[] = {
    {"pica_10_cpi", "", 80, 36},
    {"elite_12_cpi", esc("M"), 96, 30},
    {"condensed_pica", "\x0F", 137, 21},
    {"condensed_by_escape", esc("\x0F"), 137, 21},
    {"condensed_elite", esc("M") + "\x0F", 160, 18},
    {"fifteen_cpi", esc("g"), 120, 24},
    {"double_width", esc("W\x01"), 40, 72},
    {"double_width_condensed", esc("W1") + "\x0F", 68, 42},
    {"double_width_for_the_line", "\x0E", 40, 72},
    {"master_select_elite", esc("!\x01"), 96, 30},
};

INSTANTIATE_TEST_SUITE_P(Pitches, LineLength, ::testing::ValuesIn(pitch_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The literals are split because a hex escape takes in every hex digit after it, and the letters A
// to D are hex digits. The advances show each code's effect in turn: 21 condensed, 36 after DC2,
// 72 in double width, 36 again after DC4.
TEST(Pitch, DcTwoEndsCondensedAndDcFourTheDoubleWidthOfTheLine) {
    const std::vector<Page> pages = print("\x0F" "A\x12" "B\x0E" "C\x14" "D");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0]->advance, 21);
    EXPECT_EQ(s[1]->advance, 36);
    EXPECT_EQ(s[2]->advance, 72);
    EXPECT_EQ(s[3]->advance, 36);
}

// No DC4 is sent here, so the line end alone has to bring the normal width back.
TEST(Pitch, OneLineDoubleWidthEndsWithTheLine) {
    const std::vector<Page> pages = print("\x0E" "A\r\nB");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0]->style & style::double_width);
    EXPECT_FALSE(s[1]->style & style::double_width);
    EXPECT_EQ(s[1]->advance, 36);
}

// ---- lines a page --------------------------------------------------------

struct PageLengthCase {
    const char* name;
    std::string setup;
    int lines;    // lines on a page
    int spacing;  // between two lines, in 1/360 inch
};

class PageLength : public ::testing::TestWithParam<PageLengthCase> {};

// Two full pages and five more lines must give exactly three pages; for 66 lines a page that is
// 137 lines. The last line of a full page lies at (66 - 1) x 60 = 3900, and the next one must
// start a new page at the top. Page numbers count from 1.
TEST_P(PageLength, TheLineAfterTheLastLineOfAPageStartsTheNextPage) {
    const PageLengthCase& c = GetParam();
    std::string stream = c.setup;
    for (int i = 0; i < 2 * c.lines + 5; ++i) stream += "X\r\n";
    const std::vector<Page> pages = print(stream);
    ASSERT_EQ(pages.size(), 3u);
    for (int p = 0; p < 2; ++p) {
        const std::vector<const Strike*> s = inked(pages[static_cast<std::size_t>(p)]);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(c.lines)) << "page " << p + 1;
        EXPECT_EQ(s.front()->y, 0);
        EXPECT_EQ(s.back()->y, (c.lines - 1) * c.spacing);
    }
    EXPECT_EQ(inked(pages[2]).size(), 5u);
    EXPECT_EQ(pages[2].number, 3);
}

// The default form is 11 inches or 3960 units: 66 lines of 60 or 88 of 45. Skipping three lines
// leaves 63 or 85. ESC C takes lines directly, 0x21 being 33, or inches after a NUL, so 6 inches
// give 36 lines; setting a length also drops an earlier skip. ESC 3 counts in 1/180 inch, so 30 is
// the usual 60 units. The NULs are added as std::string(1, '\0') because a string made from a
// plain literal ends at its first NUL.
const PageLengthCase page_length_cases[] = {
    {"sixty_six_at_one_sixth", "", 66, 60},
    {"eighty_eight_at_one_eighth", esc("0"), 88, 45},
    {"skip_perforation_three_lines", esc("N\x03"), 63, 60},
    {"printer_options_spacing_then_skip", esc("0") + std::string(1, '\0') + esc("N\x03"), 85, 45},
    {"page_length_in_lines", esc("C\x21"), 33, 60},
    {"page_length_in_inches", esc("C") + std::string(1, '\0') + "\x06", 36, 60},
    {"page_length_cancels_skip", esc("N\x03") + esc("C\x42"), 66, 60},
    {"sixty_six_at_thirty_over_180", esc("3\x1E"), 66, 60},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageLength, ::testing::ValuesIn(page_length_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the printer options screen's codes ----------------------------------

struct OptionCase {
    const char* name;
    std::string codes;   // the three bytes sent for the option
    std::uint16_t style;  // style bits of the next character
    int advance;
};

class PrinterOption : public ::testing::TestWithParam<OptionCase> {};

// Codes shorter than three bytes are padded with NULs, which must neither print nor move the
// carriage. For that reason the whole strike list is counted, blank ink included, and A has to
// stand at x 0. An expected advance of -1 stands for the font's own width of A, as proportional
// characters have no fixed one. Options that act elsewhere, such as line spacing or underline,
// leave the style bits at 0.
TEST_P(PrinterOption, ItsThreeBytesSetTheStyleAndPrintNothing) {
    const OptionCase& c = GetParam();
    const std::vector<Page> pages = print("\x1B@" + c.codes + "A");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].strikes.size(), 1u);
    const Strike& a = pages[0].strikes[0];
    EXPECT_EQ(a.code, 'A');
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.style, c.style);
    EXPECT_EQ(a.advance, c.advance >= 0 ? c.advance : test::fonts().width('A', false));
}

// Building the string from a character list keeps NUL bytes, so the result is three bytes long
// whatever the arguments are.
std::string bytes3(char a, char b, char c) { return std::string{a, b, c}; }

// The table of the printer options screen, in its order.
const OptionCase option_cases[] = {
    {"letter_quality", bytes3('\x1B', 'x', '\x01'), style::letter_quality, 36},
    {"line_spacing_one_eighth", bytes3('\x1B', '0', '\0'), 0, 36},
    {"skip_perforations", bytes3('\x1B', 'N', '\x03'), 0, 36},
    {"underline", bytes3('\x1B', '-', '\x01'), 0, 36},
    {"double_strike", bytes3('\x1B', 'G', '\0'), style::double_strike, 36},
    {"subscript", bytes3('\x1B', 'S', '\x01'), style::subscript, 36},
    {"superscript", bytes3('\x1B', 'S', '\0'), style::superscript, 36},
    {"proportional", bytes3('\x1B', 'p', '\x01'), style::proportional, -1},
    {"enlarged", bytes3('\x1B', 'W', '\x01'), style::double_width, 72},
    {"condensed", bytes3('\x0F', '\0', '\0'), 0, 21},
    {"italic", bytes3('\x1B', '4', '\0'), style::italic, 36},
    {"emphasized", bytes3('\x1B', 'E', '\0'), style::emphasized, 36},
    {"elite", bytes3('\x1B', 'M', '\0'), 0, 30},
};

INSTANTIATE_TEST_SUITE_P(OptionsScreen, PrinterOption, ::testing::ValuesIn(option_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A, the space and B join into one rule from 0 to 3 x 36 = 108. The tab then moves to column 8, x
// 288, and C starts a second rule there, so the gap stays without a line.
TEST(PrinterOptions, UnderlineDrawsARuleUnderCharactersAndSpacesButNotUnderATab) {
    const std::vector<Page> pages = print("\x1B-\x01" "A B\tC");
    ASSERT_EQ(pages[0].underlines.size(), 2u);
    EXPECT_EQ(pages[0].underlines[0].x0, 0);
    EXPECT_EQ(pages[0].underlines[0].x1, 3 * 36);
    EXPECT_EQ(pages[0].underlines[1].x0, 8 * 36);
    EXPECT_EQ(pages[0].underlines[1].x1, 9 * 36);
}

// Every option is switched on in turn, A is printed with what is left in force, and ESC @ has to
// undo the lot. B and C then show plain style, pica width and 60-unit spacing again, although 1/8
// inch was set before. The single rule is as wide as A, so B and C are not underlined.
TEST(PrinterOptions, ResetEndsEveryOptionOfTheJobBefore) {
    std::string all;
    for (const OptionCase& c : option_cases) all += c.codes;
    const std::vector<Page> pages = print(all + "A\x1B@B\r\nC");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NE(s[0]->style, 0);
    EXPECT_EQ(s[1]->style, 0);
    EXPECT_EQ(s[1]->advance, 36);
    EXPECT_EQ(s[2]->y - s[1]->y, 60);
    EXPECT_TRUE(pages[0].underlines.size() == 1u && pages[0].underlines[0].x1 == s[0]->advance);
}

// ---- carriage, tabs, form feed ------------------------------------------

TEST(Carriage, CarriageReturnGoesBackToColumnOneOnTheSameLine) {
    const std::vector<Page> pages = print("ABC\rxy");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[3]->x, 0);
    EXPECT_EQ(s[3]->y, 0);
    EXPECT_EQ(s[4]->x, 36);
}

TEST(Carriage, LineFeedAlsoReturnsTheCarriage) {
    const std::vector<Page> pages = print("ABC\nD");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[3]->x, 0);
    EXPECT_EQ(s[3]->y, 60);
}

// The first backspace has no effect at column one; the second puts B on top of A. After ESC M a
// step is 30 wide: C stands at 36 and D at 66, and the backspace from 96 returns to 66, where E
// overprints D.
TEST(Carriage, BackspaceStepsBackOneCharacterAndNotPastColumnOne) {
    const std::vector<Page> pages = print("\bA\bB" "\x1BM" "CD\bE");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0]->x, 0);
    EXPECT_EQ(s[1]->x, 0);
    EXPECT_EQ(s[2]->x, 36);
    EXPECT_EQ(s[4]->x, 36 + 30);
}

TEST(Carriage, TabsStopEveryEightColumnsOrWhereEscDSetsThem) {
    std::vector<Page> pages = print("\tA\tB");
    std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->x, 8 * 36);
    EXPECT_EQ(s[1]->x, 16 * 36);

    // The length 4 covers ESC, D and the stops 5 and 10; the NUL added after them ends the list.
    // Without it the tab and A would be read as part of the list. Stops are column numbers, so
    // column 5 lies at 5 x 36 = 180.
    pages = print(std::string("\x1B" "D\x05\x0A", 4) + std::string(1, '\0') + "\tA\tB\tC");
    s = inked(pages[0]);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]->x, 5 * 36);
    EXPECT_EQ(s[1]->x, 10 * 36);
    EXPECT_EQ(s[2]->x, 11 * 36);  // no stop left: the tab is ignored
}

TEST(Carriage, MarginsWrapAndReturnTheCarriageWhereTheySay) {
    // Left margin at column 10, right margin at column 20: ten characters
    // fit, the eleventh wraps, a carriage return goes back to the margin.
    const std::vector<Page> pages = print("\x1Bl\x0A\x1BQ\x14" "ABCDEFGHIJK\rZ");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0]->x, 360);
    EXPECT_EQ(s[9]->x, 360 + 9 * 36);
    EXPECT_EQ(s[10]->x, 360);
    EXPECT_EQ(s[10]->y, 60);
    // The return goes to the margin of the line the text has wrapped to, so Z overprints K and not
    // A.
    EXPECT_EQ(s[11]->x, 360);
    EXPECT_EQ(s[11]->y, 60);
}

TEST(Carriage, AbsoluteAndRelativePositionsWithinTheMargins) {
    // ESC $ 60: one inch from the left margin; ESC \\ -60 in draft: half an
    // inch back; a position beyond the right margin is not moved to.
    const std::vector<Page> pages = print(with_nul("\x1B$\x3C~A\x1B\\\xC4\xFF" "B\x1B$\xFF\x7F" "C"));
    // ESC $ counts in 1/60 inch, so 60 puts A at 360 and leaves the carriage at 396. The bytes C4
    // FF are -60, low byte first, in steps of 1/120 inch or 3 units: 396 - 180 = 216 for B. The
    // last ESC $ asks for 0x7FFF, far beyond the margin, so it is ignored and C follows B at 252.
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0]->x, 360);
    EXPECT_EQ(s[1]->x, 360 + 36 - 180);
    EXPECT_EQ(s[2]->x, 360 + 36 - 180 + 36);
}

// J feeds forwards in 1/180 inch and j backwards in 1/216 inch. The backward feed of 72 is 120
// units from y 60, which would reach -60, so the position stops at 0.
TEST(Carriage, FineFeedsMoveThePaperWithoutReturningTheCarriage) {
    const std::vector<Page> pages = print("AB\x1BJ\x1E" "C\x1Bj\x48" "D");
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[2]->x, 72);
    EXPECT_EQ(s[2]->y, 60);  // 30/180 inch
    EXPECT_EQ(s[3]->y, 0);   // 72/216 inch back up, not above the top of form
}

struct FormFeedCase {
    const char* name;
    std::string stream;
    int pages;
};

class FormFeed : public ::testing::TestWithParam<FormFeedCase> {};

TEST_P(FormFeed, EjectsThePageAndTheEndEjectsOnlyAPrintedOne) {
    EXPECT_EQ(print(GetParam().stream).size(), static_cast<std::size_t>(GetParam().pages));
}

// A form feed ejects the page even when it is empty, so "A\f\fB" gives three pages. The end of the
// input ejects a page only if it has ink, which is why "A\f" does not give a second one and spaces
// after a form feed add none. An empty stream is the exception and still gives one blank page. A
// reset on a fresh page ejects nothing: the last case has four form feeds and four pages.
const FormFeedCase form_feed_cases[] = {
    {"nothing_gives_one_blank_page", "", 1},
    {"a_character_without_form_feed", "A", 1},
    {"a_page_and_its_form_feed", "A\f", 1},
    {"two_pages", "A\fB\f", 2},
    {"a_form_feed_on_a_fresh_page_feeds_a_blank_one", "A\f\fB", 3},
    {"line_feeds_alone_print_nothing", "\n\n\n", 1},
    {"spaces_are_no_ink", "A\f   ", 1},
    {"reset_between_jobs", "\x1B@A\f\x1B@B\f\x1B@C\fD\f", 4},
};

INSTANTIATE_TEST_SUITE_P(Pages, FormFeed, ::testing::ValuesIn(form_feed_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page keeps the bytes as they came, and text_lines turns them into Unicode for the
// comparison: 0xC9 is ╔, 0x81 is ü, 0xE1 is ß.
TEST(Characters, CodePage437BytesIncludingBoxDrawingAreKeptForTheirGlyphs) {
    const std::vector<Page> pages = print("\xC9\xCD\xBB\r\n\xBA\x81\xBA\r\n\xC8\xCD\xBC \xE1\xF8\x9C");
    const std::vector<std::string> lines = text_lines(pages[0]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "╔═╗");
    EXPECT_EQ(lines[1], "║ü║");
    EXPECT_EQ(lines[2], "╚═╝ ß°£");
}

// The explicit length of 8 is needed to get past the NUL in second place. B at x 36, right after
// A, shows that the six codes between them take up no width.
TEST(Characters, ControlCodesAndDeletePrintNothing) {
    const std::vector<Page> pages = print(std::string("A\0\x01\x07\x7F\x11\x13" "B", 8));
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1]->x, 36);
}

// Byte 0x81 is sent three times. It prints at first, is a control code between ESC 7 and ESC 6,
// and prints again afterwards, which leaves two strikes.
TEST(Characters, EscSevenMakesTheUpperControlCodesNoCharacters) {
    const std::vector<Page> pages = print("\x81\x1B" "7\x81\x1B" "6\x81");
    EXPECT_EQ(inked(pages[0]).size(), 2u);
}

// ---- escape sequences passed over ----------------------------------------

struct SequenceCase {
    const char* name;
    std::string sequence;
    bool rendered;  // false: passed over and counted
};

class Sequence : public ::testing::TestWithParam<SequenceCase> {};

// The skipped data below is mostly made of the letter A as well, so a length read too short shows
// up as extra strikes, and one read too long swallows the final A and sets cut_short. The position
// 0, 0 shows that the sequence itself moved nothing. Commands the interpreter carries out, or
// accepts without visible effect, are not counted as skipped.
TEST_P(Sequence, IsReadToItsEndSoTheNextByteIsACharacterAgain) {
    const SequenceCase& c = GetParam();
    SkippedSequences skipped;
    const std::vector<Page> pages = print(c.sequence + "A", &skipped);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<const Strike*> s = inked(pages[0]);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]->code, 'A');
    EXPECT_EQ(s[0]->x, 0);
    EXPECT_EQ(s[0]->y, 0);
    EXPECT_EQ(skipped.empty(), c.rendered) << skipped.summary();
    EXPECT_FALSE(skipped.cut_short);
}

// The graphics cases depend on how many data bytes follow. ESC K with 3 columns takes 3 bytes, ESC
// * in mode 0x21 takes 3 a column, so 2 columns need 6, and ESC ^ takes 2 a column, so 4. The
// plain raster has 2 rows of 16 dots, 2 x 2 = 4 bytes. In run-length form 0xFD is -3 and repeats
// the next byte 4 times, while a count of 1 announces 2 literal bytes. Tab lists have no length
// and end at their NUL.
const SequenceCase sequence_cases[] = {
    {"reset", esc("@"), true},
    {"quality", esc("x1"), true},
    {"spacing_n_over_180", esc("3\x10"), true},
    {"spacing_n_over_60", esc("A\x0C"), true},
    {"spacing_n_over_360", esc("+\x30"), true},
    {"page_length_inches", with_nul(esc("C~\x0B")), true},
    {"tab_stops", with_nul(esc("D\x08\x10\x18~")), true},
    {"tab_stops_cleared", with_nul(esc("D~")), true},
    {"vertical_tabs", with_nul(esc("B\x05\x0A~")), true},
    {"master_select", esc("!\x45"), true},
    {"unidirectional", esc("U1"), true},
    {"paper_out_detection", esc("8"), true},
    {"sheet_feeder", esc("\x19\x01"), true},
    {"bit_image_k", esc("K\x03") + std::string(1, '\0') + "AAA", false},
    {"bit_image_24_pin", esc("*\x21\x02") + std::string(1, '\0') + "AAAAAA", false},
    {"bit_image_8_pin", esc(with_nul("*~\x02~")) + "AA", false},
    {"nine_pin_graphics", esc(with_nul("^~\x02~")) + "AAAA", false},
    {"extended_command", esc("(U\x01") + std::string(1, '\0') + "\x0A", false},
    {"raster_plain", with_nul(esc(".~\x0A\x0A\x02\x10~")) + "AAAA", false},
    {"raster_run_length", with_nul(esc(".\x01\x0A\x0A\x02\x10~")) + "\xFD" "A", false},
    {"raster_run_length_literal", with_nul(esc(".\x01\x0A\x0A\x01\x10~")) + "\x01" "AA", false},
    {"user_characters", with_nul(esc("&~AA~\x01~")) + "AAA", false},
    {"international_set", esc("R\x03"), false},
    {"character_table", esc("t\x01"), false},
    {"double_height", esc("w1"), false},
    {"typeface", esc("k\x01"), false},
    {"channel_tabs", with_nul(esc("b\x01\x05~")), false},
    {"character_space", esc(" \x02"), false},
    {"font_by_pitch", esc(with_nul("X~\x01~")), false},
    {"unknown_letter", esc("y"), false},
    {"unknown_delete", esc("\x7F"), false},
};

INSTANTIATE_TEST_SUITE_P(Escapes, Sequence, ::testing::ValuesIn(sequence_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ESC w is sent first but reported after ESC K, so the summary does not follow the order of
// arrival. Letters without a known command are marked as unknown. The x and y are the one-byte
// data of the two images and are not printed.
TEST(Skipped, CountedByCommandForOneLineOfReport) {
    SkippedSequences skipped;
    print(esc("w1") + esc("K\x01") + std::string(1, '\0') + "x" + esc("K\x01") + std::string(1, '\0') + "y" + esc("y"),
          &skipped);
    EXPECT_EQ(skipped.summary(), "ESC K (2 times), ESC w (1 time), ESC y (unknown) (1 time)");
}

struct CutCase {
    const char* name;
    std::string stream;
};

class CutShort : public ::testing::TestWithParam<CutCase> {};

// The two characters before the cut must survive, and what was read of the unfinished sequence
// must not come out as text. ESC K announces 16 bytes and gets 3, for instance, and the packed
// raster announces 5 + 1 = 6 literal bytes and gets 2. cut_short tells this apart from a sequence
// that was skipped whole.
TEST_P(CutShort, AnInputEndingInsideASequenceStillGivesItsPage) {
    SkippedSequences skipped;
    const std::vector<Page> pages = print("AB" + GetParam().stream, &skipped);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(inked(pages[0]).size(), 2u);
    EXPECT_TRUE(skipped.cut_short);
}

const CutCase cut_cases[] = {
    {"escape_alone", esc("")},
    {"parameter_missing", esc("W")},
    {"graphics_data_short", esc("K\x10") + std::string(1, '\0') + "xyz"},
    {"tab_list_without_end", esc("D\x05\x06")},
    {"extended_length_short", esc("(U\x05")},
    {"packed_raster_short", with_nul(esc(".\x01\x0A\x0A\x02\x10~")) + "\x05" "ab"},
};

INSTANTIATE_TEST_SUITE_P(Ends, CutShort, ::testing::ValuesIn(cut_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Input may arrive in pieces that split a sequence anywhere, so the interpreter has to keep its
// state between calls of feed. The stream puts such splits inside parameters, inside image data
// and between style changes, and one byte at a time tries every possible one.
TEST(Stream, PiecesOfAnySizeGiveTheSamePages) {
    const std::string stream = with_nul("\x1B@\x1B" "E" "TITLE\r_____\n\r\x1BK\x02~zz\x0F" "small\x12\x1B-\x01"
                                        "under\x1B-~\fnext page\x1BW1wide");
    const std::vector<Page> whole = print(stream);
    test::PageList list;
    EscpInterpreter printer(test::fonts(), list);
    // The view refers to the loop's own variable, so the byte must be used up before feed returns.
    for (char c : stream) printer.feed(std::string_view(&c, 1));
    // The last page has no form feed of its own, so it reaches the list only through finish, which
    // must come before the pages are compared.
    printer.finish();
    ASSERT_EQ(list.pages.size(), whole.size());
    for (std::size_t p = 0; p < whole.size(); ++p) {
        ASSERT_EQ(list.pages[p].strikes.size(), whole[p].strikes.size());
        for (std::size_t i = 0; i < whole[p].strikes.size(); ++i) {
            const Strike& a = whole[p].strikes[i];
            const Strike& b = list.pages[p].strikes[i];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.code == b.code && a.style == b.style && a.ink == b.ink) << i;
        }
        EXPECT_EQ(list.pages[p].underlines.size(), whole[p].underlines.size());
    }
    EXPECT_EQ(printer.skipped().summary(), "ESC K (1 time)");
}

// At 10 characters an inch 80 of the 83 underscores fit and three wrap. Elite has room for 96, so
// the rule stays on one line; text_lines is given 30, the elite advance, to turn positions into
// columns.
TEST(Stream, EightyThreeUnderscoresWrapAtTenCharactersAnInchAndFitInElite) {
    const std::string rule(83, '_');
    std::vector<std::string> lines = text_lines(print(rule)[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(80, '_'));
    EXPECT_EQ(lines[1], "___");
    lines = text_lines(print("\x1BM" + rule)[0], 30);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], rule);
}

}  // namespace
}  // namespace qk::printing
