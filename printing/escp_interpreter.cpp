#include "printing/escp_interpreter.h"

#include <algorithm>
#include <cstdio>

#include "printing/escape_length.h"
#include "printing/overprint.h"

namespace qk::printing {

namespace {

constexpr std::uint8_t esc = 0x1B;

std::uint8_t param(std::string_view sequence, std::size_t i) { return static_cast<std::uint8_t>(sequence[i]); }

// The switch parameter of ESC -, ESC W, ESC p and the like: 0 or '0' off,
// 1 or '1' on; the printer ignores other values.
void set_switch(bool& flag, std::uint8_t n) {
    if (n == 0 || n == '0') flag = false;
    if (n == 1 || n == '1') flag = true;
}

std::string command_name(std::string_view sequence) {
    if (sequence.size() < 2) return "ESC";
    const std::uint8_t c = param(sequence, 1);
    if (c > 0x20 && c < 0x7F) return std::string("ESC ") + static_cast<char>(c);
    char name[16];
    std::snprintf(name, sizeof name, "ESC 0x%02X", c);
    return name;
}

}  // namespace

std::string SkippedSequences::summary() const {
    std::string text;
    for (const auto& [name, count] : counts) {
        if (!text.empty()) text += ", ";
        text += name + " (" + std::to_string(count) + (count == 1 ? " time)" : " times)");
    }
    if (cut_short) {
        if (!text.empty()) text += ", ";
        text += "a sequence cut short by the end of the input";
    }
    return text;
}

EscpInterpreter::EscpInterpreter(const ProportionalWidths& widths, PageSink& sink) : widths_(widths), sink_(sink) {}

void EscpInterpreter::feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (data_left_ > 0) {
            const std::size_t n = std::min(data_left_, bytes.size() - i);
            data_left_ -= n;
            i += n;
            continue;
        }
        feed_byte(static_cast<std::uint8_t>(bytes[i]));
        ++i;
    }
}

void EscpInterpreter::feed_byte(std::uint8_t byte) {
    if (packed_left_ > 0 || literal_left_ > 0 || repeat_byte_next_) {
        pass_packed_byte(byte);
    } else if (!sequence_.empty()) {
        add_to_sequence(byte);
    } else if (byte == esc) {
        sequence_.assign(1, static_cast<char>(esc));
        sequence_needs_ = 2;
    } else {
        control_or_character(byte);
    }
}

// Run-length packed raster data: a counter byte below 128 is followed by
// that many plus one bytes as they are; one from 128 by a single byte
// repeated 257 minus the counter times.
void EscpInterpreter::pass_packed_byte(std::uint8_t byte) {
    if (literal_left_ > 0) {
        --literal_left_;
    } else if (repeat_byte_next_) {
        repeat_byte_next_ = false;
    } else {
        const std::size_t run = byte < 128 ? byte + 1u : 257u - byte;
        if (byte < 128)
            literal_left_ = run;
        else
            repeat_byte_next_ = true;
        packed_left_ -= std::min(run, packed_left_);
    }
}

void EscpInterpreter::add_to_sequence(std::uint8_t byte) {
    sequence_.push_back(static_cast<char>(byte));
    if (sequence_.size() < sequence_needs_) return;
    const EscapeLength length = escape_length(sequence_);
    if (!length.complete) {
        sequence_needs_ = length.bytes;
        return;
    }
    const std::string sequence = std::move(sequence_);
    sequence_.clear();
    data_left_ = length.data;
    packed_left_ = length.packed_data;
    if (length.data > 0 || length.packed_data > 0 || !length.known)
        skip(sequence, length.known);
    else
        execute(sequence);
}

void EscpInterpreter::skip(std::string_view sequence, bool known) {
    ++skipped_.counts[command_name(sequence) + (known ? "" : " (unknown)")];
}

