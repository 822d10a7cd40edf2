/*
 * Helpers that reach a form's descriptors by field number; value_of, set_value and reject index
 * without a bounds check, so the field must lie in the table, while the two clearing functions
 * clip their range to it.
 */
#include "entry/field_tables.h"

#include <algorithm>

namespace qk::entry {

std::string value_of(std::span<const FieldDescriptor> form, int field) {
    return std::string(form[static_cast<std::size_t>(field)].value_text());
}

void set_value(std::span<FieldDescriptor> form, int field, std::string_view text) {
    form[static_cast<std::size_t>(field)].set_value(text);
}

void reject(std::span<FieldDescriptor> form, int field, bool& rejected) {
    form[static_cast<std::size_t>(field)].error_mark = 1;
    // Set but not reset here, so one flag can gather the outcome of several fields; the caller
    // starts it false.
    rejected = true;
}

void clear_error_marks(std::span<FieldDescriptor> table, int last) {
    // last is inclusive: last 7 on a table of 8 gives end 8 and clears elements 0 to 7.
    const int end = std::min(last + 1, static_cast<int>(table.size()));
    for (int i = 0; i < end; ++i) table[static_cast<std::size_t>(i)].error_mark = 0;
}

void clear_values(std::span<FieldDescriptor> table, int first, int last) {
    const int end = std::min(last + 1, static_cast<int>(table.size()));
    for (int i = std::max(first, 0); i < end; ++i) table[static_cast<std::size_t>(i)].set_value("");
}

}  // namespace qk::entry
