#pragma once

// The open orders a listing or report takes from QKSON.DAT: the live
// headers that pass the chosen filters, sorted by order number.

#include <cstdint>
#include <string>
#include <vector>

#include "frame/module.h"
#include "platform/memory_budget.h"
#include "records/sales_order.h"
#include "reports/so_type_filter.h"

namespace qk {

struct SoSelection {
    bool shipped_only = false;  // status 20 and above
    SoTypeFilter filter = SoTypeFilter::all;
    bool overdue_only = false;     // due before today, not shipped complete
    bool backorders_only = false;  // partially shipped
    bool with_lines_only = false;
};

// A header with the record it was read from and its number.
struct SelectedOrder {
    std::int16_t rec = 0;
    SalesOrderHeader header;
    std::string so_no;
};

// The memory of one header per record of the file is taken as "SALES
// ORDER" for as long as the set is kept.
struct SelectedOrders {
    MemoryBudget::Allocation memory;
    std::vector<SelectedOrder> orders;
};

// The live headers from record 1 on (record 0 is the reserved record,
// whatever it holds) that every chosen filter keeps, by so_no in byte
// order.
SelectedOrders load_selected_so_headers(Module& m, const SoSelection& selection);

}  // namespace qk
