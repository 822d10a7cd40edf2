#pragma once

// SHIPPING "Ship a Sales Order": the shipments of one order after another,
// until the S/O number is left empty. Each shipment takes every answer
// first (the shipping charges, the date, complete or by line, the grid,
// the invoice notice, today's shop day) and then writes all of it in one
// locked section, or nothing: an empty date, Ctrl-End at any question, a
// file that is missing, damaged or not set up, or another user's change
// leave every file as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/module.h"
#include "records/sales_order.h"

namespace qk {

inline constexpr std::string_view ship_title = "SHIP SALES ORDERS";
inline constexpr std::string_view so_number_prompt = "\n\r S/O Number";
inline constexpr std::string_view no_lines_text = "     This S/O has no Line Items.\n";
inline constexpr std::string_view shipped_complete_text = "     This S/O has been shipped complete.\n";
inline constexpr std::string_view shipping_charges_prompt = "\n\n\r Shipping Charges";
inline constexpr std::string_view date_shipped_prompt = "\n\n\r Date Shipped";
inline constexpr std::string_view complete_or_by_line_question = "Shipped Complete or enter by Line# (C/l)";

// The menu operation.
void ship_sales_orders(Module& m);

// The order to ship, by its number (the question for an open order's
// number of the order operations): an open order with lines that is not
// shipped complete yet; the others are refused and the number is asked for
// again. 0 when the entry is left empty.
std::int16_t select_order_to_ship(Module& m, std::string_view prompt, SalesOrderHeader& header);

}  // namespace qk
