#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/allocation.h"
#include "records/item.h"
#include "records/work_order.h"

namespace qk::suite {

// One component reserved for a work order.
struct AllocationSpec {
    std::int16_t item_rec = 0;  // the component in QKITEM.DAT
    float qty_required = 0;
    float qty_issued = 0;
};

struct WorkOrderSpec {
    std::string label;          // kept at the start of the record; never empty
    std::int16_t for_item = 0;  // the item the order builds (its work_order_link), 0 = none
    std::vector<AllocationSpec> allocations;
    std::int32_t quantity = 0;  // units the order builds: on the item's qty_on_work_orders
};

struct WorkOrderFiles {
    std::vector<WorkOrderRecord> work_orders;  // record 0 reserved, then one per spec
    std::vector<AllocationRecord> allocations; // record 0 reserved, then in spec order
};

// Record 0 of QKWO.DAT: a label that begins with the byte 1.
WorkOrderRecord reserved_work_order();

// Builds the work orders from record 1 and their allocations from record 1,
// each work order's allocations chained in the order given and each item's
// allocations chained in file order. The items' first_allocation_link and
// (for for_item) work_order_link are set in `items`. As the manufacturing
// module keeps them, each component's qty_allocated also holds what is
// still to be issued (qty_required - qty_issued, truncated to whole units)
// and the built item's qty_on_work_orders the order's quantity, both added
// to the figures given.
WorkOrderFiles build_work_orders(const std::vector<WorkOrderSpec>& specs, std::vector<ItemRecord>& items);

}  // namespace qk::suite
