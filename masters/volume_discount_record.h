#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace qk {

// QKVD.DAT, one quantity-break price table per inventory item: 96 bytes,
// record n at n * 96. The item points at its table through
// volume_discount_link; the table names its item in item_no. Bytes without
// an accessor are always zero.
class VolumeDiscountRecord : public RecordBytes<96> {
public:
    static constexpr std::size_t item_no_width = 16;
    static constexpr int break_count = 5;

    // First byte 0: a free record. Deleting only clears that byte.
    std::string item_no() const { return text(0, item_no_width); }
    void set_item_no(std::string_view v) { set_text(0, item_no_width, v); }
    std::uint8_t item_no_first_byte() const { return u8(0); }
    void set_item_no_first_byte(std::uint8_t v) { set_u8(0, v); }
    bool is_free() const { return u8(0) == 0; }

    // Breaks are numbered 1 to 5; a quantity of 0 means the break is unused.
    std::int32_t break_qty(int k) const { return i32(16 + 4 * (k - 1)); }
    void set_break_qty(int k, std::int32_t v) { set_i32(16 + 4 * (k - 1), v); }
    float break_price(int k) const { return f32(56 + 4 * (k - 1)); }
    void set_break_price(int k, float v) { set_f32(56 + 4 * (k - 1), v); }

    // The reserved record 0: a key no entry can produce, which also sorts
    // before every real item number.
    static VolumeDiscountRecord reserved() {
        VolumeDiscountRecord r;
        r.set_item_no("\x01" "23456789012345");
        return r;
    }
};
static_assert(VolumeDiscountRecord::size == 96);

}  // namespace qk
