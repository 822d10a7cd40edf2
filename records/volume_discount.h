#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKVD.DAT, one quantity-break price table per inventory item: 96 bytes,
// record n at n * 96. The item points at its table through
// volume_discount_link; the table names its item in item_no. Bytes without
// a field are always zero.
class VolumeDiscountRecord : public Record<VolumeDiscountRecord, 96> {
public:
    static constexpr const char* file_name = "QKVD.DAT";
    static constexpr int break_count = 5;
    static constexpr std::array fields{
        // First byte 0: a free record. Deleting only clears that byte.
        Field("item_no", 0, FieldType::text, 16),
        // Breaks 1 to 5; a quantity of 0 means the break is unused.
        Field("break_qty", 16, FieldType::int32, 4, break_count),
        Field("break_price", 56, FieldType::float32, 4, break_count),
    };

    std::string item_no() const { return text<"item_no">(); }
    void set_item_no(std::string_view v) { set_text<"item_no">(v); }
    std::uint8_t item_no_first_byte() const { return raw<"item_no">()[0]; }
    void set_item_no_first_byte(std::uint8_t v) { raw<"item_no">()[0] = v; }
    bool is_free() const { return item_no_first_byte() == 0; }

    // Breaks are numbered 1 to 5.
    std::int32_t break_qty(int k) const { return get<"break_qty">(break_index(k)); }
    void set_break_qty(int k, std::int32_t v) { set<"break_qty">(v, break_index(k)); }
    float break_price(int k) const { return get<"break_price">(break_index(k)); }
    void set_break_price(int k, float v) { set<"break_price">(v, break_index(k)); }

    // The reserved record 0: a key no entry can produce, which also sorts
    // before every real item number.
    static VolumeDiscountRecord reserved() {
        VolumeDiscountRecord r;
        r.set_item_no("\x01" "23456789012345");
        return r;
    }

private:
    static std::size_t break_index(int k) { return k >= 1 ? static_cast<std::size_t>(k - 1) : 0; }
};

}  // namespace qk
