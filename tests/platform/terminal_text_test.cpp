/*
 * Checks that the text a program wrote to its screen can be recovered by comparing two copies of
 * that screen. Each test keeps a copy from before, writes to another, and hands both to
 * lines_written. The result should hold the new text without surrounding blanks, as Unicode, and
 * leave out whatever was there already, even when it has been erased or scrolled to another row.
 */
#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace qk::terminal {
namespace {

// A screen full of numbered lines, as a program's screen might look.
Screen busy_screen() {
    Screen s;
    for (int y = 1; y <= Screen::rows; ++y) {
        s.go_to(1, y);
        s.put_text("line " + std::to_string(y) + " of the form \xB3 value");
    }
    return s;
}

// The four line feeds in front decide the row: started on row 8 the message lands on row 12, while
// started on row 23 it runs off the bottom and scrolls. The space on either side of the text must
// be trimmed, the two spaces inside it kept.
const char* const abort_text = "\r\n\r\n\r\n\r\n CTRL 'C' pressed.  Program aborted \r\n\r\n";

TEST(TerminalText, OnlyWhatWasWrittenIsShown) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> write;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing written", [](Screen&) {}, {}},
        {"message on a blank row",
         [](Screen& s) {
             s.go_to(1, 3);
             s.put_text("\r\n         \r\n");  // spaces over spaces are no change
             s.go_to(1, 10);
             // These blanks replace the word "line" on row 10. Erasing text is not writing, so no
             // line is expected for it.
             s.put_text("    ");
             s.go_to(12, 5);
             s.put_text("Disk full");
         },
         {"Disk full"}},
        {"message in the middle of the screen",
         [](Screen& s) {
             s.go_to(30, 8);
             s.put_text(abort_text);
         },
         {"CTRL 'C' pressed.  Program aborted"}},
        {"message that scrolls the screen",
         [](Screen& s) {
             // Scrolling moves the old lines to other rows, so a plain comparison row by row would
             // report them as new.
             s.go_to(40, 23);
             s.put_text(abort_text);
         },
         {"CTRL 'C' pressed.  Program aborted"}},
        {"cleared screen, then the message",
         [](Screen& s) {
             s.clear_screen();
             s.put_text(abort_text);
         },
         {"CTRL 'C' pressed.  Program aborted"}},
        {"box characters come out as Unicode",
         [](Screen& s) {
             s.go_to(1, 1);
             s.put_text("\xC9\xCD\xBB");
         },
         {"\u2554\u2550\u2557"}},
    };
    for (const auto& c : cases) {
        Screen before = busy_screen();
        Screen after = before;
        c.write(after);
        EXPECT_EQ(lines_written(before, after), c.lines) << c.name;
    }
}

TEST(TerminalText, MessageOnABlankScreenThatScrolls) {
    Screen before;
    // Starting on the bottom row scrolls at once, and here there are no old lines to tell how far
    // the screen moved.
    before.go_to(1, 25);
    Screen after = before;
    after.put_text(abort_text);
    EXPECT_EQ(lines_written(before, after), std::vector<std::string>{"CTRL 'C' pressed.  Program aborted"});
}

}  // namespace
}  // namespace qk::terminal
