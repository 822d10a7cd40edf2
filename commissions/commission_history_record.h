#pragma once

#include <bit>
#include <cstdint>

#include "platform/record.h"

namespace qk {

class Module;

// QKCH.DAT, one record per salesperson per closed commission period: 41
// bytes, record n at n * 41. Records are only appended; listings start at
// record 1.
class CommissionHistoryRecord : public RecordBytes<41> {
public:
    // Record number of the salesperson in QKSP.DAT.
    std::int16_t salesperson_rec() const { return i16(0); }
    void set_salesperson_rec(std::int16_t v) { set_i16(0, v); }
    float bookings() const { return f32(2); }
    void set_bookings(float v) { set_f32(2, v); }
    float shipments() const { return f32(6); }
    void set_shipments(float v) { set_f32(6, v); }
    // Percent.
    float booking_rate() const { return f32(10); }
    void set_booking_rate(float v) { set_f32(10, v); }
    float shipping_rate() const { return f32(14); }
    void set_shipping_rate(float v) { set_f32(14, v); }
    float commission() const { return f32(18); }
    void set_commission(float v) { set_f32(18, v); }
    // Shop day of the last booking or shipment of the period.
    std::int16_t last_activity_day() const { return i16(22); }
    void set_last_activity_day(std::int16_t v) { set_i16(22, v); }
    // Shop day on which the period was closed.
    std::int16_t closed_day() const { return i16(24); }
    void set_closed_day(std::int16_t v) { set_i16(24, v); }

    // The reserved record 0: values of the fields' full widths.
    static CommissionHistoryRecord reserved() {
        CommissionHistoryRecord r;
        const float amount = std::bit_cast<float>(std::uint32_t{0x4996B43F});  // 1234567.875
        const float rate = std::bit_cast<float>(std::uint32_t{0x42C7CCCD});    // 99.9
        r.set_salesperson_rec(32767);
        r.set_bookings(amount);
        r.set_shipments(amount);
        r.set_commission(amount);
        r.set_booking_rate(rate);
        r.set_shipping_rate(rate);
        return r;
    }
};
static_assert(CommissionHistoryRecord::size == 41);

inline constexpr const char* commission_history_file_name = "QKCH.DAT";

// The first record with that salesperson_rec, scanning from record 0; 0 when
// there is none.
std::int16_t find_commission_history(Module& m, std::int16_t salesperson_rec);

}  // namespace qk