void EscpInterpreter::control_or_character(std::uint8_t byte) {
    switch (byte) {
    case '\r': carriage_return(); return;
    case '\n': line_feed(); return;
    case '\f': form_feed(); return;
    case '\v': vertical_tab(); return;
    case '\b': backspace(); return;
    case '\t': horizontal_tab(); return;
    case 0x0E: mode_.double_width_line = true; return;   // SO
    case 0x0F: mode_.condensed = true; return;           // SI
    case 0x12: mode_.condensed = false; return;          // DC2
    case 0x14: mode_.double_width_line = false; return;  // DC4
    default: break;
    }
    // Other control codes (NUL in the printer options' codes among them)
    // and DEL print nothing.
    if (byte < 0x20 || byte == 0x7F) return;
    if (byte >= 0x80 && byte < 0xA0 && mode_.upper_controls) return;
    print_character(byte);
}

void EscpInterpreter::execute(std::string_view s) {
    if (execute_style(s) || execute_format(s) || execute_position(s)) return;
    switch (param(s, 1)) {
    // Commands that change nothing on paper: print direction and speed,
    // paper-out detection, the sheet feeder, printing the line at once,
    // the most significant bit cancelled.
    case 'U':
    case 's':
    case '8':
    case '9':
    case '<':
    case 0x19:
    case 'i':
    case '#': return;
    default: skip(s, true);
    }
}

// Type styles and pitches; true when the sequence was one of them.
bool EscpInterpreter::execute_style(std::string_view s) {
    PrintMode& m = mode_;
    const std::uint8_t n = s.size() > 2 ? param(s, 2) : 0;
    switch (param(s, 1)) {
    case '@': reset(); return true;
    case 'x': set_switch(m.letter_quality, n); return true;
    case '-': set_switch(m.underline, n); return true;
    case 'G': m.double_strike = true; return true;
    case 'H': m.double_strike = false; return true;
    case 'S':
        if (n == 0 || n == '0') m.script = 1;
        if (n == 1 || n == '1') m.script = -1;
        return true;
    case 'T': m.script = 0; return true;
    case 'p': set_switch(m.proportional, n); return true;
    case 'W': set_switch(m.double_width, n); return true;
    case 0x0E: m.double_width_line = true; return true;
    case 0x0F: m.condensed = true; return true;
    case '4': m.italic = true; return true;
    case '5': m.italic = false; return true;
    case 'E': m.emphasized = true; return true;
    case 'F': m.emphasized = false; return true;
    case 'P': m.pitch = PrintMode::Pitch::pica; return true;
    case 'M': m.pitch = PrintMode::Pitch::elite; return true;
    case 'g': m.pitch = PrintMode::Pitch::fifteen; return true;
    case '6': m.upper_controls = false; return true;
    case '7': m.upper_controls = true; return true;
    case '!':  // master select: all of these at once
        m.pitch = (n & 0x01) ? PrintMode::Pitch::elite : PrintMode::Pitch::pica;
        m.proportional = n & 0x02;
        m.condensed = n & 0x04;
        m.emphasized = n & 0x08;
        m.double_strike = n & 0x10;
        m.double_width = n & 0x20;
        m.italic = n & 0x40;
        m.underline = n & 0x80;
        return true;
    default: return false;
    }
}

