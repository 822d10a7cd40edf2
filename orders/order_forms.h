#pragma once

// The forms of the sales order header and of an order line (the line form
// serves both adding and changing a line), and the fields their entries
// name.

#include "entry/field_tables.h"

namespace qk {

inline constexpr int order_header_field_count = 16;
inline constexpr int line_field_count = 8;

using OrderHeaderForm = entry::FormTable<order_header_field_count>;
using LineForm = entry::FormTable<line_field_count>;

OrderHeaderForm order_header_form();
LineForm line_form();

namespace header_field {
inline constexpr int customer = 1, account = 2, ship_via = 3, fob = 4, customer_po = 5, entered_by = 6,
                     salesperson = 7, our_order = 8, due_date = 9, remarks = 10, terms = 11, discount = 12,
                     booked_date = 13, revision = 14, status = 15, printed = 16;
}

namespace line_field {
inline constexpr int inventory_item = 1, item_number = 2, description = 3, qty_ordered = 4, discount_applies = 5,
                     unit_price = 6, qty_shipped = 7, date_shipped = 8;
}

}  // namespace qk
