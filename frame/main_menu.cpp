/*
 * Shows a menu bar with pull-down lists and runs the chosen operation, again and again until a
 * LeaveModule is thrown. layout_menu has to run first: it fills m.menu with the columns and the
 * start of each one's entries, which the drawing and the key loops rely on. In each pass
 * choose_column settles current_column, run_pull_down turns it into an index in menu_entries, and
 * that entry's option is checked before its operation is called. Choosing the last column ends the
 * run, as does Ctrl-End in a list.
 */
#include "frame/main_menu.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "frame/memory_check.h"
#include "platform/keys.h"
#include "platform/leave.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

constexpr char top_left = static_cast<char>(201);
constexpr char top_right = static_cast<char>(187);
constexpr char bottom_left = static_cast<char>(200);
constexpr char bottom_right = static_cast<char>(188);
constexpr char top_joint = static_cast<char>(203);
constexpr char bottom_joint = static_cast<char>(202);
constexpr char horizontal = static_cast<char>(205);
constexpr char vertical = static_cast<char>(186);

// The last screen column a pull-down's right frame may reach is 80: the
// frame is two columns wider than the entries.
constexpr int rightmost_text_end = 78;
// The bar's boxes fill rows 3 to 5, so a column list has its top frame on row 7 and its first
// entry on row 8.
constexpr int column_list_top = 7;

// Codes outside 1 to 255 pass unchanged, because toupper is defined only for unsigned char values
// and EOF.
int upper_key(int key) {
    if (key > 0 && key < 256) return std::toupper(key);
    return key;
}

// The attribute of the hot first letter: the box title foreground on the
// background of the text around it.
std::uint8_t hot_letter_color(const ui::Display& d, std::uint8_t around) {
    // The high four bits (background) come from around, the low four (foreground) from the box
    // title: 0x17 and 0x4E give 0x1E.
    return static_cast<std::uint8_t>((around & 0xF0) | (d.text_color(ui::box_title) & 0x0F));
}

// Writes text at (x, y) in the slot's colour with its first letter in the
// box title foreground.
void write_hot_text(Module& m, int x, int y, std::string_view text, int slot) {
    // The whole text goes out first and its first letter is then written over. Colour and cursor
    // are left at that letter, so a caller sets both again before it writes on.
    ui::Display& d = m.display;
    std::uint8_t around = d.text_color(slot);
    ui::set_text_color(d, around);
    ui::go_to(d, x, y);
    ui::put_text(d, text);
    if (text.empty()) return;
    ui::set_text_color(d, hot_letter_color(d, around));
    ui::go_to(d, x, y);
    ui::put_text(d, text.substr(0, 1));
}

void write_heading(Module& m, int column, bool highlighted) {
    const MenuColumn& c = m.menu.columns[column];
    write_hot_text(m, c.x + 1, 4, c.heading, highlighted ? ui::reverse_text : ui::input_text);
}

// One pull-down list on the screen: a column list or a sub-list.
class PullDownList {
public:
    PullDownList(Module& m, int first, int end, int top, int offset, bool sub_list) : m_(m), top_(top) {
        for (int i = first; i < end; ++i) {
            width_ = std::max(width_, static_cast<int>(menu_entries[i].text.size()));
            // rows_ maps a row on the screen to its index in menu_entries. The two drift apart
            // once a sub-list entry is skipped: of entries 5, 6 and 7 with 6 in a sub-list, rows 0
            // and 1 are 5 and 7.
            if (sub_list || !menu_entries[i].in_sub_list()) rows_.push_back(i);
        }
        left_ = m.menu.columns[m.menu.current_column].x;
        // A column list 20 wide at x 65 would reach 85, so left_ drops to 58; its offset of 1
        // makes that 59, and the right frame lands on column 80.
        if (width_ + left_ > rightmost_text_end) left_ = rightmost_text_end - width_;
        left_ += offset;
    }

    // Test closed before entry: a closed list gives entry 0, which is also a valid index.
    struct Choice {
        bool closed = false;
        int entry = 0;
        int row = 0;  // 0-based among the rows shown
    };

    // Needs at least one row, since the first highlight reads rows_[0] unchecked.
    Choice run() {
        draw();
        int current = 0;
        highlight(current, true);
        for (;;) {
            int key = upper_key(m_.console().read_key());
            if (key == key::ctrl_end) throw LeaveModule{0};
            if (key == key::up) {
                // Up on the first row closes the list, while Down on the last row does nothing;
                // neither wraps round.
                if (current == 0) return close();
                highlight(current, false);
                highlight(--current, true);
            } else if (key == key::down) {
                if (current + 1 < static_cast<int>(rows_.size())) {
                    highlight(current, false);
                    highlight(++current, true);
                }
            } else if (key == key::left || key == key::right) {
                // Closing does not move to the neighbouring column: the bar waits with the same
                // one lit, and the next arrow moves it. From a sub-list, the list it came from
                // opens again.
                return close();
            } else if (key == key::enter) {
                // The list stays on the screen, because a sub-list may open over it.
                return {false, rows_[current], current};
            } else if (key < 256) {
                for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
                    // The first match wins, so a later row with the same letter is reached only by
                    // the arrows and Enter. The cast keeps characters above 127 from comparing as
                    // negative numbers.
                    if (static_cast<unsigned char>(menu_entries[rows_[r]].text[0]) != key) continue;
                    highlight(current, false);
                    highlight(r, true);
                    return {false, rows_[r], r};
                }
            }
        }
    }

