/*
 * Runs the keys of one page of fields and draws the small screen pieces that pages share.
 * edit_page hands the page to a PageEditor, whose loop tests each key first for leaving the page
 * and then for editing. Every edit is stored in the caller's table at once, so leaving needs no
 * commit and undoes nothing. The screen is only patched where the text changed, so the page must
 * be painted beforehand with the same offsets.
 */
#include "entry/field_editor.h"

#include <algorithm>
#include <cctype>
#include <optional>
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

// Judges one character by itself, not its place in the text; making a number of the whole text is
// left to the later conversion.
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

// Forces any request into the table: first 5 and end 40 in a table of 12 give 5 to 12. A start
// past the table gives an empty page, with both bounds equal. `lo` is settled first because the
// second clamp needs its lower limit not to exceed its upper one.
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
    // The "<" is already in the string, hence width + 1. With width 5, "AB" becomes "<AB   >"; a
    // longer value is not cut and pushes the ">" to the right.
    if (static_cast<int>(shown.size()) < field_width(field) + 1) shown.resize(field_width(field) + 1, ' ');
    shown += '>';
    ui::set_text_color(d, d.text_color(ui::data_screen));
    ui::put_text(d, shown);
}

namespace {

// The key handling of one painted page: which field the cursor is in, where
// in its text, and whether typing inserts.
class PageEditor {
public:
    PageEditor(ui::Display& d, int first, int end, std::span<FieldDescriptor> table, const PageStyle& style)
        : d_(d), table_(table), style_(style), page_(page_bounds(first, end, table.size())) {}

    // A page without fields still waits for a leaving key. Editing keys are dropped there, since
    // field() would have no entry to refer to.
    FormExit run() {
        if (has_fields()) arrive(page_.first);
        for (;;) {
            const int k = d_.console().read_key();
            if (k == key::ctrl_end) throw LeaveModule{0};
            if (const std::optional<FormExit> exit = leaving_key(k)) {
                // arrive() switched to the edit colour, so the main colour is put back for
                // whatever the caller writes next.
                ui::set_text_color(d_, d_.text_color(ui::main_text));
                return *exit;
            }
            if (has_fields()) edit_key(k);
        }
    }

private:
    bool has_fields() const { return page_.first < page_.end; }

    // The keys that end the page.
    std::optional<FormExit> leaving_key(int k) const {
        switch (k) {
        case key::f1: return FormExit::changes_complete;
        case key::page_up: return FormExit::page_up;
        case key::page_down: return FormExit::page_down;
        // When Esc is not allowed the key goes on to edit_key, which has no case for it and
        // ignores it.
        case key::escape: return style_.escape_allowed ? std::optional(FormExit::escape) : std::nullopt;
        default: return std::nullopt;
        }
    }

    void edit_key(int k) {
        // Printable codes are taken before the named keys, so a named key with a code from 32 to
        // 126 would be typed as a character.
        if (k >= 32 && k <= 126) return type_character(k);
        switch (k) {
        case key::backspace: return rub_out_last();
        case key::del: return delete_at_cursor();
        case key::left: return move_left();
        case key::right: return move_right();
        case key::insert: return toggle_insert();
        case key::f2: return clear_field();
        case key::enter: return next_field(true);
        case key::down: return next_field(false);
        case key::up: return previous_field();
        default: return;
        }
    }

    FieldDescriptor& field() { return table_[static_cast<std::size_t>(current_)]; }
    // Rows count from the top of the page: on a page starting at field 10, field 12 is entry 2 and
    // stands on row 8.
    int row_of(int f) const { return page_row(f - page_.first); }
    int column_of(int f) const {
        return static_cast<int>(table_[static_cast<std::size_t>(f)].prompt_text().size()) + style_.value_offset;
    }
    void place() { ui::go_to(d_, column_of(current_) + cursor_, row_of(current_)); }
    // Enters a field at its first character, so typing without insert mode overwrites the old
    // value from the start. Insert mode itself carries over from field to field.
    void arrive(int f) {
        current_ = f;
        cursor_ = 0;
        place();
        ui::set_text_color(d_, d_.text_color(ui::data_edit));
    }
    void store(const std::string& text) { field().set_value(text); }

