#pragma once

// The checks of the sales order line form: adding a line (its item, price,
// quantity and discount) and changing one (quantities, discount, price and
// shipped date), with the unit price question and where a line's price
// comes from. The checks convert and ask; they write nothing. What an added
// or changed line does to its item's quantity on sales orders is worked out
// here and written by the line entry, in its locked section.

#include <cstdint>

#include "frame/module.h"
#include "frame/open_files.h"
#include "orders/order_entry_screens.h"
#include "records/config.h"
#include "records/item.h"
#include "records/sales_order.h"

namespace qk {

// Where the unit price of a new line comes from.
enum class PriceSource {
    form,   // the form's " Unit Price"
    item,   // the item's volume discount table, else its unit_price, else asked (offering to the item)
    asked,  // the unit price question
};

// The price source of a line: by the order's and the line's kind and the
// configuration's price_from_item_file.
PriceSource price_source(const ConfigRecord& config, bool inventory_order, bool inventory_line);

struct UnitPrice {
    float price = 0;
    // "Add Price to Item file" was answered yes.
    bool to_item = false;
};

// Asks "Unit price" (8 characters, empty = 0; a price written with an
// exponent or of 10^9 and more is refused with the beep and asked again)
// and, with offer_to_item (an inventory line whose item has no price),
// whether the price goes into the item file too.
UnitPrice ask_unit_price(Module& m, bool offer_to_item);

// The check of a new line (line entry, kind 3): the line in entry.line(),
// the item of an inventory line in entry.item(). Here and in the check of a
// changed line, a quantity or price written with an exponent or beyond the
// largest float is rejected.
LineAddCheck check_line_add(OpenFiles& files, LineAddEntry& entry);

// The check of a changed line (kind 6): fields 4 to 8 into entry.line();
// 1 when the shipped date gives no day. A quantity of 0 is accepted here.
int check_line_change(Module& m, LineChangeEntry& entry);

// The change of the item's qty_on_sales_orders when a line goes from was to
// now: the ordered quantity's change while both quantities are positive,
// less the shipped quantity's change while both are positive, truncated.
std::int32_t qty_on_orders_change(const SalesOrderLine& was, const SalesOrderLine& now);

// Books that change on the inventory line's item (read by its checked
// link); nothing for a non-inventory line or no change.
void adjust_item_for_line_change(OpenFiles& files, const SalesOrderLine& was, const SalesOrderLine& now);

}  // namespace qk
