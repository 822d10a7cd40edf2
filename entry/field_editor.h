#pragma once

// What the form page and the grid page share: the key handling of one page
// of fields, and the pieces of their screens that look the same.

#include <span>

#include "entry/form_engine.h"
#include "ui/display.h"

namespace qk::entry::detail {

// How a page differs between a form and the grid.
struct PageStyle {
    int value_offset = 4;          // the value starts this many columns after the prompt
    bool minus_allowed = true;     // numeric fields take "-"
    bool bell_when_full = false;   // the console bell instead of the beep at the end of a field
    bool escape_allowed = true;    // Esc returns FormExit::escape
    const FieldLeftHook* field_left = nullptr;  // forms only
};

// Whether a field of the type takes the printable character at all.
bool accepts_character(FieldType type, int character, bool minus_allowed);

// The part of the table a page may show: at most ten entries inside the table.
struct PageBounds {
    int first;
    int end;
};
PageBounds page_bounds(int first, int end, std::size_t table_size);

// The screen row of the k-th entry of a page (k from 0).
constexpr int page_row(int k) { return 4 + 2 * k; }

// Runs the keys of one painted page until F1, PgUp, PgDn or (if allowed)
// Esc; Ctrl-End throws LeaveModule.
FormExit edit_page(ui::Display& d, int first, int end, std::span<FieldDescriptor> table, const PageStyle& style);

// The "DATA INPUT ERROR" box over rows 22 to 24, columns 29 to 50.
void draw_error_box(ui::Display& d);
// A key help line on row 25, centred, in the input text colour.
void draw_key_help(ui::Display& d, std::string_view help);
// "<", the value padded to the field's width and ">" in the data screen colour.
void draw_value(ui::Display& d, const FieldDescriptor& field);

}  // namespace qk::entry::detail
