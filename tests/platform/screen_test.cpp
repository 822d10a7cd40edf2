/*
 * Checks the text screen kept in memory: where the cursor goes and which codes and attributes the
 * cells hold after text is written. A table of cases fixes the control bytes, the wrap and the
 * scroll. A second test then holds put_text to the result of put_char, and the rest cover
 * clearing, the fill of a scrolled row and the bell.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/screen.h"

namespace {

// One row of the table. Positions count from 1, column before row. The name becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
struct WriteCase {
    const char* name;
    int start_x, start_y;
    const char* text;
    int end_x, end_y;
    int check_x, check_y;  // a cell that must hold check_code
    char check_code;
};

class ScreenWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ScreenWrite, MovesTheCursorAndWritesCellsAsTheDosConsoleDid) {
    const WriteCase& c = GetParam();
    qk::Screen s;
    s.go_to(c.start_x, c.start_y);
    s.put_text(c.text);
    EXPECT_EQ(s.cursor_x(), c.end_x);
    EXPECT_EQ(s.cursor_y(), c.end_y);
    // The cast keeps a code above 127 from comparing as negative where char is signed.
    EXPECT_EQ(s.code_at(c.check_x, c.check_y), static_cast<std::uint8_t>(c.check_code));
}

// A line feed moves down and a carriage return moves left, neither does both: "X\nY" from 5,3 puts
// X at 5,3 and Y at 6,4. The wrap comes as soon as column 80 is written: from 79,1, A and B fill
// the row and C lands at 1,2.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenWrite,
    ::testing::Values(
        WriteCase{"plain", 1, 1, "AB", 3, 1, 2, 1, 'B'},
        WriteCase{"line_feed_keeps_column", 5, 3, "X\nY", 7, 4, 6, 4, 'Y'},
        WriteCase{"carriage_return", 10, 2, "AB\rC", 2, 2, 1, 2, 'C'},
        WriteCase{"backspace", 10, 2, "AB\bC", 12, 2, 11, 2, 'C'},
        WriteCase{"backspace_stops_at_column_1", 1, 2, "\bZ", 2, 2, 1, 2, 'Z'},
        WriteCase{"wrap_at_column_80", 79, 1, "ABC", 2, 2, 1, 2, 'C'},
        WriteCase{"glyphs_below_32_are_written", 1, 1, "\x01\x18", 3, 1, 2, 1, '\x18'},
        WriteCase{"new_line_and_return_on_row_25_scroll", 1, 25, "A\n\rB", 2, 25, 1, 24, 'A'}),
    [](const auto& info) { return std::string(info.param.name); });

// put_text stores runs of glyphs in one go: the screen it leaves is the one
// put_char, byte by byte, leaves, at every start column and over the
// wrap, the scroll and each control byte.
TEST(Screen, TextLeavesTheScreenThatItsBytesOneByOneLeave) {
    // The 85 W's are longer than a row, so they wrap from any start column; the 160 L's run over
    // two rows' worth of cells.
    const std::string texts[] = {
        "ABC", std::string(85, 'W'), "AB\rCD\nEF\bGH", "X\aY", "\x01\x18\xFF\xC9", " Printing  2 of 12 ",
        std::string(160, 'L') + "\n\r" + std::string(3, 'T'),
    };
    for (const std::string& text : texts) {
        // From 78,3 "ABC" ends exactly on column 80, and from 79,25 it wraps and scrolls in the
        // middle of a run.
        for (const auto& [x, y] : {std::pair{1, 1}, {40, 8}, {78, 3}, {79, 25}, {80, 25}, {80, 1}}) {
            qk::Screen whole;
            qk::Screen bytes;
            for (qk::Screen* s : {&whole, &bytes}) {
                s->set_attribute(0x1E);
                s->go_to(x, y);
            }
            whole.put_text(text);
            for (char c : text) bytes.put_char(static_cast<std::uint8_t>(c));
            EXPECT_EQ(whole.cursor_x(), bytes.cursor_x()) << text << " at " << x << "," << y;
            EXPECT_EQ(whole.cursor_y(), bytes.cursor_y()) << text << " at " << x << "," << y;
            for (int row = 1; row <= qk::Screen::rows; ++row)
                for (int column = 1; column <= qk::Screen::columns; ++column)
                    ASSERT_EQ(whole.cell(column, row), bytes.cell(column, row))
                        << text << " at " << x << "," << y << ": cell " << column << "," << row;
        }
    }
}

TEST(Screen, ClearFillsWithTheCurrentAttributeAndHomes) {
    qk::Screen s;
    s.set_attribute(0x1E);
    s.go_to(10, 10);
    s.clear_screen();
    EXPECT_EQ(s.cursor_x(), 1);
    EXPECT_EQ(s.cursor_y(), 1);
    EXPECT_EQ(s.attribute_at(80, 25), 0x1E);
    EXPECT_EQ(s.code_at(40, 12), ' ');
}

TEST(Screen, ScrollFillsTheNewBottomRowWithTheCurrentAttribute) {
    qk::Screen s;
    s.go_to(1, 1);
    s.put_text("TOP");
    s.go_to(80, 25);
    s.set_attribute(0x4F);
    s.put_char('Z');  // column 80 of row 25: wraps and scrolls
    // "TOP" stood on row 1, so one scroll pushes it off the screen.
    EXPECT_EQ(s.row_text(1, 1, 3), "   ");
    EXPECT_EQ(s.code_at(80, 24), 'Z');
    EXPECT_EQ(s.attribute_at(80, 24), 0x4F);
    EXPECT_EQ(s.attribute_at(1, 25), 0x4F);
    EXPECT_EQ(s.cursor_x(), 1);
    EXPECT_EQ(s.cursor_y(), 25);
}

TEST(Screen, BellRingsInsteadOfWriting) {
    qk::Screen s;
    int rings = 0;
    s.on_bell([&] { ++rings; });
    s.put_text("\aA");
    EXPECT_EQ(rings, 1);
    // The bell takes no cell and does not move the cursor, so A lands in the first column.
    EXPECT_EQ(s.code_at(1, 1), 'A');
}

}  // namespace
