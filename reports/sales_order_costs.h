#pragma once

// "C Sales Ord. Costs": the material, labour and overhead cost that shipping
// has carried into each shipped order, with totals, for the whole file in
// order number order or for orders picked one by one by number, on the
// screen or the printer. Nothing is written.

#include "frame/module.h"

namespace qk {

inline constexpr const char* costs_title = "SALES ORDER COSTS, STATUS > 10";
inline constexpr const char* costs_headings = "\n\r S/O Number  Status  Material    Labor  Overhead    Total \n\r";
inline constexpr const char* no_costs_text = "\n\r This S/O has not been shipped, no costs have beentransfered.";
// Orders to a screen page and to a printed page.
inline constexpr int costs_screen_items = 15;
inline constexpr int costs_print_items = 50;

void sales_order_costs(Module& m);

}  // namespace qk
