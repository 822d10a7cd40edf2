#pragma once

// The line list of an order as the inquiry, the reports and the printed
// order see it: one entry per line, in line-number order whatever the order
// of the line chain, with the item number and description of the line's
// item or of its non-inventory record and the dates as text.

#include <cstdint>
#include <string>

#include "orders/order_reader.h"
#include "orders/sales_order_files.h"
#include "records/sales_order.h"

namespace qk {

struct OrderLineEntry {
    // Its working memory: an entry of the list takes 118 bytes.
    static constexpr std::size_t size = line_list_entry_size;

    std::int16_t line_no = 0;
    std::string item_no;      // at most 15 characters
    std::string description;  // at most 20 characters
    float unit_price = 0;
    float qty_ordered = 0;
    float qty_shipped = 0;
    std::string due_date_text;        // the order's due day
    std::string last_ship_date_text;  // the line's shipped day
    // 'Y' when the order discount applies to the line.
    std::int16_t discount_applies = 0;
    // Filled by the reports by item, whose lines come from many orders.
    std::string so_no;
    std::string customer_name;  // the ship-to name of the order's customer
    float order_discount_pct = 0;
    std::int8_t order_status = 0;

    float balance() const { return qty_ordered - qty_shipped; }
};

// The order's discount reaches a line: the order has one and the line's
// answer to the discount question was 'Y'.
inline bool discount_reaches_line(float order_discount_pct, std::int16_t discount_applies) {
    return order_discount_pct != 0 && discount_applies == 'Y';
}

using OrderLineList = WorkingArray<OrderLineEntry>;

// A line still to be delivered: something is left to ship and the quantity
// ordered is at least one (credits and fractions never are).
bool is_open_line(const SalesOrderLine& line);

// The list of the order in header record header_rec: every line, or with
// open_lines_only the open ones only. The memory is checked as
// "SO L/N SORT".
OrderLineList build_line_list(OrderReader& reader, std::int16_t header_rec, const SalesOrderHeader& header,
                              bool open_lines_only);

// In line_no order; lines of equal number keep their order.
void sort_by_line_no(OrderLineList& list);

}  // namespace qk
