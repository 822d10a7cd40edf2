#pragma once

// The field tables of the fixed forms. Each table is indexed by field
// number from 1; element 0 is never shown. Prompts, widths and types are a
// form's fixed data; values and error marks start empty. The folder that
// owns a record builds the tables of its forms with build_form.

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "entry/form_engine.h"

namespace qk::entry {

template <int Fields>
using FormTable = std::array<FieldDescriptor, Fields + 1>;

// One field of a fixed form as its table lists it.
struct FieldSpec {
    std::string_view prompt;
    int width;
    FieldType type;
};

// The table of a form from its fields in order, from field 1.
template <int Fields>
FormTable<Fields> build_form(std::initializer_list<FieldSpec> specs) {
    FormTable<Fields> table{};
    std::size_t n = 1;
    for (const FieldSpec& s : specs) {
        if (n >= table.size()) break;
        table[n++] = make_field(s.prompt, s.width, s.type);
    }
    return table;
}

// The text of a field; a new text for it.
std::string value_of(std::span<const FieldDescriptor> form, int field);
void set_value(std::span<FieldDescriptor> form, int field, std::string_view text);
// Marks a field rejected by a check, and notes that the check rejected one.
void reject(std::span<FieldDescriptor> form, int field, bool& rejected);

// Clears the error marks of elements 0 to last of a table.
void clear_error_marks(std::span<FieldDescriptor> table, int last);
// Empties the values of elements first to last.
void clear_values(std::span<FieldDescriptor> table, int first, int last);

}  // namespace qk::entry
