#pragma once

#include <cstdint>

#include "platform/record.h"

namespace qk {

// One entry of a free-record list file (QKSLNPTR.DAT for QKSOLN.DAT,
// QKPSPTR.DAT for QKPS.DAT, QKILNPTR.DAT for QKINVLN.DAT), 4 bytes.
// Entry 0 of every list is { -1, 1 } and never names a record; after a
// rebuild the entries follow in ascending record order.
class FreeRecordEntry : public RecordBytes<4> {
public:
    std::int16_t record_no() const { return i16(0); }
    void set_record_no(std::int16_t v) { set_i16(0, v); }
    // 0 = the record is free and may be used; 1 = already used.
    std::int16_t taken() const { return i16(2); }
    void set_taken(std::int16_t v) { set_i16(2, v); }

    static FreeRecordEntry make(std::int16_t record_no, std::int16_t taken) {
        FreeRecordEntry e;
        e.set_record_no(record_no);
        e.set_taken(taken);
        return e;
    }
    // The entry every list starts with.
    static FreeRecordEntry head() { return make(-1, 1); }
};
static_assert(FreeRecordEntry::size == 4);

// QKPS.DAT, the suite's product structure: one parent-component link per
// record, 28 bytes. A link is on two lists at once: the parent's (from the
// item's first_structure_link) and the component's (from its
// first_where_used_link). Bytes 16-27 belong to the manufacturing module.
class StructureLinkRecord : public RecordBytes<28> {
public:
    // QKITEM.DAT records; 0 in either = a free link record.
    std::int16_t component_item_rec() const { return i16(0); }
    void set_component_item_rec(std::int16_t v) { set_i16(0, v); }
    std::int16_t parent_item_rec() const { return i16(2); }
    void set_parent_item_rec(std::int16_t v) { set_i16(2, v); }
    std::int16_t prev_in_parent() const { return i16(4); }
    void set_prev_in_parent(std::int16_t v) { set_i16(4, v); }
    std::int16_t next_in_parent() const { return i16(6); }
    void set_next_in_parent(std::int16_t v) { set_i16(6, v); }
    std::int16_t prev_in_component() const { return i16(8); }
    void set_prev_in_component(std::int16_t v) { set_i16(8, v); }
    std::int16_t next_in_component() const { return i16(10); }
    void set_next_in_component(std::int16_t v) { set_i16(10, v); }
    float qty_per() const { return f32(12); }
    void set_qty_per(float v) { set_f32(12, v); }
};
static_assert(StructureLinkRecord::size == 28);

}  // namespace qk