// Line spacing, page length, margins and tabs.
bool EscpInterpreter::execute_format(std::string_view s) {
    PageFormat& f = format_;
    const std::uint8_t n = s.size() > 2 ? param(s, 2) : 0;
    switch (param(s, 1)) {
    case '0': f.line_spacing = units_per_inch / 8; return true;
    case '1': f.line_spacing = 7 * units_per_inch / 72; return true;
    case '2': f.line_spacing = units_per_inch / 6; return true;
    case '3': f.line_spacing = 2 * n; return true;  // n/180 inch
    case 'A': f.line_spacing = 6 * n; return true;  // n/60 inch
    case '+': f.line_spacing = n; return true;      // n/360 inch
    case 'C': {
        // Page length in lines of the current spacing, or (after NUL) in
        // inches; it cancels the skip over the perforation.
        const int length = n != 0 ? n * f.line_spacing : param(s, 3) * units_per_inch;
        if (length > 0 && length <= 22 * units_per_inch) {
            f.page_length = length;
            f.bottom_margin = 0;
        }
        return true;
    }
    case 'N':
        if (n > 0 && n * f.line_spacing < f.page_length) f.bottom_margin = n * f.line_spacing;
        return true;
    case 'O': f.bottom_margin = 0; return true;
    case 'l': {
        const int margin = n * fixed_advance();
        if (margin < f.right_margin) f.left_margin = margin;
        x_ = std::max(x_, f.left_margin);
        return true;
    }
    case 'Q': {
        const int margin = n * fixed_advance();
        if (margin > f.left_margin && margin <= PageFormat::line_width) f.right_margin = margin;
        return true;
    }
    case 'D': set_tabs(s.substr(2)); return true;
    case 'B': set_vertical_tabs(s.substr(2)); return true;
    default: return false;
    }
}

// Moves of the print position that print nothing.
bool EscpInterpreter::execute_position(std::string_view s) {
    switch (param(s, 1)) {
    case '$': {  // absolute, in 1/60 inch from the left margin
        const int x = format_.left_margin + 6 * (param(s, 2) + 256 * param(s, 3));
        if (x <= format_.right_margin) x_ = x;
        return true;
    }
    case '\\': {  // relative, in 1/120 inch (draft) or 1/180 inch (letter quality)
        const auto steps = static_cast<std::int16_t>(param(s, 2) + 256 * param(s, 3));
        const int x = x_ + steps * (mode_.letter_quality ? 2 : 3);
        if (x >= format_.left_margin && x <= format_.right_margin) x_ = x;
        return true;
    }
    case 'J': advance_paper(2 * param(s, 2)); return true;  // n/180 inch, no carriage return
    case 'j': y_ = std::max(0, y_ - param(s, 2) * units_per_inch / 216); return true;
    default: return false;
    }
}

void EscpInterpreter::reset() {
    mode_ = PrintMode{};
    format_ = PageFormat{};
    x_ = std::min(x_, format_.right_margin);
}

void EscpInterpreter::set_tabs(std::string_view stops) {
    std::vector<int> tabs;
    const int width = fixed_advance();
    int previous = 0;
    for (char c : stops) {
        const int column = static_cast<std::uint8_t>(c);
        if (column == 0 || column <= previous) break;
        tabs.push_back(column * width);
        previous = column;
    }
    format_.tabs = std::move(tabs);
}

void EscpInterpreter::set_vertical_tabs(std::string_view stops) {
    format_.vertical_tabs.clear();
    int previous = 0;
    for (char c : stops) {
        const int line = static_cast<std::uint8_t>(c);
        if (line == 0 || line <= previous) break;
        format_.vertical_tabs.push_back(line * format_.line_spacing);
        previous = line;
    }
}

// The width of a character of the fixed pitch: 10, 12 or 15 characters an
// inch, condensed to 17 or 20, doubled in double width.
int EscpInterpreter::fixed_advance() const {
    int width = 36;
    switch (mode_.pitch) {
    case PrintMode::Pitch::pica: width = mode_.condensed ? 21 : 36; break;
    case PrintMode::Pitch::elite: width = mode_.condensed ? 18 : 30; break;
    case PrintMode::Pitch::fifteen: width = 24; break;
    }
    if (mode_.double_width || mode_.double_width_line) width *= 2;
    return width;
}

int EscpInterpreter::character_advance(std::uint8_t code) const {
    if (!mode_.proportional) return fixed_advance();
    const int width = std::max(1, widths_.width(code, mode_.emphasized));
    return (mode_.double_width || mode_.double_width_line) ? 2 * width : width;
}

