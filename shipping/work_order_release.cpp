#include "shipping/work_order_release.h"

#include <type_traits>
#include <vector>

#include "orders/quantities.h"
#include "shipping/ship_lines.h"

namespace qk {

namespace {

// The allocation's neighbour before or after it in one of its lists, when
// it may be written through: none (0), or another live allocation of the
// same item or work order that points back at it.
template <typename Owner>
bool sound_neighbour(Shipment& s, std::int32_t a, const AllocationRecord& allocation,
                     const LinkedList<AllocationRecord, Owner>& chain, bool before) {
    const std::int32_t link = (allocation.*(before ? chain.prev : chain.next))();
    if (link == 0) return true;
    const std::optional<AllocationRecord> n = link == a ? std::nullopt : read_allocation(s, link);
    if (!n || n->is_free()) return false;
    if constexpr (std::is_same_v<Owner, ItemRecord>) {
        if (n->item_rec() != allocation.item_rec()) return false;
    } else {
        if (n->wo_rec() != allocation.wo_rec()) return false;
    }
    return ((*n).*(before ? chain.next : chain.prev))() == a;
}

// Whether allocation a of work order wo can be released: a record of
// QKAL.DAT not met before on this walk, live, of this work order, naming
// an item of QKITEM.DAT, the head of each of its lists exactly when it has
// no predecessor there, with list neighbours that point back at it. The
// walk of the work order's allocations stops at the first one that cannot
// be released; it and the ones after it stay as they are.
bool releasable(Shipment& s, std::int16_t wo, std::int32_t a, const std::vector<bool>& seen,
                AllocationRecord& allocation) {
    if (a < 1 || a >= static_cast<std::int32_t>(seen.size()) || seen[static_cast<std::size_t>(a)]) return false;
    const std::optional<AllocationRecord> read = read_allocation(s, a);
    if (!read || read->is_free() || read->wo_rec() != wo) return false;
    allocation = *read;
    const std::optional<ItemRecord> item =
        allocation.item_rec() > 0 ? s.items().read(allocation.item_rec()) : std::nullopt;
    const std::optional<WorkOrderRecord> work_order = read_work_order(s, wo);
    if (!item || !work_order) return false;
    if ((allocation.prev_in_item() == 0) != (item->first_allocation_link() == a)) return false;
    if ((allocation.prev_in_wo() == 0) != (work_order->first_allocation_link() == a)) return false;
    return sound_neighbour(s, a, allocation, item_allocation_chain, true) &&
           sound_neighbour(s, a, allocation, item_allocation_chain, false) &&
           sound_neighbour(s, a, allocation, work_order_allocation_chain, true) &&
           sound_neighbour(s, a, allocation, work_order_allocation_chain, false);
}

// Charges the costs of what was issued and gives back what is still
// allocated but not issued. An over-issued allocation gives nothing back.
void settle_component(Shipment& s, const AllocationRecord& allocation) {
    ItemRecord component = s.items().read(allocation.item_rec()).value_or(ItemRecord{});
    add_shipped_costs(s.header, component, allocation.qty_issued());
    const float unissued = allocation.qty_required() - allocation.qty_issued();
    if (unissued > 0) {
        component.set_qty_allocated(
            add_units(component.qty_allocated(), -static_cast<std::int64_t>(whole_units(unissued))));
        s.items().write(allocation.item_rec(), component);
    }
}

}  // namespace

std::int16_t work_order_to_release(Shipment& s, const ItemRecord& so_item) {
    const std::int16_t wo = so_item.work_order_link();
    // Record 0 is reserved; a number outside the file or an empty record
    // is no work order to release.
    if (wo < 1) return 0;
    const std::optional<WorkOrderRecord> work_order = read_work_order(s, wo);
    return work_order && !work_order->is_free() ? wo : 0;
}

void release_work_order(Shipment& s, std::int16_t so_item_rec, ItemRecord& so_item, std::int16_t wo) {
    WorkOrderRecord work_order = read_work_order(s, wo).value_or(WorkOrderRecord{});
    work_order.set_first_byte(0);
    write_work_order(s, wo, work_order);

    so_item.set_work_order_link(0);
    so_item.set_qty_on_work_orders(0);
    s.items().write(so_item_rec, so_item);

    std::vector<bool> seen(static_cast<std::size_t>(s.files.file<AllocationRecord>().count()), false);
    std::int32_t a = work_order.first_allocation_link();
    AllocationRecord allocation;
    while (a != 0 && releasable(s, wo, a, seen, allocation)) {
        seen[static_cast<std::size_t>(a)] = true;
        settle_component(s, allocation);
        unlink_allocation(s, a, allocation);
        a = allocation.next_in_wo();
    }
    s.headers().write(s.header_rec, s.header);
}

std::optional<WorkOrderRecord> read_work_order(Shipment& s, std::int32_t n) {
    return s.files.file<WorkOrderRecord>().read(n);
}

void write_work_order(Shipment& s, std::int32_t n, const WorkOrderRecord& work_order) {
    s.files.file<WorkOrderRecord>().write(n, work_order);
}

std::optional<AllocationRecord> read_allocation(Shipment& s, std::int32_t n) {
    return s.files.file<AllocationRecord>().read(n);
}

void write_allocation(Shipment& s, std::int32_t n, const AllocationRecord& allocation) {
    s.files.file<AllocationRecord>().write(n, allocation);
}

void unlink_allocation(Shipment& s, std::int32_t a, AllocationRecord& allocation) {
    StagedNeighbours<AllocationRecord> neighbours{s.files.file<AllocationRecord>()};
    Staged<ItemRecord> items = s.items();
    item_allocation_chain.unlink(neighbours, allocation, [&](auto set_head) {
        ItemRecord item = items.read(allocation.item_rec()).value_or(ItemRecord{});
        set_head(item);
        items.write(allocation.item_rec(), item);
    });
    work_order_allocation_chain.unlink(neighbours, allocation, [&](auto set_head) {
        WorkOrderRecord work_order = read_work_order(s, allocation.wo_rec()).value_or(WorkOrderRecord{});
        set_head(work_order);
        write_work_order(s, allocation.wo_rec(), work_order);
    });
    allocation.set_item_rec(0);
    allocation.set_wo_rec(0);
    write_allocation(s, a, allocation);
}

}  // namespace qk