    void type_character(int k) {
        if (!accepts_character(field().type(), k, style_.minus_allowed)) return;
        const char c = static_cast<char>(std::toupper(k));
        // A full field does not pass the cursor on to the next one; the user has to press Enter or
        // Down.
        if (cursor_ >= field_width(field())) return field_full();
        std::string text(field().value_text());
        if (!insert_) {
            // The cursor never stands beyond the end of the text, so appending puts the character
            // exactly at the cursor.
            if (cursor_ < static_cast<int>(text.size()))
                text[static_cast<std::size_t>(cursor_)] = c;
            else
                text.push_back(c);
            store(text);
            ui::put_text(d_, std::string(1, c));
            ++cursor_;
            return;
        }
        // Inserting into a full text is refused even with the cursor inside it, as it would push
        // the last character out. Overwriting at the same place still works.
        if (static_cast<int>(text.size()) >= field_width(field())) return refuse(d_);
        text.insert(static_cast<std::size_t>(cursor_), 1, c);
        store(text);
        // Everything from the new character on has moved, so the tail is redrawn and the cursor
        // set back: "X" inserted at 1 in "ABC" writes "XBC" and leaves the cursor at 2.
        ui::put_text(d_, std::string_view(text).substr(static_cast<std::size_t>(cursor_)));
        ++cursor_;
        place();
    }

    void field_full() {
        if (style_.bell_when_full)
            ui::put_text(d_, "\a");
        else
            refuse(d_);
    }

    // Only the last character can be rubbed out; inside the text the key does nothing.
    void rub_out_last() {
        std::string text(field().value_text());
        if (cursor_ != static_cast<int>(text.size()) || cursor_ == 0) return;
        text.pop_back();
        store(text);
        --cursor_;
        place();
        // Writing the blank moves the screen cursor on, so it is placed a second time afterwards.
        ui::put_text(d_, " ");
        place();
    }

    void delete_at_cursor() {
        std::string text(field().value_text());
        if (cursor_ >= static_cast<int>(text.size())) return;
        text.erase(static_cast<std::size_t>(cursor_), 1);
        store(text);
        ui::put_text(d_, std::string_view(text).substr(static_cast<std::size_t>(cursor_)));
        // The tail is now one shorter, and this blank wipes its old last character: deleting at 1
        // in "ABC" writes "C" and a blank.
        ui::put_text(d_, " ");
        place();
    }

    void move_left() {
        if (cursor_ > 0) --cursor_;
        place();
    }

    void move_right() {
        // The cursor may rest just behind the last character, where typing appends, but not beyond
        // the field width when a longer value was loaded.
        if (cursor_ < field_width(field()) && cursor_ < static_cast<int>(field().value_text().size())) ++cursor_;
        place();
    }

    void toggle_insert() {
        insert_ = !insert_;
        ui::go_to(d_, insert_note_column, insert_note_row);
        ui::put_text(d_, insert_ ? insert_on_text : std::string_view("         "));
        place();
    }

    void clear_field() {
        // Taken before the value is emptied, because the blanking below still needs the old
        // length.
        const int length = static_cast<int>(field().value_text().size());
        field().set_value("");
        ui::go_to(d_, column_of(current_), row_of(current_));
        // A value loaded longer than its width is blanked whole too.
        ui::put_text(d_, std::string(static_cast<std::size_t>(std::max(field_width(field()), length)), ' '));
        cursor_ = 0;
        place();
    }

    // Enter tells the form's hook which field was left before the cursor moves on.
    void next_field(bool by_enter) {
        // On the last field of the page the key only beeps, and the hook is not called.
        if (current_ + 1 >= page_.end) return refuse(d_);
        if (by_enter && style_.field_left && *style_.field_left) {
            // The hook may change fields of the form, so it gets a copy of the text that stays
            // valid meanwhile. The field number passed is the index in the table, not the place on
            // the page.
            const std::string left_text(field().value_text());
            (*style_.field_left)(current_, left_text);
        }
        arrive(current_ + 1);
    }

    void previous_field() {
        // On the first field the key does nothing, without a beep.
        if (current_ > page_.first) arrive(current_ - 1);
    }

    ui::Display& d_;
    std::span<FieldDescriptor> table_;
    const PageStyle& style_;
    const PageBounds page_;
    bool insert_ = false;
    // An index into the whole table, not the page; it has meaning only once arrive() has set it.
    int current_ = 0;
    // Offset in the field's text, from 0 up to its length; every change of text must keep it in
    // step.
    int cursor_ = 0;
};

}  // namespace

FormExit edit_page(ui::Display& d, int first, int end, std::span<FieldDescriptor> table, const PageStyle& style) {
    return PageEditor(d, first, end, table, style).run();
}

}  // namespace qk::entry::detail
