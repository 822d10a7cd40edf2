#pragma once

// Colour files as this program reads and writes them, and the question for
// a file name when the program runs without one.

#include <optional>
#include <string>

#include "ui/display.h"

namespace qk::huepick {

// The bytes of a colour file for the colour set: the slot count 10, then
// one line per slot with the text and the frame colour, each line ending
// in a carriage return and a line feed.
std::string colour_file_text(const ui::ColorSet& colours);

// Reads the file into the display's colours. A line that is not two
// numbers from 0 to 255 ends the reading: the slots read before it apply,
// the others stay as they were. False, with the system's error number,
// when the file cannot be opened.
bool read_colour_file(ui::Display& d, const std::string& path, int& error);

// Replaces the file with the colour set; false, with the system's error
// number, when it cannot be written (the old file then stays).
bool write_colour_file(const ui::ColorSet& colours, const std::string& path, int& error);

// On a cleared screen a new line, "name: " and the system's description of
// the error, then the press-any-key pause.
void report_file_error(ui::Display& d, const std::string& name, int error);

// Asks for a file name in a box above the bottom row; the name typed
// followed by ".clr", or nothing when the user typed E. When must_exist is
// set, a file that cannot be opened for reading asks again.
std::optional<std::string> ask_file_name(ui::Display& d, bool must_exist);

}  // namespace qk::huepick
