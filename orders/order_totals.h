#pragma once

// The money of an order: each line's extended price rounded to cents, the
// order's price, discount, sales tax and total, and the salesperson's
// bookings that follow the price.

#include <cstdint>
#include <span>

#include "frame/module.h"
#include "frame/open_files.h"
#include "orders/order_chains.h"
#include "records/customer.h"
#include "records/sales_order.h"
#include "ui/dates.h"

namespace qk {

// unit_price x qty_ordered in double precision, rounded to 2 decimals as
// "%10.2f" shows it.
double extended_price(const SalesOrderLine& line);

// Whether the customer's orders bear sales tax: the customer is not exempt
// and has a tax code.
bool customer_pays_tax(const CustomerRecord& customer);

// The sales tax percentage of the order: 0 for a customer exempt from tax
// or without a tax code, else the rate of the customer's tax code, as the
// files hold them now. The customer and tax code are read by their links,
// which are checked.
double order_tax_rate(OpenFiles& files, const SalesOrderHeader& header);

// Sets price, discount, sales_tax and total of the header from its lines
// and the tax rate (shipping as the header has it). True when some line is
// an inventory line with a positive quantity ordered. Writes nothing.
bool total_order(SalesOrderHeader& header, std::span<const OrderLine> lines, double tax_rate);

// Adds change to the bookings of salesperson rec (read here: the caller
// holds the data lock), recomputes the commission, notes the day of the
// activity and writes the salesperson back.
void book_on_salesperson(OpenFiles& files, std::int16_t rec, double change, ShopDay today);

// The order's totals from its lines (total_order with order_tax_rate) and
// the difference of its price booked on its salesperson. Returns what
// total_order returns.
bool compute_order_totals(OpenFiles& files, SalesOrderHeader& header, std::span<const OrderLine> lines, ShopDay today);

}  // namespace qk
