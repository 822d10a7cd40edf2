// Tries a console by hand: draws frames, the 16x8 colours with blink, the
// code page 437 glyphs, and echoes the key codes that arrive with their
// names. Keys: c cycles the cursor shape, b beeps, s runs a child shell,
// e replaces the program by a shell command, q leaves through std::exit
// without finishing, k crashes; Ctrl-C runs the break handler; Esc twice
// in a row ends.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/start_options.h"

namespace {

// w and h measure the inside, so the box covers w + 2 columns and h + 2 rows. With x 2, y 2, w 6
// and h 2 it fills columns 2-9 and rows 2-5.
void frame(qk::Screen& s, int x, int y, int w, int h, std::uint8_t attribute) {
    s.set_attribute(attribute);
    s.go_to(x, y);
    s.put_char(201);
    for (int i = 0; i < w; ++i) s.put_char(205);
    s.put_char(187);
    for (int r = 1; r <= h; ++r) {
        s.go_to(x, y + r);
        s.put_char(186);
        for (int i = 0; i < w; ++i) s.put_char(' ');
        s.put_char(186);
    }
    s.go_to(x, y + h + 1);
    s.put_char(200);
    for (int i = 0; i < w; ++i) s.put_char(205);
    s.put_char(188);
}

std::string key_name(int key) {
    using namespace qk::key;
    struct Name {
        int code;
        const char* name;
    };
    static const Name names[] = {
        {f1, "F1"},       {f2, "F2"},         {f3, "F3"},      {f4, "F4"},         {f5, "F5"},
        {f6, "F6"},       {f7, "F7"},         {f8, "F8"},      {f9, "F9"},         {f10, "F10"},
        {home, "Home"},   {up, "Up"},         {page_up, "PgUp"}, {left, "Left"},   {right, "Right"},
        {end, "End"},     {down, "Down"},     {page_down, "PgDn"}, {insert, "Ins"}, {del, "Del"},
        {ctrl_end, "Ctrl-End"}, {backspace, "Bksp"}, {tab, "Tab"}, {enter, "Enter"}, {escape, "Esc"},
    };
    // The table is searched before the ranges below, so a control code listed in it gets its key
    // name and not a Ctrl- name.
    for (const auto& n : names)
        if (n.code == key) return n.name;
    if (key > 32 && key < 127) return std::string("'") + static_cast<char>(key) + "'";
    if (key == 32) return "Space";
    // Control codes map to the letter 64 places higher: 3 gives '@' + 3, which is "Ctrl-C".
    // Unlisted codes from 127 up get an empty name.
    if (key < 32) return "Ctrl-" + std::string(1, static_cast<char>('@' + key));
    return "";
}

// Repaints the whole screen from the log on every call, so whatever a child shell or a beep left
// behind is gone after the next pass of the main loop.
void draw(qk::Console& console, const std::deque<std::string>& log) {
    qk::Screen& s = console.screen();
    s.set_attribute(0x1E);
    s.clear_screen();
    s.set_attribute(0x70);
    s.go_to(1, 1);
    s.put_text("  keyecho: colours, glyphs and keys of this console                             ");
    const std::uint8_t colours[] = {0x1E, 0x70, 0x4F, 0x2A, 0x0B, 0x7C, 0xCE, 0x5D};
    // Boxes are 8 columns wide and start 9 apart, at 2, 11 and so on up to 65, which leaves one
    // free column between them.
    for (int i = 0; i < 8; ++i) frame(s, 2 + i * 9, 2, 6, 2, colours[i]);
    s.set_attribute(0x1F);
    s.go_to(2, 6);
    s.put_text("Arrows: \x18 \x19 \x1a \x1b  glyphs: ");
    // The four codes skipped are ASCII line feed, carriage return, backspace and bell, which stand
    // for actions and not for pictures.
    for (int c = 1; c < 32; ++c)
        if (c != '\n' && c != '\r' && c != '\b' && c != '\a') s.put_char(static_cast<std::uint8_t>(c));
    s.go_to(2, 7);
    // This row and the next two together show the codes 128-255, with at most 48 on a row.
    for (int c = 176; c < 224; ++c) s.put_char(static_cast<std::uint8_t>(c));
    s.go_to(2, 8);
    for (int c = 128; c < 176; ++c) s.put_char(static_cast<std::uint8_t>(c));
    s.go_to(2, 9);
    for (int c = 224; c < 256; ++c) s.put_char(static_cast<std::uint8_t>(c));
    // The 16 foregrounds on the 8 backgrounds, then the same with blink.
    for (int bg = 0; bg < 8; ++bg) {
        s.go_to(2, 11 + bg);
        for (int fg = 0; fg < 16; ++fg) {
            // The background goes in the high digit and the foreground in the low one: bg 1 and fg
            // 14 give 0x1E, and the cell reads "1E ". Sixteen cells of three characters end at
            // column 49, clear of the log at column 53.
            s.set_attribute(static_cast<std::uint8_t>(bg << 4 | fg));
            char cell[4];
            std::snprintf(cell, sizeof cell, "%X%X ", bg, fg);
            s.put_text(cell);
        }
    }
    s.go_to(2, 19);
    for (int bg = 0; bg < 8; ++bg) {
        // The top bit adds the blink to the same layout, so bg 4 gives 0xCF.
        s.set_attribute(static_cast<std::uint8_t>(0x80 | bg << 4 | 0x0F));
        s.put_text("blink ");
    }
    s.set_attribute(0x1E);
    // The main loop keeps at most 10 entries, so the log fills rows 11-20 and stays above the
    // cursor's resting place.
    int row = 11;
    for (const auto& line : log) {
        s.go_to(53, row++);
        s.put_text(line);
    }
    s.set_attribute(0x70);
    s.go_to(1, 24);
    s.put_text(" c cursor  b beep  s child  e exec  q exit()  k crash  ^C break  Esc Esc ends  ");
    s.set_attribute(0x1B);
    s.go_to(2, 25);
    char status[80];
    std::snprintf(status, sizeof status, "colour display: %s   cursor shape: %d", console.is_color() ? "yes" : "no",
                  static_cast<int>(s.cursor_shape()));
    s.put_text(status);
    // The cursor is parked last, on a free spot under the log, where a change of its shape can be
    // seen.
    s.go_to(53, 22);
}

}  // namespace

