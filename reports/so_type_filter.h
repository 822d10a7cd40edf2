#pragma once

// The kind of order the sales order inquiry is limited to, chosen once when
// its menu starts, with the texts of its titles.

#include "records/sales_order.h"

namespace qk {

enum class SoTypeFilter : int {
    all = 1,
    inventory = 2,      // inventory_so 'Y'
    non_inventory = 3,  // inventory_so 'N'
};

// True when the filter leaves the order out.
inline bool filter_excludes(SoTypeFilter filter, const SalesOrderHeader& h) {
    return (filter == SoTypeFilter::inventory && h.inventory_so() == 'N') ||
           (filter == SoTypeFilter::non_inventory && h.inventory_so() == 'Y');
}

// "INV & NONINV S/O's", "INVENTORY S/O's" or "NON INVENTORY S/O's".
inline const char* filter_orders_text(SoTypeFilter filter) {
    switch (filter) {
    case SoTypeFilter::inventory: return "INVENTORY S/O's";
    case SoTypeFilter::non_inventory: return "NON INVENTORY S/O's";
    case SoTypeFilter::all: break;
    }
    return "INV & NONINV S/O's";
}

// What every report of the inquiry menu is started with.
struct InquiryChoice {
    bool printer = false;
    SoTypeFilter filter = SoTypeFilter::all;
    bool with_prices = false;
};

}  // namespace qk