std::uint16_t EscpInterpreter::strike_style() const {
    std::uint16_t s = 0;
    if (mode_.emphasized) s |= style::emphasized;
    if (mode_.italic) s |= style::italic;
    if (mode_.proportional) s |= style::proportional;
    if (mode_.double_strike) s |= style::double_strike;
    if (mode_.script > 0) s |= style::superscript;
    if (mode_.script < 0) s |= style::subscript;
    if (mode_.double_width || mode_.double_width_line) s |= style::double_width;
    if (mode_.letter_quality) s |= style::letter_quality;
    return s;
}

void EscpInterpreter::print_character(std::uint8_t code) {
    const int advance = character_advance(code);
    // A character that does not fit before the right margin goes to the
    // start of the next line, as the printer wraps a long line.
    if (x_ + advance > format_.right_margin && x_ > format_.left_margin) {
        carriage_return();
        line_feed();
    }
    const bool blank = code == ' ' || code == 0xFF;
    page_.strikes.push_back({x_, y_, advance, code, strike_style(), blank ? Ink::blank : Ink::text});
    if (mode_.underline) {
        if (!page_.underlines.empty() && page_.underlines.back().y == y_ && page_.underlines.back().x1 == x_)
            page_.underlines.back().x1 = x_ + advance;
        else
            page_.underlines.push_back({x_, x_ + advance, y_});
    }
    last_advance_ = advance;
    x_ += advance;
}

void EscpInterpreter::carriage_return() { x_ = format_.left_margin; }

// A line feed also returns the carriage, as on every ESC/P printer.
void EscpInterpreter::line_feed() {
    mode_.double_width_line = false;
    x_ = format_.left_margin;
    advance_paper(format_.line_spacing);
}

// Past the last line of the page (the bottom margin left out when the
// perforation is skipped) the paper moves on to the top of the next page.
void EscpInterpreter::advance_paper(int units) {
    y_ += units;
    if (y_ >= format_.page_length - format_.bottom_margin) eject_page();
}

void EscpInterpreter::form_feed() {
    mode_.double_width_line = false;
    x_ = format_.left_margin;
    eject_page();
}

void EscpInterpreter::vertical_tab() {
    if (format_.vertical_tabs.empty()) {
        line_feed();
        return;
    }
    for (int stop : format_.vertical_tabs) {
        if (stop > y_ && stop < format_.page_length - format_.bottom_margin) {
            mode_.double_width_line = false;
            x_ = format_.left_margin;
            y_ = stop;
            return;
        }
    }
    form_feed();
}

// Back one character: of the current pitch, or in proportional spacing the
// width of the character printed last.
void EscpInterpreter::backspace() {
    const int back = mode_.proportional ? last_advance_ : fixed_advance();
    x_ = std::max(format_.left_margin, x_ - back);
}

// To the next tab stop; one beyond the right margin is not moved to. The
// move is not underlined.
void EscpInterpreter::horizontal_tab() {
    const int from = x_ - format_.left_margin;
    int next = -1;
    if (format_.tabs) {
        for (int stop : *format_.tabs) {
            if (stop > from) {
                next = stop;
                break;
            }
        }
    } else {
        const int every = 8 * (mode_.proportional ? 36 : fixed_advance());
        next = (from / every + 1) * every;
    }
    if (next >= 0 && format_.left_margin + next <= format_.right_margin) x_ = format_.left_margin + next;
}

void EscpInterpreter::eject_page() {
    page_.number = ++pages_;
    settle_overprints(page_);
    sink_.page(page_);
    page_ = Page{};
    y_ = 0;
}

void EscpInterpreter::finish() {
    if (!sequence_.empty() || data_left_ > 0 || packed_left_ > 0 || literal_left_ > 0 || repeat_byte_next_) {
        skipped_.cut_short = true;
        sequence_.clear();
    }
    data_left_ = packed_left_ = literal_left_ = 0;
    repeat_byte_next_ = false;
    if (page_.has_ink() || pages_ == 0) eject_page();
}

}  // namespace qk::printing
