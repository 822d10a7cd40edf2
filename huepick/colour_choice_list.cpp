#include "huepick/colour_choice_list.h"

#include <algorithm>
#include <cstdio>

#include "huepick/sample_screen.h"
#include "platform/keys.h"
#include "platform/leave.h"
#include "ui/screen_layer.h"

namespace qk::huepick {

namespace {

int upper(int k) { return k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k; }

int entry_count(const std::vector<std::string>& strings) {
    int n = 0;
    for (std::size_t i = 1; i < strings.size() && !(!strings[i].empty() && strings[i][0] == '~'); ++i) ++n;
    return n;
}

// The entry whose first character is the typed one (either case), 0 for none.
int entry_for_key(const std::vector<std::string>& strings, int n, int k) {
    if (key::is_extended(k)) return 0;
    for (int j = 1; j <= n; ++j)
        if (!strings[j].empty() && upper(static_cast<unsigned char>(strings[j][0])) == upper(k)) return j;
    return 0;
}

// The list box as drawn: where its rows start and how wide they are.
struct ListBox {
    int inner_x = 0;  // first column inside the frame
    int top = 0;      // row of the top frame; entry j is on row top + j
    int widest = 0;   // longest entry
};

void show_entry(ui::Display& d, const ListBox& box, const std::string& entry, int j, bool highlighted) {
    const std::string line =
        "   " + entry + std::string(static_cast<std::size_t>(box.widest + 3 - static_cast<int>(entry.size())), ' ');
    ui::set_text_color(d, d.text_color(highlighted ? ui::reverse_text : ui::input_text));
    ui::go_to(d, box.inner_x, box.top + j);
    ui::put_text(d, line);
    if (highlighted || entry.empty()) return;
    // The selection letter in the box title foreground.
    const std::uint8_t around = d.text_color(ui::input_text);
    ui::set_text_color(d, static_cast<std::uint8_t>((around & 0xF0) | (d.text_color(ui::box_title) & 0x0F)));
    ui::go_to(d, box.inner_x + 3, box.top + j);
    d.screen().put_char(static_cast<std::uint8_t>(entry[0]));
}

// Puts the colour of a colour list entry into the edited slot and shows it
// on the sample; "No change" and the main menu apply nothing.
void preview(ui::Display& d, ListMode mode, int slot_entry, int entry) {
    if (mode == ListMode::main_menu) return;
    const std::optional<int> value =
        mode == ListMode::text_colour ? text_colour_value(entry) : background_value(entry);
    if (!value) return;
    if (mode == ListMode::text_colour)
        apply_text_colour(d.colors, slot_entry, *value);
    else
        apply_background(d.colors, slot_entry, *value);
    draw_sample(d);
}

ListBox draw_list(ui::Display& d, std::string_view heading, const std::vector<std::string>& strings, int n, int x,
                  int y) {
    ui::set_text_color(d, d.text_color(ui::input_text));
    ui::center_text(d, heading, 1);
    char help[100];
    std::snprintf(help, sizeof help, " Cursor %c  Cursor %c  Press \"ENTER\" or First letter to select ", 24, 25);
    ui::go_to(d, 10, 25);
    ui::put_text(d, help);

    ListBox box;
    for (int j = 1; j <= n; ++j) box.widest = std::max(box.widest, static_cast<int>(strings[j].size()));
    ui::set_text_color(d, d.box_color(ui::input_box));
    ui::draw_box(d, box.widest + 2, n, strings[0], x, y);
    box.inner_x = x - 2;  // draw_box leaves x on the first text column
    box.top = y;
    for (int j = 1; j <= n; ++j) show_entry(d, box, strings[j], j, false);
    return box;
}

}  // namespace

int colour_choice_list(ui::Display& d, std::string_view heading, const std::vector<std::string>& strings, int x, int y,
                       ListMode mode, int slot_entry) {
    // Hiding the cursor keeps the shape in effect as the shape to restore.
    ui::set_cursor(d, ui::cursor_hidden);
    const int n = entry_count(strings);
    const ListBox box = draw_list(d, heading, strings, n, x, y);
    int current = 1;
    show_entry(d, box, strings[current], current, true);
    auto highlight = [&](int j) {
        show_entry(d, box, strings[current], current, false);
        current = j;
        show_entry(d, box, strings[current], current, true);
    };

    bool by_letter = false;
    for (;;) {
        const int k = d.console().read_key();
        if (k == key::ctrl_end) throw LeaveModule{1};
        if (k == key::up || k == key::down) {
            const int next = current + (k == key::up ? -1 : 1);
            if (next < 1 || next > n) continue;
            highlight(next);
            preview(d, mode, slot_entry, current);
            continue;
        }
        if (k == key::enter) {
            preview(d, mode, slot_entry, current);
            break;
        }
        const int typed = entry_for_key(strings, n, k);
        if (!typed) continue;
        highlight(typed);
        if (mode == ListMode::main_menu || typed == 1) {
            by_letter = true;
            break;
        }
        preview(d, mode, slot_entry, current);
    }
    ui::set_text_color(d, d.text_color(ui::main_text));
    ui::set_cursor(d, by_letter ? ui::cursor_saved : ui::cursor_normal);
    return current;
}

}  // namespace qk::huepick
