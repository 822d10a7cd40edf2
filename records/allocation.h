#pragma once

#include <array>
#include <cstdint>

#include "platform/linked_list.h"
#include "records/item.h"
#include "records/record.h"
#include "records/work_order.h"

namespace qk {

// QKAL.DAT, allocations of component items to work orders: 32 bytes,
// record n at n * 32. Each allocation is on two doubly linked lists: its
// work order's and its item's. Bytes 20-31 are preserved.
class AllocationRecord : public Record<AllocationRecord, 32> {
public:
    static constexpr const char* file_name = "QKAL.DAT";
    // The free-record list of the file, kept by the manufacturing module.
    static constexpr const char* free_list_name = "QKALPTR.DAT";
    static constexpr std::array fields{
        // 0 in either = a free record.
        Field("item_rec", 0, FieldType::int16),
        Field("wo_rec", 2, FieldType::int16),
        Field("prev_in_wo", 4, FieldType::int16),
        Field("next_in_wo", 6, FieldType::int16),
        Field("prev_in_item", 8, FieldType::int16),
        Field("next_in_item", 10, FieldType::int16),
        Field("qty_required", 12, FieldType::float32),
        Field("qty_issued", 16, FieldType::float32),
    };

    std::int16_t item_rec() const { return get<"item_rec">(); }
    void set_item_rec(std::int16_t v) { set<"item_rec">(v); }
    std::int16_t wo_rec() const { return get<"wo_rec">(); }
    void set_wo_rec(std::int16_t v) { set<"wo_rec">(v); }
    bool is_free() const { return item_rec() == 0 || wo_rec() == 0; }
    std::int16_t prev_in_wo() const { return get<"prev_in_wo">(); }
    void set_prev_in_wo(std::int16_t v) { set<"prev_in_wo">(v); }
    std::int16_t next_in_wo() const { return get<"next_in_wo">(); }
    void set_next_in_wo(std::int16_t v) { set<"next_in_wo">(v); }
    std::int16_t prev_in_item() const { return get<"prev_in_item">(); }
    void set_prev_in_item(std::int16_t v) { set<"prev_in_item">(v); }
    std::int16_t next_in_item() const { return get<"next_in_item">(); }
    void set_next_in_item(std::int16_t v) { set<"next_in_item">(v); }
    float qty_required() const { return get<"qty_required">(); }
    void set_qty_required(float v) { set<"qty_required">(v); }
    float qty_issued() const { return get<"qty_issued">(); }
    void set_qty_issued(float v) { set<"qty_issued">(v); }

    // Record 0 as the manufacturing module writes it: never free and on no
    // list.
    static AllocationRecord reserved() {
        AllocationRecord r;
        r.set_item_rec(32767);
        r.set_wo_rec(32767);
        r.set_prev_in_wo(-1);
        r.set_next_in_wo(-1);
        r.set_prev_in_item(-1);
        r.set_next_in_item(-1);
        return r;
    }
};

// The allocations of a work order: from its first_allocation_link along
// next_in_wo.
inline constexpr LinkedList<AllocationRecord, WorkOrderRecord> work_order_allocation_chain{
    &WorkOrderRecord::first_allocation_link, &WorkOrderRecord::set_first_allocation_link,
    &AllocationRecord::prev_in_wo,           &AllocationRecord::set_prev_in_wo,
    &AllocationRecord::next_in_wo,           &AllocationRecord::set_next_in_wo,
};

// The allocations of an item: from its first_allocation_link along
// next_in_item.
inline constexpr LinkedList<AllocationRecord, ItemRecord> item_allocation_chain{
    &ItemRecord::first_allocation_link, &ItemRecord::set_first_allocation_link,
    &AllocationRecord::prev_in_item,    &AllocationRecord::set_prev_in_item,
    &AllocationRecord::next_in_item,    &AllocationRecord::set_next_in_item,
};

}  // namespace qk
