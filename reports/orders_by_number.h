#pragma once

// "1 S/O by S/O# wo/items" and "2 S/O by S/O# w/items": orders typed one by
// one, each shown as twenty rows of its header, customer, salesperson,
// account and terms, with its line listing when lines are wanted, and with
// prices a totals page over every order shown.

#include <string>

#include "frame/module.h"
#include "orders/order_reader.h"
#include "records/sales_order.h"
#include "reports/so_type_filter.h"

namespace qk {

inline constexpr const char* so_total_page_title = "SALES ORDER TOTAL PAGE";

void show_sales_orders_by_number(Module& m, const InquiryChoice& choice, bool with_lines);

// The twenty rows of one order; the money fields are shown as the header
// holds them.
void write_order_rows(OrderReader& reader, bool printer, const SalesOrderHeader& header);

}  // namespace qk
