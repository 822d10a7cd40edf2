#pragma once

// The ESC/P printer, as far as paper shows it: it takes the bytes of a print
// stream as the module sends them to a dot-matrix printer (reset, the
// printer options' type styles, pitches and line spacings, carriage return,
// line feed, form feed, backspace, tabs, overprinting after a carriage
// return, code page 437 characters) and lays out the pages that printer
// would print, handing each finished page to a sink.
//
// The stream may arrive in pieces of any size; a sequence split between two
// pieces is put together. Every input ends: an escape sequence the filter
// does not render is passed over by its length and counted, a sequence cut
// short by the end of the input is counted too.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/page.h"

namespace qk::printing {

// Widths of the proportional face (ESC p 1), which only the fonts know.
class ProportionalWidths {
public:
    virtual ~ProportionalWidths() = default;
    // The width of the character, in 1/360 inch, at single width.
    virtual int width(std::uint8_t code, bool emphasized) const = 0;
};

// The escape sequences passed over without being rendered.
struct SkippedSequences {
    std::map<std::string, int> counts;  // by command name, e.g. "ESC K"
    bool cut_short = false;             // the input ended inside a sequence

    bool empty() const { return counts.empty() && !cut_short; }
    // One line for the user, e.g. "ESC K (2 times), ESC w (1 time)".
    std::string summary() const;
};

// Type styles and pitch: what the printer options and the other style
// commands set.
struct PrintMode {
    enum class Pitch : std::uint8_t { pica, elite, fifteen };  // 10, 12, 15 characters an inch
    Pitch pitch = Pitch::pica;
    bool condensed = false;          // SI: 17 (pica) or 20 (elite) characters an inch
    bool double_width = false;       // ESC W 1
    bool double_width_line = false;  // SO: double width to the end of the line
    bool proportional = false;
    bool emphasized = false;
    bool double_strike = false;
    bool italic = false;
    bool underline = false;
    bool letter_quality = false;
    std::int8_t script = 0;       // 1 superscript, -1 subscript
    bool upper_controls = false;  // ESC 7: codes 128-159 are control codes, not characters
};

// Line spacing, page length and margins, in 1/360 inch.
struct PageFormat {
    static constexpr int line_width = 8 * units_per_inch;  // 80 columns at 10 characters an inch
    int line_spacing = units_per_inch / 6;
    int page_length = 11 * units_per_inch;  // 66 lines at 1/6 inch
    int bottom_margin = 0;                  // skip over perforation
    int left_margin = 0;
    int right_margin = line_width;
    // Horizontal tab stops from the left margin; none set: every eight
    // characters of the current pitch.
    std::optional<std::vector<int>> tabs;
    std::vector<int> vertical_tabs;  // from the top of form
};

class EscpInterpreter {
public:
    EscpInterpreter(const ProportionalWidths& widths, PageSink& sink);

    void feed(std::string_view bytes);
    // The end of the input: the page in progress is ejected if anything is
    // printed on it, and a stream that printed nothing still gives one
    // (blank) page.
    void finish();

    const SkippedSequences& skipped() const { return skipped_; }
    int pages() const { return pages_; }

private:
    void feed_byte(std::uint8_t byte);
    void pass_packed_byte(std::uint8_t byte);
    void add_to_sequence(std::uint8_t byte);
    void control_or_character(std::uint8_t byte);
    void execute(std::string_view sequence);
    bool execute_style(std::string_view sequence);
    bool execute_format(std::string_view sequence);
    bool execute_position(std::string_view sequence);
    void skip(std::string_view sequence, bool known);

    void print_character(std::uint8_t code);
    void carriage_return();
    void line_feed();
    void advance_paper(int units);
    void form_feed();
    void backspace();
    void horizontal_tab();
    void vertical_tab();
    void eject_page();
    void reset();
    void set_tabs(std::string_view stops);
    void set_vertical_tabs(std::string_view stops);

    int fixed_advance() const;
    int character_advance(std::uint8_t code) const;
    std::uint16_t strike_style() const;

    const ProportionalWidths& widths_;
    PageSink& sink_;
    PrintMode mode_;
    PageFormat format_;
    Page page_;
    int x_ = 0;
    int y_ = 0;
    int last_advance_ = 0;
    int pages_ = 0;

    // An escape sequence being read, and how many bytes it must hold before
    // its length is asked again.
    std::string sequence_;
    std::size_t sequence_needs_ = 0;
    // Data after a skipped command still to pass over: plain, and run-length
    // packed (its unpacked bytes, the literal bytes of the current run, and
    // whether the repeated byte of a run is still to come).
    std::size_t data_left_ = 0;
    std::size_t packed_left_ = 0;
    std::size_t literal_left_ = 0;
    bool repeat_byte_next_ = false;
    SkippedSequences skipped_;
};

}  // namespace qk::printing
