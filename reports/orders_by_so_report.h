#pragma once

// The reports by order of the inquiry menu: "4 S/O Listing w/items" (every
// order with all its lines, by number or the whole file, with a totals page
// when prices are shown), "6 Overdue S/O's by S/O" and "8 Backorders by
// S/O" (the open lines of overdue or partially shipped orders).

#include <cstdint>

#include "frame/module.h"
#include "orders/order_reader.h"
#include "records/sales_order.h"
#include "reports/so_type_filter.h"

namespace qk {

inline constexpr const char* lines_by_order_title = "LINE NUMBERS BY SALES ORDER";
inline constexpr const char* overdue_by_order_title = "OVERDUE S/O'S BY S/O NUMBER";
inline constexpr const char* backorders_by_order_title = "BACKORDERS BY S/O NUMBER";
inline constexpr const char* printing_aborted_text = "\n\r                          P R I N T I N G   A B O R T E D\n";

// What a report by order or by item lists: every line (the plain listing),
// the open lines of overdue orders, or those of partially shipped ones.
enum class OpenLinesKind { all, overdue, backorders };

void orders_by_so_report(Module& m, const InquiryChoice& choice, OpenLinesKind kind);

struct OpenLinesBlock {
    bool printer = false;
    bool with_box = false;
    bool first = false;  // the first block of the report
    const char* title = "";
    OpenLinesKind kind = OpenLinesKind::overdue;
};

struct BlockResult {
    bool stopped = false;
    bool written = false;  // some line was listed
};

// The open lines of the order in header record rec, with their balances.
BlockResult print_open_order_lines(OrderReader& reader, std::int16_t rec, const SalesOrderHeader& header,
                                   const OpenLinesBlock& block);

}  // namespace qk
