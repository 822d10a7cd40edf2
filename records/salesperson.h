/*
 * Gives typed access to the bytes of one salesperson record and works out the commission from
 * amounts and rates held in that same record. Accessors go by field name, so offsets and types
 * stand only in the field table. Setting an amount or a rate leaves the stored commission as it
 * was, so recompute_commission has to run after the last of those changes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKSP.DAT, 82 bytes, a master file (see customer.h). The salesperson table
// is sorted on last_name.
class SalespersonRecord : public Record<SalespersonRecord, 82> {
public:
    static constexpr const char* file_name = "QKSP.DAT";
    // Offsets are byte positions in the file, and the fields follow one another without padding:
    // first_name ends at byte 28, so clock_no starts at 29 and the floats fall on odd offsets.
    // Named fields end at byte 56; bytes 57 to 81 have no accessor here.
    static constexpr std::array fields{
        Field("last_name", 0, FieldType::text, 16),
        // 1..9999; 0 = empty record.
        Field("salesperson_no", 16, FieldType::int16),
        Field("first_name", 18, FieldType::text, 11),
        Field("clock_no", 29, FieldType::int16),
        Field("region", 31, FieldType::int16),
        // Current commission period.
        Field("bookings", 33, FieldType::float32),
        Field("shipments", 37, FieldType::float32),
        Field("booking_rate", 41, FieldType::float32),
        Field("shipping_rate", 45, FieldType::float32),
        Field("commission", 49, FieldType::float32),
        // Shop day of the last booking or shipment credited.
        Field("last_activity_day", 53, FieldType::int16),
        // The record's own number: set in every loaded table, stored in the
        // file only when commissions are closed.
        Field("self_rec", 55, FieldType::int16),
    };
    // Taken from the field table, so the key stays as wide as last_name, 16 bytes.
    static constexpr std::size_t sort_key_width = field_named(fields, "last_name").width;

    std::string last_name() const { return text<"last_name">(); }
    void set_last_name(std::string_view v) { set_text<"last_name">(v); }
    std::int16_t salesperson_no() const { return get<"salesperson_no">(); }
    void set_salesperson_no(std::int16_t v) { set<"salesperson_no">(v); }
    std::string first_name() const { return text<"first_name">(); }
    void set_first_name(std::string_view v) { set_text<"first_name">(v); }
    std::int16_t clock_no() const { return get<"clock_no">(); }
    void set_clock_no(std::int16_t v) { set<"clock_no">(v); }
    std::int16_t region() const { return get<"region">(); }
    void set_region(std::int16_t v) { set<"region">(v); }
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
    std::int16_t self_rec() const { return get<"self_rec">(); }
    void set_self_rec(std::int16_t v) { set<"self_rec">(v); }

    // bookings x booking rate + shipments x shipping rate, rates in percent.
    void recompute_commission() {
        // In double precision, stored as float32.
        const double commission = static_cast<double>(bookings()) * booking_rate() / 100 +
                                  static_cast<double>(shipments()) * shipping_rate() / 100;
        // Bookings of 2000 at 5 percent and shipments of 1000 at 2 percent give 100 + 20 = 120.
        // Only commission is written.
        set_commission(static_cast<float>(commission));
    }

    // The number alone decides: a record with a name but number 0 counts as empty.
    bool is_free() const { return salesperson_no() == 0; }

    // Number 10000 lies just above the valid 1..9999, so this record is not free and yet matches
    // no real salesperson.
    static SalespersonRecord reserved() {
        SalespersonRecord r;
        // 15 characters in a field of 16 bytes; first_name likewise gets 10 in 11.
        r.set_last_name("A23456789012345");
        r.set_salesperson_no(10000);
        r.set_first_name("A234567890");
        r.set_clock_no(9999);
        r.set_region(9999);
        return r;
    }
};

}  // namespace qk
