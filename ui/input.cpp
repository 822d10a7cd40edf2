/*
 * Turns key presses into results: a line edited in place, one of two answers, or the number of a
 * list entry. Each key loop draws its field or box first and then reads keys until a closing one
 * arrives; Ctrl-End throws LeaveModule instead, so the caller gets no result. ask_choice and
 * choice_list hide the cursor and return with it set to normal. The two rounding routines use no
 * Display.
 */
#include "ui/input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/keys.h"
#include "platform/leave.h"
#include "ui/screen_layer.h"

namespace qk::ui {

namespace {

int upper(int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; }

[[noreturn]] void leave_on_ctrl_end(Display& d) {
    // The colour program ends with exit code 1 at once, without saving.
    throw LeaveModule{d.flavor() == Flavor::colour_program ? 1 : 0};
}

// Entries of a choice list: strings[1] up to the "~" end mark.
int entry_count(const std::vector<std::string>& strings) {
    // An empty string still counts as an entry, and a list without the end mark runs to the end of
    // the vector.
    int n = 0;
    for (std::size_t i = 1; i < strings.size(); ++i) {
        if (!strings[i].empty() && strings[i][0] == '~') break;
        ++n;
    }
    return n;
}

}  // namespace

// Edits buffer directly, so what was typed stays in it whichever key ends the field. In the colour
// program Enter returns 0 even for an empty buffer and 1 means Esc; in the other flavors 1 means
// Enter on an empty buffer.
int input_field(Display& d, std::string_view prompt, std::string& buffer, int max_length, bool no_spaces) {
    if (max_length < 0) max_length = 0;
    const bool colour_program = d.flavor() == Flavor::colour_program;
    // A default longer than the field (an offered 12.35 in a field of four)
    // is shown and kept whole, so Enter never changes a stored value; no
    // character can be added to it, and Backspace shortens it as usual.
    const int gap = std::max(0, max_length - static_cast<int>(buffer.size()));
    put_text(d, std::string(prompt) + " <" + buffer);
    put_repeated(d, gap, ' ');
    put_text(d, ">");
    // Steps back over the padding and the ">" to the end of the default: with "ABC" in a field of
    // 8 the gap is 5 and the cursor moves 6 columns.
    cursor_left(d, gap + 1);

    for (;;) {
        int k = d.console().read_key();
        if (!colour_program) k = upper(k);
        if (key::is_extended(k)) {
            if (k == key::ctrl_end) leave_on_ctrl_end(d);
            continue;
        }
        if (k == key::backspace) {
            if (!buffer.empty()) {
                cursor_left(d, 1);
                put_text(d, " ");
                cursor_left(d, 1);
                buffer.pop_back();
            }
            continue;
        }
        if (k == key::enter) {
            if (colour_program) return 0;
            return buffer.empty() ? 1 : 0;
        }
        if (colour_program && k == key::escape) return 1;
        if (k >= 32 && k <= 126) {
            // Tests with >= because the default may already be longer than the field.
            if (static_cast<int>(buffer.size()) >= max_length || (no_spaces && k == ' ')) {
                if (colour_program)
                    d.screen().put_char('\a');
                else
                    beep(d, 500, refused_beep_ms);
                continue;
            }
            buffer.push_back(static_cast<char>(k));
            d.screen().put_char(static_cast<std::uint8_t>(k));
            continue;
        }
        if (!colour_program) beep(d, 500, refused_beep_ms);
    }
}

int ask_choice(Display& d, std::string_view message, char first_key, char second_key, int x, int y) {
    set_cursor(d, cursor_hidden);
    set_text_color(d, d.box_color(input_box));
    draw_box(d, static_cast<int>(message.size()), 1, "", x, y);
    put_text(d, message);
    const int first = upper(static_cast<unsigned char>(first_key));
    const int second = upper(static_cast<unsigned char>(second_key));
    int result = 0;
    for (;;) {
        int k = upper(d.console().read_key());
        if (k == key::ctrl_end) leave_on_ctrl_end(d);
        if (k == key::enter || k == first) {
            result = 0;
            break;
        }
        if (k == second) {
            result = 1;
            break;
        }
        beep(d, 500, refused_beep_ms);
    }
    set_cursor(d, cursor_normal);
    return result;
}

// Works on the characters, and only the first dropped digit decides. A text with too few decimals
// stays as it is, without added zeros. With n = 2, "2.675" becomes "2.68", and "9.996" is cut to
// "9.99", rolls over to "0.00" and ends as "10.00". With n = 0 the point stays: "12.7" gives
// "13.".
void round_decimal_text(std::string& text, int n) {
    if (n < 0) return;
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return;
    const std::size_t cut = dot + static_cast<std::size_t>(n) + 1;
    if (text.size() <= cut) return;
    const bool carry = text[cut] > '4';
    text.resize(cut);
    if (!carry) return;
    // Add one unit of the last kept decimal; nines roll over to the left,
    // past the '.', and out of the leftmost digit (after any sign).
    std::size_t i = text.size();
    while (i > 0) {
        char& ch = text[i - 1];
        if (ch == '.') {
            --i;
            continue;
        }
        if (ch == '9') {
            ch = '0';
            --i;
            continue;
        }
        if (ch >= '0' && ch <= '8') {
            ++ch;
            return;
        }
        break;  // a sign or a space: the carry goes in front of the digits
    }
    // For "-9.96" with n = 1 the loop stops at the sign with i = 1, so "-0.0" becomes "-10.0".
    text.insert(i, 1, '1');
}

// Goes through text and back, so the stored binary value decides: 2.675 with n = 2 gives 2.67,
// where round_decimal_text gives "2.68". strtod skips the spaces that the width of 10 puts in
// front.
void round_to_decimals(double& value, int n) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%10.*f", n, value);
    value = std::strtod(buffer, nullptr);
}

