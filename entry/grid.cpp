/*
 * Runs the shipping grid on the same descriptors and page editor as the forms, with rows counted
 * from 0. allocate_grid supplies the rows, whose prompts the caller fills in before edit_grid
 * shows them. edit_grid then clears the screen, paints and edits one page, and turns it until F1.
 * The typed text remains in the rows, and nothing here converts it to a quantity.
 */
#include <algorithm>
#include <string>

#include "entry/field_editor.h"
#include "entry/form_engine.h"
#include "frame/memory_check.h"
#include "frame/module.h"
#include "ui/screen_layer.h"

namespace qk::entry {

GridRows allocate_grid(Module& m, int row_count, std::string_view purpose) {
    // A negative count becomes an empty grid; cast to unsigned below, it would ask for a huge
    // amount of memory.
    const int rows = std::max(row_count, 0);
    GridRows grid;
    // Counted before the rows are created, so a shortage leaves before the vector takes anything.
    // 40 rows count as 40 * 54 = 2160 bytes.
    grid.memory = allocate_working(m, std::string(purpose),
                                   static_cast<std::uint32_t>(rows) * static_cast<std::uint32_t>(sizeof(FieldDescriptor)));
    grid.rows.assign(static_cast<std::size_t>(rows), FieldDescriptor{});
    return grid;
}

std::string shipping_grid_title(std::string_view so_no) {
    std::string title = "S/O # ";
    title += so_no;
    title += " SHIPPING ENTRY";
    return title;
}

void paint_grid_page(ui::Display& d, int first, int end, std::string_view title, std::string_view heading,
                     std::span<const FieldDescriptor> rows) {
    ui::set_text_color(d, d.text_color(ui::input_text));
    std::string line = "  ";
    line += title;
    line += "  \n\r";
    // The size includes the spaces and the \n\r. A 25-character title makes a line of 31, which
    // starts in column (80 - 31) / 2 = 24; a very long one starts in column 1.
    ui::go_to(d, std::max(1, (80 - static_cast<int>(line.size())) / 2), 1);
    ui::put_text(d, line);
    ui::put_text(d, heading);

    const auto page = detail::page_bounds(first, end, rows.size());
    bool any_error = false;
    for (int r = page.first; r < page.end; ++r) {
        const FieldDescriptor& row = rows[static_cast<std::size_t>(r)];
        // Gathers the marks of this page's rows only, so a marked row on another page brings up no
        // box here.
        any_error = any_error || row.error_mark != 0;
        ui::go_to(d, 1, detail::page_row(r - page.first));
        ui::set_text_color(d, d.text_color(row.error_mark != 0 ? ui::input_text : ui::main_text));
        ui::put_text(d, row.prompt_text());
        detail::draw_value(d, row);
    }
    if (any_error) {
        detail::draw_error_box(d);
        ui::beep(d, 500, ui::refused_beep_ms);
    }
    detail::draw_key_help(d, grid_key_help);
    ui::set_text_color(d, d.text_color(ui::main_text));
}

FormExit edit_grid_page(ui::Display& d, int first, int end, std::string_view title, std::string_view heading,
                        std::span<FieldDescriptor> rows) {
    paint_grid_page(d, first, end, title, heading, rows);
    detail::PageStyle style;
    style.value_offset = 2;
    style.minus_allowed = false;
    style.bell_when_full = true;
    // edit_grid has no way out but changes_complete, so Esc is not offered as an exit.
    style.escape_allowed = false;
    return detail::edit_page(d, first, end, rows, style);
}

void edit_grid(ui::Display& d, std::string_view so_no, std::span<FieldDescriptor> rows) {
    if (rows.empty()) return;
    const std::string title = shipping_grid_title(so_no);
    FormPager pages = FormPager::for_grid(static_cast<int>(rows.size()));
    for (;;) {
        ui::set_text_color(d, d.text_color(ui::main_text));
        // Without this, a short last page would leave the previous page's rows standing below its
        // own: 23 rows make pages of 10, 10 and 3.
        d.screen().clear_screen();
        FormExit exit = edit_grid_page(d, pages.first(), pages.end(), title, shipping_grid_heading, rows);
        if (exit == FormExit::changes_complete) return;
        pages.turn(exit);
    }
}

}  // namespace qk::entry
