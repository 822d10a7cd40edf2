/*
 * Paints and edits a form one page at a time and works out which fields make up each page.
 * edit_form_pages takes the bounds from a FormPager, edit_form paints them and passes the same
 * table to detail::edit_page, and the exit that comes back ends the loop or turns the page. Typed
 * text stays in the caller's table, so it survives a page turn.
 */
#include "entry/form_engine.h"

#include <algorithm>
#include <cstring>

#include "entry/field_editor.h"
#include "ui/screen_layer.h"

namespace qk::entry {

std::string_view FieldDescriptor::prompt_text() const {
    // A full 22-character prompt has no NUL, so the search has to stop at the array's size.
    return std::string_view(prompt, ::strnlen(prompt, prompt_capacity));
}

std::string_view FieldDescriptor::value_text() const {
    return std::string_view(value, ::strnlen(value, value_capacity - 1));
}

void paint_form(ui::Display& d, int first, int end, std::string_view title, std::span<const FieldDescriptor> table,
                int error_shown) {
    ui::title_line(d, false, title);
    const auto page = detail::page_bounds(first, end, table.size());
    for (int f = page.first; f < page.end; ++f) {
        const FieldDescriptor& field = table[static_cast<std::size_t>(f)];
        ui::go_to(d, 1, detail::page_row(f - page.first));
        ui::set_text_color(d, d.text_color(field.error_mark != 0 ? ui::input_text : ui::main_text));
        std::string prompt(field.prompt_text());
        prompt += "  ";
        ui::put_text(d, prompt);
        detail::draw_value(d, field);
    }
    // The box follows error_shown and not this page's marks: the rejected field may be on another
    // page, and the user must still learn that the form was refused.
    if (error_shown != 0) {
        ui::beep(d, 500, ui::refused_beep_ms);
        detail::draw_error_box(d);
    }
    detail::draw_key_help(d, form_key_help);
    ui::set_text_color(d, d.text_color(ui::main_text));
}

FormExit edit_form(ui::Display& d, int first, int end, std::string_view title, std::span<FieldDescriptor> table,
                   int error_shown, const FieldLeftHook& field_left) {
    paint_form(d, first, end, title, table, error_shown);
    detail::PageStyle style;
    style.value_offset = 4;
    style.field_left = &field_left;
    return detail::edit_page(d, first, end, table, style);
}

FormPager::FormPager(int lowest, int limit, int first_page_end)
    : lowest_(lowest), limit_(std::max(limit, lowest)), first_page_end_(first_page_end) {
    restart();
}

FormPager FormPager::for_form(int lowest, int limit) { return FormPager(lowest, limit, 11); }

FormPager FormPager::for_grid(int row_count) { return FormPager(0, std::max(row_count, 0), fields_per_page); }

void FormPager::restart() {
    first_ = lowest_;
    // Fields 1 to 7 (limit 8) end at 8. Field 15 alone (lowest 15, limit 16) gives 11 here, which
    // is not past 15, so the end then becomes 16.
    end_ = std::min(first_page_end_, limit_);
    // A form shown from a field beyond the usual first page (a single field
    // of a long form) starts its own page there.
    if (end_ <= first_) end_ = limit_;
    // Caps the late start as well: lowest 12 with limit 30 has end 30 by now and gets 22.
    end_ = std::min(end_, first_ + fields_per_page);
}

bool FormPager::turn(FormExit exit) {
    if (exit == FormExit::page_down) {
        if (end_ >= limit_) return false;
        first_ = end_;
        end_ = std::min(end_ + fields_per_page, limit_);
        return true;
    }
    if (exit == FormExit::page_up) {
        if (first_ <= lowest_) return false;
        // The old start becomes the new end, so the pages meet without a gap: from fields 11 to 20
        // the end becomes 11 and the start 1, or lowest_ if that is higher.
        end_ = first_;
        first_ = std::max(first_ - fields_per_page, lowest_);
        return true;
    }
    return false;
}

FormExit edit_form_pages(ui::Display& d, int lowest, int limit, std::string_view title,
                         std::span<FieldDescriptor> table, int error_shown, const FieldLeftHook& field_left) {
    FormPager pages = FormPager::for_form(lowest, limit);
    for (;;) {
        FormExit exit = edit_form(d, pages.first(), pages.end(), title, table, error_shown, field_left);
        if (exit == FormExit::changes_complete || exit == FormExit::escape) return exit;
        pages.turn(exit);
    }
}

}  // namespace qk::entry
