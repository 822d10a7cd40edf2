#include "entry/field_editor.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/keys.h"
#include "platform/leave.h"
#include "ui/screen_layer.h"

namespace qk::entry::detail {

namespace {

constexpr int insert_note_column = 70;
constexpr int insert_note_row = 24;
constexpr int error_box_top = 22;
constexpr int error_box_left = 29;
constexpr int error_text_column = 32;

int field_width(const FieldDescriptor& f) { return std::clamp<int>(f.width, 0, max_field_width); }

void refuse(ui::Display& d) { ui::beep(d, 500, ui::refused_beep_ms); }

}  // namespace

bool accepts_character(FieldType type, int c, bool minus_allowed) {
    if (c < 32 || c > 126) return false;
    bool digit = c >= '0' && c <= '9';
    switch (type) {
    case FieldType::whole_number: return digit || (minus_allowed && c == '-');
    case FieldType::decimal_number: return digit || c == '.' || (minus_allowed && c == '-');
    case FieldType::text: return true;
    }
    // A type no table should hold: edit it as text rather than lock it.
    return true;
}

PageBounds page_bounds(int first, int end, std::size_t table_size) {
    int size = static_cast<int>(std::min<std::size_t>(table_size, 32767));
    int lo = std::clamp(first, 0, size);
    int hi = std::clamp(end, lo, size);
    hi = std::min(hi, lo + fields_per_page);
    return {lo, hi};
}

void draw_error_box(ui::Display& d) {
    ui::set_text_color(d, d.box_color(ui::warning_box));
    int x = error_box_left;
    int y = error_box_top;
    // 16 text columns give the 20 inner columns of the frame.
    ui::draw_box(d, static_cast<int>(error_box_text.size()), 1, "", x, y);
    ui::set_text_color(d, d.text_color(ui::input_text));
    ui::go_to(d, error_text_column, error_box_top + 1);
    ui::put_text(d, error_box_text);
}

void draw_key_help(ui::Display& d, std::string_view help) {
    ui::set_text_color(d, d.text_color(ui::input_text));
    ui::go_to(d, (80 - static_cast<int>(help.size())) / 2, 25);
    ui::put_text(d, help);
}

void draw_value(ui::Display& d, const FieldDescriptor& field) {
    std::string shown = "<";
    shown += field.value_text();
    if (static_cast<int>(shown.size()) < field_width(field) + 1) shown.resize(field_width(field) + 1, ' ');
    shown += '>';
    ui::set_text_color(d, d.text_color(ui::data_screen));
    ui::put_text(d, shown);
}

FormExit edit_page(ui::Display& d, int first, int end, std::span<FieldDescriptor> table, const PageStyle& style) {
    const PageBounds page = page_bounds(first, end, table.size());
    bool insert = false;
    int current = page.first;
    int cursor = 0;

    auto row_of = [&](int f) { return page_row(f - page.first); };
    auto column_of = [&](int f) {
        return static_cast<int>(table[static_cast<std::size_t>(f)].prompt_text().size()) + style.value_offset;
    };
    auto place = [&] { ui::go_to(d, column_of(current) + cursor, row_of(current)); };
    auto arrive = [&](int f) {
        current = f;
        cursor = 0;
        place();
        ui::set_text_color(d, d.text_color(ui::data_edit));
    };
    auto full = [&] {
        if (style.bell_when_full)
            ui::put_text(d, "\a");
        else
            refuse(d);
    };

    if (page.first < page.end) arrive(page.first);

    for (;;) {
        const int k = d.console().read_key();
        if (k == key::ctrl_end) throw LeaveModule{0};
        FormExit exit{};
        bool leaving = true;
        switch (k) {
        case key::f1: exit = FormExit::changes_complete; break;
        case key::page_up: exit = FormExit::page_up; break;
        case key::page_down: exit = FormExit::page_down; break;
        case key::escape:
            exit = FormExit::escape;
            leaving = style.escape_allowed;
            break;
        default: leaving = false;
        }
        if (leaving) {
            ui::set_text_color(d, d.text_color(ui::main_text));
            return exit;
        }
        if (page.first >= page.end) continue;

        FieldDescriptor& field = table[static_cast<std::size_t>(current)];
        std::string text(field.value_text());
        const int length = static_cast<int>(text.size());
        const int width = field_width(field);

        if (k >= 32 && k <= 126) {
            if (!accepts_character(field.type(), k, style.minus_allowed)) continue;
            const char c = static_cast<char>(std::toupper(k));
            if (cursor >= width) {
                full();
                continue;
            }
            if (!insert) {
                if (cursor < length)
                    text[static_cast<std::size_t>(cursor)] = c;
                else
                    text.push_back(c);
                field.set_value(text);
                ui::put_text(d, std::string(1, c));
                ++cursor;
            } else {
                if (length >= width) {
                    refuse(d);
                    continue;
                }
                text.insert(static_cast<std::size_t>(cursor), 1, c);
                field.set_value(text);
                ui::put_text(d, std::string_view(text).substr(static_cast<std::size_t>(cursor)));
                ++cursor;
                place();
            }
            continue;
        }

        switch (k) {
        case key::backspace:
            // Only the last character can be rubbed out; inside the text the key does nothing.
            if (cursor == length && cursor > 0) {
                text.pop_back();
                field.set_value(text);
                --cursor;
                place();
                ui::put_text(d, " ");
                place();
            }
            break;
        case key::del:
            if (cursor < length) {
                text.erase(static_cast<std::size_t>(cursor), 1);
                field.set_value(text);
                ui::put_text(d, std::string_view(text).substr(static_cast<std::size_t>(cursor)));
                ui::put_text(d, " ");
                place();
            }
            break;
        case key::left:
            if (cursor > 0) --cursor;
            place();
            break;
        case key::right:
            if (cursor < width && cursor < length) ++cursor;
            place();
            break;
        case key::insert:
            insert = !insert;
            ui::go_to(d, insert_note_column, insert_note_row);
            ui::put_text(d, insert ? insert_on_text : std::string_view("         "));
            place();
            break;
        case key::f2:
            field.set_value("");
            ui::go_to(d, column_of(current), row_of(current));
            // A value loaded longer than its width is blanked whole too.
            ui::put_text(d, std::string(static_cast<std::size_t>(std::max(width, length)), ' '));
            cursor = 0;
            place();
            break;
        case key::enter:
        case key::down:
            if (current + 1 < page.end) {
                if (k == key::enter && style.hook && *style.hook && style.form_kind == order_header_form_kind &&
                    current == 1) {
                    const std::string left_text(field.value_text());
                    (*style.hook)(style.form_kind, current, left_text);
                }
                arrive(current + 1);
            } else {
                refuse(d);
            }
            break;
        case key::up:
            if (current > page.first) arrive(current - 1);
            break;
        default: break;
        }
    }
}

}  // namespace qk::entry::detail
