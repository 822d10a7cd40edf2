#pragma once

// The lowest layer of the text user interface: screen set-up, colours and
// the colour file, the title line, framed boxes and message boxes, cursor
// shapes, the speaker, the press-any-key pause and Ctrl-C.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/display.h"

namespace qk::ui {

// Beeps used across the programs.
inline constexpr int refused_beep_ms = 15;
inline constexpr int error_beep_ms = 200;
inline constexpr int notice_beep_ms = 50;

void init_screen(Display& d);
// The current attribute becomes the map entry of the attribute.
void set_text_color(Display& d, std::uint8_t attribute);
void build_color_map(Display& d);
// Reads a colour file; silently keeps the current colours when it cannot
// (false then). A junk line ends the reading: the slots read so far stay.
bool load_color_file(Display& d, const std::string& path);
void init_cursor(Display& d, int shape);
void set_cursor(Display& d, int shape);

// The heading line of every screen and printed page.
void title_line(Display& d, bool to_printer, std::string_view title);
// x and y are in/out: the top-left corner on entry (0 = centred on that
// axis); on return x is the first text column inside the box and the cursor
// stands at (x, y + 1).
void draw_box(Display& d, int width, int height, std::string_view title, int& x, int& y);
void message_box(Display& d, std::string_view text, std::uint8_t attribute, std::string_view title, int x, int y);
void show_message(Display& d, bool wait, std::string_view title, std::string_view text);
void center_text(Display& d, std::string_view text, int row);
void beep(Display& d, int hz, int ms);

void cursor_left(Display& d, int n);
void put_repeated(Display& d, int count, char character);
// Writes text at the cursor in the current attribute.
void put_text(Display& d, std::string_view text);
void go_to(Display& d, int x, int y);

// MM/DD/YY of today.
std::string today_text(const Display& d);
// 1 if the key pressed was Esc, 0 otherwise; Ctrl-End leaves.
int press_any_key(Display& d, bool esc_form);

// Installs the Ctrl-C / Ctrl-Break handler of the program.
void install_break_handler(Display& d);

// A data file of this layer could not be opened: the program's own failure
// path (Display::open_failed), else the "Can't open" message, a key and
// LeaveModule.
[[noreturn]] void file_open_failed(Display& d, const std::string& path);
// A working record of this layer, checked by the program's memory check
// when it has one.
MemoryBudget::Allocation take_working(Display& d, const std::string& name, std::uint32_t size);

}  // namespace qk::ui
