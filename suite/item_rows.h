#pragma once

// The items of a CSV file for qksuite items import. The first row names the
// columns, in any order and any case:
//
//   item_no          needed; at most 15 characters, no spaces
//   description      needed; at most 20 characters
//   unit_of_measure  at most 10 characters (default EA)
//   unit_price       the selling price per unit, e.g. 12.50
//   material_cost, labor_cost, overhead_cost
//                    the unit costs of the item's own level
//   material_cost_2, labor_cost_2, overhead_cost_2
//                    the unit costs rolled up from the levels below it
//   qty_on_hand      whole units in stock
//   class_no         the item class, 0-32767 (980 holds the items the module
//                    makes for sales orders and is refused)
//   item_type        1-3 (default 2); shipping moves no stock for type 3
//   lead_time        shop days, 0-999
//
// An empty field takes the default (0 for the numbers). Letters are made
// upper case, as every entry of the suite types them. Amounts are plain
// decimals without signs, currency or thousands separators.

#include <string>
#include <string_view>
#include <vector>

#include "suite/item_files.h"

namespace qk::suite {

struct ItemRow {
    int line = 0;  // the row's line in the file
    ItemSpec item;
};

struct ItemRowsRead {
    std::vector<ItemRow> rows;        // the good rows
    std::vector<std::string> errors;  // one per bad line: "line N: why"
};

ItemRowsRead item_rows(std::string_view csv_text);

// The column names, in the order the help lists them.
const std::vector<std::string>& item_columns();

}  // namespace qk::suite
