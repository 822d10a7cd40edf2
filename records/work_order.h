#pragma once

#include <array>
#include <cstdint>

#include "records/record.h"

namespace qk {

// QKWO.DAT, the manufacturing module's work orders: 109 bytes, record n at
// n * 109. Only the bytes named here are touched; the rest are preserved.
class WorkOrderRecord : public Record<WorkOrderRecord, 109> {
public:
    static constexpr const char* file_name = "QKWO.DAT";
    static constexpr std::array fields{
        // 0 = an empty record; releasing a work order sets it to 0.
        Field("first_byte", 0, FieldType::uint8),
        // First QKAL.DAT allocation of this work order.
        Field("first_allocation_link", 87, FieldType::int16),
    };

    std::uint8_t first_byte() const { return get<"first_byte">(); }
    void set_first_byte(std::uint8_t v) { set<"first_byte">(v); }
    bool is_free() const { return first_byte() == 0; }
    std::int16_t first_allocation_link() const { return get<"first_allocation_link">(); }
    void set_first_allocation_link(std::int16_t v) { set<"first_allocation_link">(v); }
};

}  // namespace qk