int choice_list(Display& d, std::string_view heading, const std::vector<std::string>& strings, int x, int y) {
    Screen& s = d.screen();
    set_cursor(d, cursor_hidden);
    center_text(d, heading, 1);

    set_text_color(d, d.box_color(input_box));
    go_to(d, 10, 25);
    char help[100];
    std::snprintf(help, sizeof help, " Cursor %c  Cursor %c  Press \"ENTER\" or First letter to select ", 24, 25);
    put_text(d, help);

    const int n = entry_count(strings);
    if (n == 0) {
        set_text_color(d, d.text_color(main_text));
        set_cursor(d, cursor_normal);
        return 0;
    }
    int w = 0;
    for (int j = 1; j <= n; ++j) w = std::max(w, static_cast<int>(strings[j].size()));
    const std::string title = strings.empty() ? std::string() : strings[0];
    draw_box(d, w + 2, n, title, x, y);
    // The rows drawn by show are w + 6 wide while the box was asked for w + 2, so they start two
    // columns further left to stay centred on it.
    const int inner = x - 2;  // draw_box leaves x on the first text column
    const int top = y;

    auto show = [&](int j, bool highlighted) {
        const std::string& entry = strings[j];
        std::string line = "   " + entry + std::string(static_cast<std::size_t>(w + 3 - static_cast<int>(entry.size())), ' ');
        set_text_color(d, d.text_color(highlighted ? reverse_text : input_text));
        go_to(d, inner, top + j);
        put_text(d, line);
        if (!highlighted && !entry.empty()) {
            // Keeps the background of the row and takes the foreground of the title colour: 0x70
            // and 0x0B give 0x7B.
            std::uint8_t around = d.text_color(input_text);
            set_text_color(d, static_cast<std::uint8_t>((around & 0xF0) | (d.text_color(box_title) & 0x0F)));
            go_to(d, inner + 3, top + j);
            s.put_char(static_cast<std::uint8_t>(entry[0]));
        }
    };
    for (int j = 1; j <= n; ++j) show(j, false);
    int current = 1;
    show(current, true);

    for (;;) {
        int k = upper(d.console().read_key());
        if (k == key::ctrl_end) leave_on_ctrl_end(d);
        if (k == key::up || k == key::down) {
            int next = current + (k == key::up ? -1 : 1);
            if (next < 1 || next > n) continue;
            show(current, false);
            current = next;
            show(current, true);
            continue;
        }
        if (k == key::enter) break;
        if (key::is_extended(k)) continue;
        // The first match wins, so a later entry with the same first letter is reached only with
        // the cursor keys and Enter.
        int chosen = 0;
        for (int j = 1; j <= n && !chosen; ++j)
            if (!strings[j].empty() && upper(static_cast<unsigned char>(strings[j][0])) == k) chosen = j;
        if (chosen) {
            show(current, false);
            current = chosen;
            show(current, true);
            break;
        }
    }
    set_text_color(d, d.text_color(main_text));
    set_cursor(d, cursor_normal);
    return current;
}

}  // namespace qk::ui
