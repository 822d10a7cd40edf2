#pragma once

// Open sales orders with their lines, as the module's order entry leaves
// them, for installations that need orders in place (tests of shipping,
// inquiry and reports; benchmarks): headers in QKSON.DAT from record 1,
// lines in QKSOLN.DAT from record 1 on both their chains, non-inventory
// texts in QKSONI.DAT, the line free list QKSLNPTR.DAT with its head only.

#include <cstdint>
#include <string>
#include <vector>

#include "records/item.h"
#include "records/sales_order.h"

namespace qk::suite {

struct SalesOrderLineSpec {
    // An inventory line names an item record of QKITEM.DAT; 0 makes a
    // non-inventory line with the item number and description below.
    std::int16_t item_rec = 0;
    std::string item_no;
    std::string description;
    float qty_ordered = 1;
    float qty_shipped = 0;
    float unit_price = 0;
    char discount_applies = 'Y';
    std::int16_t shipped_day = 0;
};

struct SalesOrderSpec {
    // Every field of the header but its line chain and self_rec, which are
    // filled in (so_no, customer, totals, status ... as given).
    SalesOrderHeader header;
    std::vector<SalesOrderLineSpec> lines;
};

struct SalesOrderFiles {
    std::vector<SalesOrderHeader> headers;     // record 0 reserved, then one per spec
    std::vector<SalesOrderLine> lines;         // record 0 reserved, then in spec order
    std::vector<NonInventoryRecord> nonstock;  // record 0 reserved, then one per non-inventory line
};

// Builds the orders from record 1, each order's lines chained in the order
// given and each item's lines chained in file order. The items'
// first_so_line_link is set in `items`, and each inventory line with a
// positive quantity adds its open whole units to its item's
// qty_on_sales_orders.
SalesOrderFiles build_sales_orders(const std::vector<SalesOrderSpec>& specs, std::vector<ItemRecord>& items);

// Writes QKSON.DAT, QKSOLN.DAT, QKSONI.DAT and QKSLNPTR.DAT into the data
// directory.
void write_sales_order_files(const std::string& data_dir, const SalesOrderFiles& files);

}  // namespace qk::suite
