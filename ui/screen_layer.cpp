#include "ui/screen_layer.h"


#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/file.h"
#include "platform/keys.h"
#include "platform/leave.h"
#include "ui/fixed_text.h"

namespace qk::ui {

namespace {

Screen::CursorShape to_screen_shape(int shape) {
    switch (shape) {
    case cursor_hidden: return Screen::CursorShape::hidden;
    case cursor_large: return Screen::CursorShape::large;
    default: return Screen::CursorShape::normal;
    }
}

// The line under a printed title line.
const std::string underline(79, '_');

// "%02d/%02d/%02d" of today; the manual viewer shows the year with four
// digits ("%02d/%02d/%d").
FixedText<32> date_text(const Display& d, bool long_year) {
    const CalendarDate t = d.clock.today();
    FixedText<32> text;
    text.zero_padded(t.month % 100, 2).text("/").zero_padded(t.day % 100, 2).text("/");
    if (long_year)
        text.number(t.year % 10000);
    else
        text.zero_padded(t.year % 100, 2);
    return text;
}

}  // namespace

void init_screen(Display& d) {
    // The screen model is always 80x25 text; choosing the mode is reading
    // what kind of display the console stands for.
    d.color_display = d.console().is_color();
    init_cursor(d, cursor_normal);
    build_color_map(d);
    set_text_color(d, d.text_color(main_text));
}

void set_text_color(Display& d, std::uint8_t attribute) { d.screen().set_attribute(d.color_map[attribute]); }

void build_color_map(Display& d) {
    d.color_display = d.console().is_color();
    if (d.color_display) {
        for (int i = 0; i < 256; ++i) d.color_map[i] = static_cast<std::uint8_t>(i);
        return;
    }
    // Monochrome: bright text on a coloured background becomes reverse
    // video, normal text grey on grey, text on black keeps its brightness.
    for (int f = 0; f < 16; ++f) {
        int b = f == 0 ? 0 : (f <= 7 ? 7 : 15);
        for (int g = 0; g < 8; ++g) {
            int entry;
            if (g == 0) {
                entry = b;
            } else {
                if (b == 15) b = 0;
                entry = 0x70 + b;
            }
            d.color_map[(g << 4) | f] = static_cast<std::uint8_t>(entry);
        }
    }
    for (int a = 0; a < 128; ++a) d.color_map[a | 0x80] = static_cast<std::uint8_t>(d.color_map[a] | 0x80);
}

bool load_color_file(Display& d, const std::string& path) {
    std::ifstream in(resolve_case_insensitive(d.folder.file(path)), std::ios::binary);
    if (!in) return false;
    std::string line;
    auto next_line = [&]() -> bool {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    // A whole line of decimal numbers, each 0-255 (the count line may say more).
    auto parse = [&](int wanted, int* values, int limit) -> bool {
        std::istringstream fields(line);
        for (int i = 0; i < wanted; ++i) {
            long v = 0;
            if (!(fields >> v) || v < 0 || v > limit) return false;
            values[i] = static_cast<int>(v);
        }
        std::string rest;
        return !(fields >> rest);
    };
    int count = 0;
    if (!next_line() || !parse(1, &count, 2147483647)) return true;
    if (count > 10) count = 10;
    for (int slot = 0; slot < count; ++slot) {
        int pair[2];
        if (!next_line() || !parse(2, pair, 255)) break;
        d.colors.text_colors[slot] = static_cast<std::uint8_t>(pair[0]);
        d.colors.box_colors[slot] = static_cast<std::uint8_t>(pair[1]);
    }
    return true;
}

void init_cursor(Display& d, int shape) {
    d.color_display = d.console().is_color();
    // The shapes themselves (scan lines 6-7 / 5-7 on colour adapters, 10-12
    // / 9-12 on monochrome ones) are the console's business; the shape in
    // effect is remembered as the shape-3 value.
    d.saved_cursor_shape = static_cast<int>(d.screen().cursor_shape());
    set_cursor(d, shape);
}

void set_cursor(Display& d, int shape) {
    if (shape < 0 || shape > cursor_saved) {
        if (d.flavor() == Flavor::module) {
            d.screen().put_text("\n Cursor size > 3, argument for \"CURSOR ()\"");
            d.console().read_key();
        }
        return;
    }
    if (shape == cursor_saved) {
        d.screen().set_cursor_shape(to_screen_shape(d.saved_cursor_shape));
        return;
    }
    d.saved_cursor_shape = static_cast<int>(d.screen().cursor_shape());
    d.screen().set_cursor_shape(to_screen_shape(shape));
}

std::string today_text(const Display& d) { return std::string(date_text(d, false).view()); }

void title_line(Display& d, bool to_printer, std::string_view title) {
    const bool manual = d.flavor() == Flavor::manual_viewer;
    const std::string_view company = manual ? std::string_view("CORP. NAME HERE") : d.company_name;
    const int t = static_cast<int>(title.size());
    const int c = static_cast<int>(company.size());
    const int dw = (48 - t) / 2;
    const int e = (67 - dw - t - c) / 2;
    const int f = 65 - dw - t - e - c;

    // Each "%*s" with an empty text is |width| spaces: a negative width is a
    // left-justified field of that many columns. The widths only add up to
    // 80 while none of them is negative; a title or name long enough to
    // push one below zero must not spill onto the next row or past the
    // printer's line, so the text is cut at 80.
    const FixedText<32> date = date_text(d, manual);
    FixedText<80> line;
    line.spaces(5);
    if (!manual) line.spaces(10 - static_cast<int>(date.view().size()));
    line.text(date.view()).spaces(std::abs(dw)).text(title).spaces(std::abs(e)).text(company).spaces(std::abs(f));

    if (to_printer) {
        d.printer().write(line.view());
        d.printer().write("\r");
        d.printer().write(underline);
        return;
    }
    set_text_color(d, d.text_color(main_text));
    d.screen().clear_screen();
    set_text_color(d, d.text_color(input_text));
    d.screen().go_to(1, 1);
    d.screen().put_text(line.view());
    if (manual) set_text_color(d, d.text_color(main_text));
}

void draw_box(Display& d, int width, int height, std::string_view title, int& x, int& y) {
    Screen& s = d.screen();
    const int w = width + 4;
    if (x == 0) x = (d.flavor() == Flavor::module ? 74 - width : 76 - width) / 2;
    if (y == 0) y = (25 - height) / 2;
    const std::uint8_t current = s.attribute();

    s.go_to(x, y);
    s.put_char(201);
    if (!title.empty()) {
        const int len = static_cast<int>(title.size());
        const int k = (w - len) / 2 - 1;
        for (int i = 0; i < k; ++i) s.put_char(205);
        s.put_char(181);
        set_text_color(d, static_cast<std::uint8_t>((current & 0xF0) | (d.text_color(box_title) & 0x0F)));
        s.put_text(title);
        s.set_attribute(current);
        s.put_char(198);
        for (int i = 0; i < width + 2 - k - len; ++i) s.put_char(205);
    } else {
        for (int i = 0; i < w; ++i) s.put_char(205);
    }
    s.put_char(187);
    for (int r = 1; r <= height; ++r) {
        s.go_to(x, y + r);
        s.put_char(186);
        for (int i = 0; i < w; ++i) s.put_char(' ');
        s.put_char(186);
    }
    s.go_to(x, y + height + 1);
    s.put_char(200);
    for (int i = 0; i < w; ++i) s.put_char(205);
    s.put_char(188);
    x += 3;
    s.go_to(x, y + 1);
}

void message_box(Display& d, std::string_view text, std::uint8_t attribute, std::string_view title, int x, int y) {
    draw_box(d, static_cast<int>(text.size()), 1, title, x, y);
    set_text_color(d, attribute);
    d.screen().put_text(text);
}

void show_message(Display& d, bool wait, std::string_view title, std::string_view text) {
    if (!title.empty()) title_line(d, false, title);
    message_box(d, text.empty() ? std::string_view("NO RECORDS FOUND") : text, d.text_color(input_text), "", 0, 0);
    if (wait) press_any_key(d, false);
}

void center_text(Display& d, std::string_view text, int row) {
    d.screen().go_to((80 - static_cast<int>(text.size())) / 2, row);
    d.screen().put_text(text);
}

void beep(Display& d, int hz, int ms) { d.console().beep(hz, ms); }

void cursor_left(Display& d, int n) { d.screen().go_to(d.screen().cursor_x() - n, d.screen().cursor_y()); }

void put_repeated(Display& d, int count, char character) {
    for (int i = 0; i < count; ++i) d.screen().put_char(static_cast<std::uint8_t>(character));
}

void put_text(Display& d, std::string_view text) { d.screen().put_text(text); }
void go_to(Display& d, int x, int y) { d.screen().go_to(x, y); }

int press_any_key(Display& d, bool esc_form) {
    set_cursor(d, cursor_hidden);
    set_text_color(d, d.text_color(input_text));
    d.message_buffer = d.flavor() == Flavor::manual_viewer ? "  PRESS ANY KEY TO CONTINUE  " : "  PRESS ANY KEY TO CONTINUE ";
    if (esc_form) d.message_buffer += "*** PRESS \"ESC\" FOR MENU  ";
    center_text(d, d.message_buffer, 25);

    int k = d.console().read_key();
    if (k == key::ctrl_end) {
        switch (d.flavor()) {
        case Flavor::module: throw LeaveModule{0};
        case Flavor::colour_program: throw LeaveModule{1};
        case Flavor::manual_viewer:
            set_text_color(d, d.text_color(main_text));
            d.screen().clear_screen();
            throw LeaveModule{0};
        }
    }
    set_text_color(d, d.text_color(main_text));
    d.screen().clear_screen();
    set_cursor(d, d.flavor() == Flavor::colour_program ? cursor_saved : cursor_normal);
    return k == key::escape ? 1 : 0;
}

void install_break_handler(Display& d) {
    Display* display = &d;
    d.console().on_break([display] {
        // Standard output of the old console turned each line feed into a
        // carriage return and a line feed.
        const std::string text = "\n\n\n\n CTRL 'C' pressed.  Program aborted \n\n";
        for (char ch : text) {
            if (ch == '\n') display->screen().put_char('\r');
            display->screen().put_char(static_cast<std::uint8_t>(ch));
        }
        // The terminal is given back first, so that the words written to
        // standard output stay visible after the program has ended.
        display->console().finish(1);
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        std::exit(1);
    });
}

void file_open_failed(Display& d, const std::string& path) {
    if (d.open_failed) d.open_failed(path);
    beep(d, 500, error_beep_ms);
    set_text_color(d, d.text_color(main_text));
    d.screen().clear_screen();
    d.screen().put_text("\nCan't open " + path + "\n");
    press_any_key(d, false);
    throw LeaveModule{0};
}

MemoryBudget::Allocation take_working(Display& d, const std::string& name, std::uint32_t size) {
    if (d.allocate_working) return d.allocate_working(name, size);
    return {};
}

}  // namespace qk::ui