private:
    int shown() const { return static_cast<int>(rows_.size()); }

    void draw() {
        ui::Display& d = m_.display;
        std::uint8_t frame = d.box_color(ui::input_box);
        std::string rule(width_, horizontal);
        ui::set_text_color(d, frame);
        ui::go_to(d, left_, top_);
        ui::put_text(d, top_left + rule + top_right);
        for (int r = 0; r < shown(); ++r) {
            ui::set_text_color(d, frame);
            ui::go_to(d, left_, top_ + 1 + r);
            ui::put_text(d, std::string(1, vertical));
            highlight(r, false);
            // highlight has left its own colour and cursor position, so both are set again for the
            // right frame.
            ui::set_text_color(d, frame);
            ui::go_to(d, left_ + width_ + 1, top_ + 1 + r);
            ui::put_text(d, std::string(1, vertical));
        }
        ui::set_text_color(d, frame);
        ui::go_to(d, left_, top_ + shown() + 1);
        ui::put_text(d, bottom_left + rule + bottom_right);
    }

    void highlight(int row, bool on) {
        std::string text(menu_entries[rows_[row]].text);
        // Padded to the list's width so that the reversed bar spans the whole row, not just a
        // short text.
        text.resize(width_, ' ');
        write_hot_text(m_, left_ + 1, top_ + 1 + row, text, on ? ui::reverse_text : ui::input_text);
    }

    Choice close() {
        ui::Display& d = m_.display;
        ui::set_text_color(d, d.text_color(ui::main_text));
        std::string blank(width_ + 2, ' ');
        for (int y = top_; y <= top_ + shown() + 1; ++y) {
            ui::go_to(d, left_, y);
            ui::put_text(d, blank);
        }
        return {true, 0, 0};
    }

    Module& m_;
    int top_;
    int width_ = 0;
    int left_ = 0;
    std::vector<int> rows_;
};

}  // namespace

// One past the column's last entry. With first entries 0, 4 and 9 and 12 entries in all, column 1
// ends at 9 and column 2 at 12.
int column_end(const Module& m, int column) {
    if (column + 1 < m.menu.column_count()) return m.menu.columns[column + 1].first_entry;
    return m.menu.entry_count;
}

void layout_menu(Module& m) {
    MenuState& menu = m.menu;
    // A text starting with '~' ends the table. The development entry is dropped just by counting
    // one less, so it must stay the last one before that mark.
    int entries = 0;
    while (menu_entries[entries].text[0] != '~') ++entries;
    // "Special Utilites" is for development only.
    if (!m.switches.development_mode) --entries;
    menu.entry_count = entries;

    menu.columns.clear();
    for (int i = 0; menu_headings[i].heading[0] != '~'; ++i) {
        MenuColumn c;
        c.heading = std::string(menu_headings[i].heading);
        // A box starts on the right frame of the one before: after x 1 and a heading of 10
        // characters, the next x is 12.
        c.x = i == 0 ? 1 : menu.columns.back().x + static_cast<int>(menu.columns.back().heading.size()) + 1;
        menu.columns.push_back(std::move(c));
    }
    MenuColumn& last = menu.columns.back();
    // Stretches the bar to column 80: a last box at x 60 gets a heading of 19 characters, in
    // columns 61 to 79, and its frame follows.
    if (last.x + static_cast<int>(last.heading.size()) < 79) last.heading.resize(79 - last.x, ' ');

    int column = 0;
    // Headings and entries are paired by order alone: the nth entry that starts a column belongs
    // to the nth heading, so both tables must keep the same order.
    for (int i = 0; i < entries && column < menu.column_count(); ++i)
        if (menu_entries[i].starts_column()) menu.columns[column++].first_entry = i;
    // Columns without entries of their own get an empty range at the end.
    for (; column < menu.column_count(); ++column) menu.columns[column].first_entry = entries;
    menu.current_column = 0;
    menu.first_cycle = true;
}

