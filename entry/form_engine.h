#pragma once

// The full-screen form engine and the grid. A form is a table of field
// descriptors; the engine paints a page of up to ten of them, lets the user
// move between them and edit their text, and returns on F1, PgUp, PgDn or
// Esc. It never converts or checks a value: the caller's validator does, sets
// the error marks and shows the form again with the error box.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_budget.h"
#include "ui/display.h"

namespace qk {
class Module;
}

namespace qk::entry {

// Decides only which keys a field accepts.
enum class FieldType : std::int16_t { whole_number = 0, decimal_number = 1, text = 2 };

// A prompt holds 21 characters and the NUL, but a full 22-character prompt
// (" Line# 10, Item Number" from line 10 on) is kept whole without its NUL.
inline constexpr int prompt_capacity = 22;
inline constexpr int value_capacity = 26;   // 25 characters and the NUL
inline constexpr int max_field_width = value_capacity - 1;
inline constexpr int fields_per_page = 10;

// One form field or one grid row. The values stay text; the engine edits
// them in place and keeps no copy.
struct FieldDescriptor {
    char prompt[prompt_capacity] = {};
    char value[value_capacity] = {};
    std::int16_t width = 0;
    std::int16_t field_type = 0;  // a FieldType
    std::int16_t error_mark = 0;  // 1 when the last validation rejected the field

    std::string_view prompt_text() const;
    std::string_view value_text() const;
    // Both keep the text within its array (longer text is cut) and clear
    // the rest of it, so no old text shows through.
    constexpr void set_prompt(std::string_view text) { store(prompt, text, true); }
    constexpr void set_value(std::string_view text) { store(value, text); }
    FieldType type() const { return static_cast<FieldType>(field_type); }

private:
    template <std::size_t N>
    static constexpr void store(char (&array)[N], std::string_view text, bool may_fill = false) {
        const std::size_t room = may_fill ? N : N - 1;
        for (std::size_t i = 0; i < N; ++i) array[i] = i < room && i < text.size() ? text[i] : '\0';
    }
};
static_assert(sizeof(FieldDescriptor) == 54, "a row of the grid takes 54 bytes of working memory");

// For the initialised field tables of the fixed forms.
constexpr FieldDescriptor make_field(std::string_view prompt, int width, FieldType type) {
    FieldDescriptor f;
    f.set_prompt(prompt);
    f.width = static_cast<std::int16_t>(width < 0 ? 0 : width > max_field_width ? max_field_width : width);
    f.field_type = static_cast<std::int16_t>(type);
    return f;
}

enum class FormExit : int { changes_complete = 0, page_up = 1, page_down = 2, escape = 3 };

// Called by edit_form when the user leaves a field with Enter for the next
// one on the page, before the cursor moves on: the number of the field just
// left and its text. It may fill other fields (and write them on the
// screen) but must leave the cursor where it found it.
using FieldLeftHook = std::function<void(int field, std::string_view text)>;

inline constexpr std::string_view form_key_help = "  Esc  F1(Changes complete)  F2(Clear Line) PageUp PageDn  ";
inline constexpr std::string_view grid_key_help = "  F1(Changes complete)  F2(Clear Line) PageUp PageDn  ";
inline constexpr std::string_view error_box_text = "DATA INPUT ERROR";
inline constexpr std::string_view insert_on_text = "INSERT ON";

// Draws fields first .. end-1 of the table under the title line; with
// error_shown nonzero also beeps and shows the "DATA INPUT ERROR" box.
void paint_form(ui::Display& d, int first, int end, std::string_view title, std::span<const FieldDescriptor> table,
                int error_shown);

// Edits fields first .. end-1 (at most ten) of the table. Ctrl-End leaves
// the module (LeaveModule) instead of returning.
FormExit edit_form(ui::Display& d, int first, int end, std::string_view title, std::span<FieldDescriptor> table,
                   int error_shown, const FieldLeftHook& field_left = {});

// The page bounds of a form or grid being shown page by page. lowest is the
// first entry that may be edited and limit one past the last; pages hold at
// most ten entries and the first page ends at first_page_end (or earlier).
class FormPager {
public:
    FormPager(int lowest, int limit, int first_page_end);
    // A form of field numbers lowest .. limit-1 (limit = fields + 1); the
    // first page ends before field 11. A single field n is lowest n, limit n + 1.
    static FormPager for_form(int lowest, int limit);
    // A grid of rows 0 .. row_count-1.
    static FormPager for_grid(int row_count);

    int first() const { return first_; }
    int end() const { return end_; }
    int lowest() const { return lowest_; }
    int limit() const { return limit_; }

    // Back to the first page.
    void restart();
    // Moves to the next or previous page on page_down or page_up; on the
    // last (or first) page, and for the other exits, nothing changes.
    // Returns true when the bounds changed.
    bool turn(FormExit exit);

private:
    int lowest_;
    int limit_;
    int first_page_end_;
    int first_ = 0;
    int end_ = 0;
};

// Shows the form page by page from its first page until the user presses
// F1 (changes_complete) or Esc (escape); every page is shown with the same
// error_shown. This is the paging every caller of edit_form follows.
FormExit edit_form_pages(ui::Display& d, int lowest, int limit, std::string_view title,
                         std::span<FieldDescriptor> table, int error_shown, const FieldLeftHook& field_left = {});

// The grid's row table and the working memory it is counted under; the
// memory goes back when the table goes.
struct GridRows {
    MemoryBudget::Allocation memory;
    std::vector<FieldDescriptor> rows;
};

inline constexpr std::string_view shipping_entry_purpose = "SHIPPING ENTRY";
inline constexpr std::string_view shipping_grid_heading = " L/N Item Number     QtyShp ";

// A zeroed table of row_count rows, taken from the module's working memory
// under the purpose name; a shortage shows the memory report and leaves.
GridRows allocate_grid(Module& m, int row_count, std::string_view purpose);

// The title of the shipping grid of an order.
std::string shipping_grid_title(std::string_view so_no);

// Shows the shipping grid of the order so_no ten rows a page until F1; the
// typed quantities are then the rows' values.
void edit_grid(ui::Display& d, std::string_view so_no, std::span<FieldDescriptor> rows);
// One page of rows first .. end-1: changes_complete, page_up or page_down.
FormExit edit_grid_page(ui::Display& d, int first, int end, std::string_view title, std::string_view heading,
                        std::span<FieldDescriptor> rows);
void paint_grid_page(ui::Display& d, int first, int end, std::string_view title, std::string_view heading,
                     std::span<const FieldDescriptor> rows);

}  // namespace qk::entry
