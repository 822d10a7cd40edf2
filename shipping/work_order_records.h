#pragma once

#include <cstdint>

#include "platform/record.h"

namespace qk {

// QKWO.DAT, the manufacturing module's work orders: 109 bytes, record n at
// n * 109. Only the bytes named here are touched; the rest are preserved.
class WorkOrderRecord : public RecordBytes<109> {
public:
    // 0 = an empty record; releasing a work order sets it to 0.
    std::uint8_t first_byte() const { return u8(0); }
    void set_first_byte(std::uint8_t v) { set_u8(0, v); }
    bool empty() const { return first_byte() == 0; }
    // First QKAL.DAT allocation of this work order.
    std::int16_t first_allocation_link() const { return i16(87); }
    void set_first_allocation_link(std::int16_t v) { set_i16(87, v); }
};
static_assert(WorkOrderRecord::size == 109);

// QKAL.DAT, allocations of component items to work orders: 32 bytes,
// record n at n * 32. Each allocation is on two doubly linked lists: its
// work order's and its item's. QKALPTR.DAT is the file's free-record list,
// kept by the manufacturing module. Bytes 20-31 are preserved.
class AllocationRecord : public RecordBytes<32> {
public:
    // 0 in either = a free record.
    std::int16_t item_rec() const { return i16(0); }
    void set_item_rec(std::int16_t v) { set_i16(0, v); }
    std::int16_t wo_rec() const { return i16(2); }
    void set_wo_rec(std::int16_t v) { set_i16(2, v); }
    std::int16_t prev_in_wo() const { return i16(4); }
    void set_prev_in_wo(std::int16_t v) { set_i16(4, v); }
    std::int16_t next_in_wo() const { return i16(6); }
    void set_next_in_wo(std::int16_t v) { set_i16(6, v); }
    std::int16_t prev_in_item() const { return i16(8); }
    void set_prev_in_item(std::int16_t v) { set_i16(8, v); }
    std::int16_t next_in_item() const { return i16(10); }
    void set_next_in_item(std::int16_t v) { set_i16(10, v); }
    float qty_required() const { return f32(12); }
    void set_qty_required(float v) { set_f32(12, v); }
    float qty_issued() const { return f32(16); }
    void set_qty_issued(float v) { set_f32(16, v); }
};
static_assert(AllocationRecord::size == 32);

}  // namespace qk
