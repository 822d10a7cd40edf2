#pragma once

// The reports by item of the inquiry menu, over inventory lines only: "5
// Open S/O's by Item No.(Inv only)" (every line of at least one unit, by
// item or the whole item file in item number order, with a grand total when
// prices are shown), "7 Overdue S/O's by Item# (Inv only)" and "9 Backorders
// by Item # (Inv only)" (the open lines of overdue or partially shipped
// orders, with their balances).

#include <cstdint>

#include "records/item.h"
#include "frame/module.h"
#include "orders/order_line_list.h"
#include "orders/order_reader.h"
#include "reports/orders_by_so_report.h"
#include "reports/so_type_filter.h"
#include "ui/dates.h"

namespace qk {

inline constexpr const char* open_by_item_title = "OPEN S/O's BY ITEM NUMBER";
inline constexpr const char* overdue_by_item_title = "OVERDUE S/O,s BY ITEM #";
inline constexpr const char* backorders_by_item_title = "BACKORDERS BY ITEM #";

void orders_by_item_report(Module& m, const InquiryChoice& choice, OpenLinesKind kind);

// The lines of the item in item record item_rec that the report lists, in
// chain order, each with its order's number, status, discount, due date
// and customer. today is the day an order must be due before to be overdue.
OrderLineList build_item_line_list(OrderReader& reader, std::int16_t item_rec, const ItemRecord& item,
                                   OpenLinesKind kind, ShopDay today);

struct ItemBlock {
    bool printer = false;
    bool with_box = false;
    bool first = false;  // the first block of the report
    const char* title = "";
    bool with_prices = false;
    OpenLinesKind kind = OpenLinesKind::all;
};

struct ItemBlockResult {
    bool stopped = false;
    double price_total = 0;  // with prices: the balances at their unit prices
};

// One item's block of the open report.
ItemBlockResult print_item_orders(ui::Display& d, const ItemRecord& item, const OrderLineList& list,
                                  const ItemBlock& block);
// One item's block of the overdue or backorder report; true when stopped.
bool print_item_open_balances(ui::Display& d, const ItemRecord& item, const OrderLineList& list,
                              const ItemBlock& block);

}  // namespace qk
