#pragma once

// Release 1.2 order headers and history records in the layouts of the
// current release. The line file kept its layout; the headers' totals are
// computed again from it.

#include <cstdint>
#include <vector>

#include "platform/record_file.h"
#include "records/history.h"
#include "records/release_1_2.h"
#include "records/sales_order.h"

namespace qk {

// The lines of one order, in chain order. A chain that leaves the line file
// or never ends is cut where it goes wrong: damaged_link names the link that
// could not be followed.
struct OrderLines {
    std::vector<SalesOrderLine> lines;
    bool damaged = false;
    std::int32_t damaged_link = 0;
};
OrderLines read_order_lines(const RecordFile<SalesOrderLine>& line_file, std::int16_t first_line_link);

struct OrderTotals {
    double price = 0;
    double discount = 0;
    double sales_tax = 0;
};
// Each line's amount is its unit price times the quantity ordered, rounded
// to cents; the order discount applies to the lines marked for it and the
// tax to the price less the discount, each rounded to cents. An order
// without discount or tax rate has 0 for them.
OrderTotals order_totals(const std::vector<SalesOrderLine>& lines, float discount_pct, float tax_rate);

// A new header from an old one, built from zeros: every order gets its own
// discount and tax, and no terms (they are entered again).
SalesOrderHeader convert_order(const Release12SalesOrderHeader& old, const OrderTotals& totals);

// A new history record from an old one, built from zeros. The old history
// kept no discount amount: the tax is charged on the whole price.
SalesOrderHistoryRecord convert_history(const Release12HistoryRecord& old);

}  // namespace qk