void draw_menu_bar(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, module_title);
    ui::go_to(d, 10, 25);
    std::string help = "   ";
    help += static_cast<char>(24);
    help += "  ";
    help += static_cast<char>(25);
    help += "  ";
    help += static_cast<char>(196);
    help += static_cast<char>(26);
    help += "  ";
    help += static_cast<char>(27);
    help += static_cast<char>(196);
    help += "  Press \"ENTER\" or First letter to select ";
    ui::put_text(d, help);

    // Each box starts on the right frame of the one before, so the joints
    // replace the corners. The first box's top and left side keep the
    // colour in force before it; every other frame is in the input box
    // colour.
    for (int i = 0; i < m.menu.column_count(); ++i) {
        const MenuColumn& c = m.menu.columns[i];
        std::string rule(c.heading.size(), horizontal);
        ui::go_to(d, c.x, 3);
        ui::put_text(d, (i == 0 ? top_left : top_joint) + rule + top_right);
        ui::go_to(d, c.x, 4);
        ui::put_text(d, std::string(1, vertical));
        write_heading(m, i, false);
        // Set after write_heading, which leaves the hot letter's colour; it then stays in force
        // for the next box's top and left side.
        ui::set_text_color(d, d.box_color(ui::input_box));
        ui::go_to(d, c.x + static_cast<int>(c.heading.size()) + 1, 4);
        ui::put_text(d, std::string(1, vertical));
        ui::go_to(d, c.x, 5);
        ui::put_text(d, (i == 0 ? bottom_left : bottom_joint) + rule + bottom_right);
    }
}

// Without wait it only lights the current column, and the caller goes straight on to its list.
// With wait, the arrows move just the local lit; current_column changes only when a key makes the
// choice.
void choose_column(Module& m, bool wait) {
    MenuState& menu = m.menu;
    int lit = menu.current_column;
    write_heading(m, lit, true);
    if (!wait) return;
    auto move_to = [&](int column) {
        write_heading(m, lit, false);
        lit = column;
        write_heading(m, lit, true);
    };
    for (;;) {
        // The bar knows only these keys; the way out from here is the last
        // column (Ctrl-End leaves from the lists and the input routines).
        int key = upper_key(m.console().read_key());
        if (key == key::left) {
            if (lit > 0) move_to(lit - 1);
        } else if (key == key::right) {
            if (lit + 1 < menu.column_count()) move_to(lit + 1);
        } else if (key == key::enter || key == key::down) {
            menu.current_column = lit;
            return;
        } else if (key < 256) {
            for (int i = 0; i < menu.column_count(); ++i) {
                // A letter both moves and chooses, with no Enter needed; of headings sharing a
                // first letter, the leftmost wins.
                if (static_cast<unsigned char>(menu.columns[i].heading[0]) != key) continue;
                move_to(i);
                menu.current_column = i;
                return;
            }
        }
    }
}

int run_pull_down(Module& m) {
    for (;;) {
        const int column = m.menu.current_column;
        const int first = m.menu.columns[column].first_entry;
        const int end = column_end(m, column);
        // This inner loop builds the column's list afresh after a sub-list closes. Closing the
        // column's own list breaks out to the bar, and the next outer pass reads the column chosen
        // there.
        for (;;) {
            PullDownList list(m, first, end, column_list_top, 1, false);
            PullDownList::Choice chosen = list.run();
            if (chosen.closed) break;
            if (!menu_entries[chosen.entry].opens_sub_list()) return chosen.entry;
            // The sub-list is the unbroken run of in_sub_list entries after the chosen one: for
            // entry 5 with 6 and 7 in it, sub_end becomes 8.
            int sub_end = chosen.entry + 1;
            while (sub_end < end && menu_entries[sub_end].in_sub_list()) ++sub_end;
            // With no such entries there is no row to show, and run needs one, so the column's
            // list simply opens again.
            if (sub_end == chosen.entry + 1) continue;
            // The sub-list opens on the row just below its entry.
            PullDownList sub(m, chosen.entry + 1, sub_end, chosen.row + column_list_top + 2, 2, true);
            PullDownList::Choice sub_chosen = sub.run();
            if (!sub_chosen.closed) return sub_chosen.entry;
        }
        choose_column(m, true);
        // Tested before the loop goes round, so no list is opened for the last column.
        if (m.menu.on_last_column()) throw LeaveModule{0};
    }
}

void run_main_menu(Module& m, const Operations& operations) {
    for (;;) {
        // No file stays open while the menu is shown, the lock's neither.
        m.data_lock.close_file();
        if (m.switches.development_mode) check_memory_and_files(m, false);
        ui::set_cursor(m.display, ui::cursor_hidden);
        draw_menu_bar(m);
        // Only the first pass waits at the bar; after an operation the list of the same column
        // opens at once.
        choose_column(m, m.menu.first_cycle);
        m.menu.first_cycle = false;
        if (m.menu.on_last_column()) throw LeaveModule{0};
        const MenuEntry& entry = menu_entries[run_pull_down(m)];
        // A refused option gives no message here: the next pass redraws the bar and opens the same
        // list again.
        if (!m.security.option_allowed(entry.option)) continue;
        ui::set_cursor(m.display, ui::cursor_normal);
        auto it = operations.find(entry.operation);
        // An operation missing from the map, or present but empty, is passed over and the menu
        // returns.
        if (it != operations.end() && it->second) it->second(m);
        // No print job outlives its operation unanswered: one an operation
        // left open (it printed nothing after the printer's set-up codes)
        // ends here, and a printer that failed it is told.
        ui::end_print_job(m.display);
    }
}

}  // namespace qk
