/*
 * Builds the form rows for shipping by line and turns the edited rows back into whole quantities,
 * using the row's error mark to show which entries were refused.
 */
#include "shipping/shipping_grid.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "entry/entry_numbers.h"

namespace qk {

namespace {

constexpr int item_no_columns = 15;
constexpr int quantity_width = 6;

}  // namespace

entry::FieldDescriptor shipping_grid_row(std::int16_t line_no, std::string_view item_no, float open_quantity) {
    const std::string item(item_no.substr(0, item_no_columns + 1));
    // Item "AB-100" has 6 characters and gets 9 spaces; an item of 15 or 16 characters gets none,
    // as the pad never goes below 0.
    const int pad = std::max(0, item_no_columns - static_cast<int>(item.size()));
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, " %3d %s%*s", line_no, item.c_str(), pad, "");
    entry::FieldDescriptor row;
    row.set_prompt(prompt);
    row.set_value(entry::decimal_text(open_quantity, 8, 2));
    row.width = quantity_width;
    row.field_type = static_cast<std::int16_t>(entry::FieldType::decimal_number);
    row.error_mark = 0;
    return row;
}

std::optional<std::vector<std::int32_t>> grid_quantities(std::span<entry::FieldDescriptor> rows) {
    std::vector<std::int32_t> quantities;
    bool refused = false;
    for (entry::FieldDescriptor& row : rows) {
        const std::optional<std::int32_t> q =
            entry::typed_whole(row.value_text(), -entry::int32_high, entry::int32_high);
        row.error_mark = q ? 0 : 1;
        refused = refused || !q;
        // The 0 only keeps the list in step with the rows. The loop goes on after a refusal so
        // that one pass marks every bad row, and the list is then dropped.
        quantities.push_back(q.value_or(0));
    }
    if (refused) return std::nullopt;
    return quantities;
}

}  // namespace qk
