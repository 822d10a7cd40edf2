#pragma once

// Report output: the screen-or-printer question, the printer status check
// and options, and the paging routines every report calls before each item.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "ui/display.h"

namespace qk::ui {

// One row of the printer options screen.
struct PrinterOption {
    const char* name;                    // 19 characters, padded
    std::int16_t value;                  // 0 or 1
    std::array<const char*, 2> labels;   // for value 0 and value 1
    std::array<std::uint8_t, 3> on_codes;  // all three sent when the value is 1
};

inline constexpr int printer_option_count = 13;
// The table with every value 0, as each print job starts.
std::array<PrinterOption, printer_option_count> printer_option_table();

// A line of a listing or report formatted as printf would write it. A line
// is formatted once; only one of 256 characters or more is formatted again
// at its full length.
template <typename... Args>
std::string printf_text(const char* pattern, Args... args) {
    char line[256];
    const int length = std::snprintf(line, sizeof line, pattern, args...);
    if (length <= 0) return std::string();
    if (static_cast<std::size_t>(length) < sizeof line) return std::string(line, static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

// 0 screen, 1 printer ready, 2 cancelled.
int screen_or_printer(Display& d);
// 1 ready, 2 cancelled.
int printer_ready(Display& d);
// 0 accepted (codes sent), 1 cancelled.
int printer_options(Display& d);

void out_text(Display& d, bool to_printer, std::string_view text);
// The message buffer in the current colour, then the text in input text
// colour, then back to main text.
void out_text_pair(Display& d, bool to_printer, std::string_view text);
void repeat_to_printer(Display& d, int count, char character);
// 1 if Esc is among the waiting keys (taken up to and including it).
int pending_escape(Display& d);

// The paging routines, called before the item with the 0-based number
// index; 1 = stop, 0 = go on.
int report_line(Display& d, bool to_printer, bool show_box, int index, int screen_lines, int print_lines,
                std::string_view subtitle, std::string_view note);
int report_section_header(Display& d, bool to_printer, bool show_box, int index, int screen_lines, bool first_section,
                          std::string_view subtitle);
int report_line_framed(Display& d, bool to_printer, int index, int screen_lines, int print_lines, int indent,
                       bool with_subtitle, std::string_view subtitle);
int screen_page(Display& d, int index, int screen_lines, std::string_view subtitle);
// On the screen 1 if the final pause was ended with Esc, otherwise 0. On
// the printer the job is ended with end_print_job: 0 when it was printed,
// 1 when it was not (the user was told).
int report_end(Display& d, bool to_printer, int count_to_show, bool aborted, bool esc_form);

// Ends the print job: true when it was printed. A job that was not (a
// write that failed, a print command that ended with an error, a printer
// the user gave up on) is told in the "PRINTER ERROR" message box, waiting
// for a key; the caller then does not count the job as printed.
bool end_print_job(Display& d);

}  // namespace qk::ui
