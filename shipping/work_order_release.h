#pragma once

// The release of the work order a sales order's item was built on, at the
// order's first shipment: the work order is emptied and detached from the
// sales order item, the costs of the components issued to it are charged
// to the order, the allocated but unissued quantities go back to the
// components, and every allocation of the work order is unlinked from its
// two lists and freed. QKWO.DAT and QKAL.DAT belong to the manufacturing
// module: only the fields named in their layouts are changed, and freed
// allocations are not entered in its free list QKALPTR.DAT.

#include <cstdint>

#include "records/allocation.h"
#include "records/item.h"
#include "records/work_order.h"
#include "shipping/shipment.h"

namespace qk {

// The work order of the sales order item (record so_item_rec, as read),
// when there is one to release: its work_order_link names a record of
// QKWO.DAT that is not empty. 0 otherwise, and then nothing is released.
std::int16_t work_order_to_release(Shipment& s, const ItemRecord& so_item);

// Releases work order wo of the sales order item so_item (record
// so_item_rec) and writes the order's header (with the issued costs)
// afterwards.
void release_work_order(Shipment& s, std::int16_t so_item_rec, ItemRecord& so_item, std::int16_t wo);

// Records n of the two files; nothing when n lies outside the file.
std::optional<WorkOrderRecord> read_work_order(Shipment& s, std::int32_t n);
void write_work_order(Shipment& s, std::int32_t n, const WorkOrderRecord& work_order);
std::optional<AllocationRecord> read_allocation(Shipment& s, std::int32_t n);
void write_allocation(Shipment& s, std::int32_t n, const AllocationRecord& allocation);

// Takes allocation a (as read) out of its item's and its work order's
// lists and frees it; its own list links stay in the record.
void unlink_allocation(Shipment& s, std::int32_t a, AllocationRecord& allocation);

}  // namespace qk
