#pragma once

// The rows of the shipping grid: one per line of the order, in the order
// of its line chain, each showing the line number and item number and
// offering the line's open quantity.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "entry/form_engine.h"

namespace qk {

// " %3d %s%*s": the line number, the item number and spaces filling it out
// to 15 characters, kept within the row's 22 prompt characters whatever
// the numbers (a line number of any int16, an item number without its
// NUL); the open quantity with at most 8 significant digits and 2
// decimals, in a decimal field 6 wide.
entry::FieldDescriptor shipping_grid_row(std::int16_t line_no, std::string_view item_no, float open_quantity);

// The quantities typed into the rows, each the whole number of its text
// ("2.9" ships 2). A text written with an exponent or beyond a 32-bit
// whole number gets its row's error mark (every other mark is cleared)
// and nothing comes back: the grid is shown again.
std::optional<std::vector<std::int32_t>> grid_quantities(std::span<entry::FieldDescriptor> rows);

}  // namespace qk
