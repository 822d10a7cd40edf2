#pragma once

// The menu operations of ORDER ENTRY: opening, changing and force closing
// sales orders, and adding, changing and deleting their lines. Each asks
// everything it needs first and then writes in a short locked section of
// the data directory.

#include <cstdint>

#include "frame/main_menu.h"
#include "frame/module.h"
#include "frame/open_files.h"
#include "records/sales_order.h"

namespace qk {

// "OPEN A SALES ORDER": number, header, lines, order update and the credit
// check, one order after the other.
void open_sales_order(Module& m);
// "CHANGE SALES ORDER": the header form of the orders chosen.
void change_sales_order(Module& m);
// "FORCE CLOSE A SALES ORDER": takes unshipped orders out with their lines.
void force_close_sales_order(Module& m);

// "ADD A S/O LINE", "CHANGE A S/O LINE" and "DELETE S/O LINE".
void add_order_lines(Module& m);
void change_order_lines(Module& m);
void delete_order_lines(Module& m);

// Asks for a line number of the order in header record header_rec until
// the order has a line of that number, which is left in line; its record
// number, 0 when the entry is left empty. A number written with an
// exponent names no line.
std::int16_t prompt_line_number(OpenFiles& files, std::int16_t header_rec, SalesOrderLine& line);

// The six operations by their menu entries.
Operations order_operations();

}  // namespace qk