int main() {
    const qk::StartOptions start = qk::StartOptions::from_environment();
    qk::export_to_children(start);
    auto console = qk::open_console("keyecho", start.console);
    // As the programs do it: the message goes on the screen, then the end.
    console->on_break([&console] {
        // std::exit does not destroy main's local objects, so the handler must finish the console
        // itself before it exits.
        console->screen().set_attribute(0x07);
        console->screen().put_text("\r\n\r\n\r\n\r\n CTRL 'C' pressed.  Program aborted \r\n\r\n");
        console->finish(1);
        std::exit(1);
    });
    qk::Screen& s = console->screen();
    std::deque<std::string> log;
    int last = 0;
    for (;;) {
        draw(*console, log);
        int key = console->read_key();
        char line[40];
        // Extended keys are logged by scan code in hex, others by the key code itself. The entry
        // is added before the Esc test, but the second Esc leaves the loop before another draw.
        std::snprintf(line, sizeof line, "key %3d  %s0x%02X %s", key, qk::key::is_extended(key) ? "ext " : "    ",
                      qk::key::is_extended(key) ? qk::key::scan_code(key) : key, key_name(key).c_str());
        log.push_back(line);
        if (log.size() > 10) log.pop_front();
        // The comparison uses the key before this one, so it has to come before last is updated.
        // Any key between two Esc presses starts the count again.
        if (key == qk::key::escape && last == qk::key::escape) break;
        last = key;
        switch (key) {
        case 'c':
            // The shape steps through the values 0, 1, 2 and back to 0.
            s.set_cursor_shape(static_cast<qk::Screen::CursorShape>((static_cast<int>(s.cursor_shape()) + 1) % 3));
            break;
        case 'b': console->beep(500, 200); break;
        case 's': qk::run_and_wait(*console, "/bin/sh", {"-c", "echo 'A child shell. Press Enter.'; read x"}); break;
        case 'e': qk::replace_process(*console, "/bin/sh", {"-c", "echo 'keyecho replaced by a shell command'"}); break;
        // No finish call comes first here, unlike in the break handler, so this key shows how the
        // console copes with a bare exit.
        case 'q': std::exit(0);
        case 'k': std::raise(SIGSEGV); break;
        default: break;
        }
    }
    console->finish(0);
    return 0;
}
