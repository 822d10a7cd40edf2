#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "records/record.h"

namespace qk {

// QKCH.DAT, one record per salesperson per closed commission period: 41
// bytes, record n at n * 41. Records are only appended; listings start at
// record 1.
class CommissionHistoryRecord : public Record<CommissionHistoryRecord, 41> {
public:
    static constexpr const char* file_name = "QKCH.DAT";
    static constexpr std::array fields{
        // Record number of the salesperson in QKSP.DAT.
        Field("salesperson_rec", 0, FieldType::int16),
        Field("bookings", 2, FieldType::float32),
        Field("shipments", 6, FieldType::float32),
        // Percent.
        Field("booking_rate", 10, FieldType::float32),
        Field("shipping_rate", 14, FieldType::float32),
        Field("commission", 18, FieldType::float32),
        // Shop day of the last booking or shipment of the period.
        Field("last_activity_day", 22, FieldType::int16),
        // Shop day on which the period was closed.
        Field("closed_day", 24, FieldType::int16),
    };

    std::int16_t salesperson_rec() const { return get<"salesperson_rec">(); }
    void set_salesperson_rec(std::int16_t v) { set<"salesperson_rec">(v); }
    float bookings() const { return get<"bookings">(); }
    void set_bookings(float v) { set<"bookings">(v); }
    float shipments() const { return get<"shipments">(); }
    void set_shipments(float v) { set<"shipments">(v); }
    float booking_rate() const { return get<"booking_rate">(); }
    void set_booking_rate(float v) { set<"booking_rate">(v); }
    float shipping_rate() const { return get<"shipping_rate">(); }
    void set_shipping_rate(float v) { set<"shipping_rate">(v); }
    float commission() const { return get<"commission">(); }
    void set_commission(float v) { set<"commission">(v); }
    std::int16_t last_activity_day() const { return get<"last_activity_day">(); }
    void set_last_activity_day(std::int16_t v) { set<"last_activity_day">(v); }
    std::int16_t closed_day() const { return get<"closed_day">(); }
    void set_closed_day(std::int16_t v) { set<"closed_day">(v); }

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

}  // namespace qk
