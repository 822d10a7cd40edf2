#pragma once

// The line listing of one order: every line with its quantities and, with
// prices, its unit price, extension and discount mark, followed by the
// order's price, discount and sale price. Shared by the order-by-number
// display and the listing of all orders with their lines.

#include <cstdint>
#include <string>

#include "orders/order_reader.h"
#include "records/sales_order.h"

namespace qk {

// Lines to a screen page in the reports made of one block per order or item.
inline constexpr int block_screen_lines = 15;

struct OrderLinesListing {
    bool printer = false;
    // The "Press "Esc" to abort printing" box while printing.
    bool with_box = false;
    // The first block of the report: headed by the title line on paper.
    bool first = false;
    std::string title;
    bool with_prices = false;
    // The order's number, customer and due date above its lines.
    bool with_order_heading = false;
};

struct OrderLinesResult {
    bool stopped = false;  // Esc
    double price_sum = 0;
    double discount = 0;
};

OrderLinesResult print_order_lines(OrderReader& reader, std::int16_t header_rec, const SalesOrderHeader& header,
                                   const OrderLinesListing& listing);

// " S/O #: ...  CUST: ... DUE: ... " above the lines of an order.
std::string order_block_heading(OrderReader& reader, const SalesOrderHeader& header);

}  // namespace qk
