#include "shipping/work_order_release.h"

#include <vector>

#include "shipping/quantities.h"
#include "shipping/ship_lines.h"

namespace qk {

namespace {

StagedFile& work_orders(Shipment& s) { return s.files.file<WorkOrderRecord>(work_order_file); }
StagedFile& allocations(Shipment& s) { return s.files.file<AllocationRecord>(allocation_file); }

bool live(const AllocationRecord& a) { return a.item_rec() != 0 && a.wo_rec() != 0; }

// A list neighbour that may be written through: none (0), or another live
// allocation of the same list that points back at a.
bool sound_neighbour(Shipment& s, std::int32_t a, std::int32_t link, bool item_list, bool is_prev,
                     const AllocationRecord& of) {
    if (link == 0) return true;
    AllocationRecord n;
    if (link == a || !read_allocation(s, link, n) || !live(n)) return false;
    if (item_list) return n.item_rec() == of.item_rec() && (is_prev ? n.next_in_item() : n.prev_in_item()) == a;
    return n.wo_rec() == of.wo_rec() && (is_prev ? n.next_in_wo() : n.prev_in_wo()) == a;
}

// Whether allocation a of work order wo can be released: a record of
// QKAL.DAT not met before on this walk, live, of this work order, naming
// an item of QKITEM.DAT, with list neighbours (or list heads) that point
// back at it. The walk of the work order's allocations stops at the first
// one that cannot; it and the ones after it stay as they are.
bool releasable(Shipment& s, std::int16_t wo, std::int32_t a, const std::vector<bool>& seen,
                AllocationRecord& allocation) {
    if (a < 1 || a >= static_cast<std::int32_t>(seen.size()) || seen[static_cast<std::size_t>(a)]) return false;
    if (!read_allocation(s, a, allocation) || !live(allocation) || allocation.wo_rec() != wo) return false;
    ItemRecord item;
    if (allocation.item_rec() < 1 || !s.items().read(allocation.item_rec(), item)) return false;
    // The head of a list is the allocation without a predecessor.
    if ((allocation.prev_in_item() == 0) != (item.first_allocation_link() == a)) return false;
    WorkOrderRecord work_order;
    read_work_order(s, wo, work_order);
    if ((allocation.prev_in_wo() == 0) != (work_order.first_allocation_link() == a)) return false;
    return sound_neighbour(s, a, allocation.prev_in_item(), true, true, allocation) &&
           sound_neighbour(s, a, allocation.next_in_item(), true, false, allocation) &&
           sound_neighbour(s, a, allocation.prev_in_wo(), false, true, allocation) &&
           sound_neighbour(s, a, allocation.next_in_wo(), false, false, allocation);
}

// Charges the costs of what was issued and gives back what is still
// allocated but not issued. An over-issued allocation gives nothing back.
void settle_component(Shipment& s, const AllocationRecord& allocation) {
    ItemRecord component;
    s.items().read(allocation.item_rec(), component);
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
    WorkOrderRecord work_order;
    // Record 0 is reserved; a number outside the file or an empty record
    // is no work order to release.
    if (wo < 1 || !read_work_order(s, wo, work_order) || work_order.empty()) return 0;
    return wo;
}

void release_work_order(Shipment& s, std::int16_t so_item_rec, ItemRecord& so_item, std::int16_t wo) {
    WorkOrderRecord work_order;
    read_work_order(s, wo, work_order);
    work_order.set_first_byte(0);
    write_work_order(s, wo, work_order);

    so_item.set_work_order_link(0);
    so_item.set_qty_on_work_orders(0);
    s.items().write(so_item_rec, so_item);

    std::vector<bool> seen(static_cast<std::size_t>(allocations(s).count()), false);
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

bool read_work_order(Shipment& s, std::int32_t n, WorkOrderRecord& work_order) {
    return work_orders(s).read(n, work_order);
}

void write_work_order(Shipment& s, std::int32_t n, const WorkOrderRecord& work_order) {
    work_orders(s).write(n, work_order);
}

bool read_allocation(Shipment& s, std::int32_t n, AllocationRecord& allocation) {
    return allocations(s).read(n, allocation);
}

void write_allocation(Shipment& s, std::int32_t n, const AllocationRecord& allocation) {
    allocations(s).write(n, allocation);
}

void unlink_allocation(Shipment& s, std::int32_t a, AllocationRecord& allocation) {
    AllocationRecord neighbour;
    if (allocation.prev_in_item() == 0) {
        ItemRecord item;
        s.items().read(allocation.item_rec(), item);
        item.set_first_allocation_link(allocation.next_in_item());
        s.items().write(allocation.item_rec(), item);
    } else {
        read_allocation(s, allocation.prev_in_item(), neighbour);
        neighbour.set_next_in_item(allocation.next_in_item());
        write_allocation(s, allocation.prev_in_item(), neighbour);
    }
    if (allocation.next_in_item() != 0) {
        read_allocation(s, allocation.next_in_item(), neighbour);
        neighbour.set_prev_in_item(allocation.prev_in_item());
        write_allocation(s, allocation.next_in_item(), neighbour);
    }

    if (allocation.prev_in_wo() == 0) {
        WorkOrderRecord work_order;
        read_work_order(s, allocation.wo_rec(), work_order);
        work_order.set_first_allocation_link(allocation.next_in_wo());
        write_work_order(s, allocation.wo_rec(), work_order);
    } else {
        read_allocation(s, allocation.prev_in_wo(), neighbour);
        neighbour.set_next_in_wo(allocation.next_in_wo());
        write_allocation(s, allocation.prev_in_wo(), neighbour);
    }
    if (allocation.next_in_wo() != 0) {
        read_allocation(s, allocation.next_in_wo(), neighbour);
        neighbour.set_prev_in_wo(allocation.prev_in_wo());
        write_allocation(s, allocation.next_in_wo(), neighbour);
    }

    allocation.set_item_rec(0);
    allocation.set_wo_rec(0);
    write_allocation(s, a, allocation);
}

}  // namespace qk
