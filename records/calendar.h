#pragma once

#include <array>
#include <cstdint>

#include "records/record.h"

namespace qk {

// QKCAL.DAT, the corporate calendar kept by the manufacturing module: one
// record of 107 bytes per month, months in ascending order. Every date in
// the record files is the number of a working day (a shop day) of this
// calendar; the module only reads the file. Bytes 105-106 belong to the
// calendar's keeper and are left alone.
class CalendarRecord : public Record<CalendarRecord, 107> {
public:
    static constexpr const char* file_name = "QKCAL.DAT";
    static constexpr int work_day_slots = 33;  // days of the month
    static constexpr int shop_day_slots = 32;  // their shop day numbers
    static constexpr std::array fields{
        // The year as kept by the calendar's keeper; it is read modulo 100
        // (89-99 for 1989-1999, 0-88 for 2000-2088, so that 100 or 2000 are
        // read as 00 too), matching the MM/DD/YY form of typed dates.
        Field("year", 0, FieldType::int16),
        Field("month", 2, FieldType::int16),
        // Day of the month of each working day, ascending; the first
        // day_count entries are used.
        Field("work_days", 4, FieldType::uint8, 1, work_day_slots),
        // The shop day number of each listed working day, in the same order.
        Field("shop_days", 37, FieldType::int16, 2, shop_day_slots),
        Field("day_count", 101, FieldType::int16),
        // The shop day of the month's last listed working day; it grows
        // from record to record.
        Field("last_shop_day", 103, FieldType::int16),
    };

    std::int16_t year() const { return get<"year">(); }
    void set_year(std::int16_t v) { set<"year">(v); }
    std::int16_t month() const { return get<"month">(); }
    void set_month(std::int16_t v) { set<"month">(v); }
    std::uint8_t work_day(int i) const { return get<"work_days">(static_cast<std::size_t>(i)); }
    void set_work_day(int i, std::uint8_t v) { set<"work_days">(v, static_cast<std::size_t>(i)); }
    std::int16_t shop_day(int i) const { return get<"shop_days">(static_cast<std::size_t>(i)); }
    void set_shop_day(int i, std::int16_t v) { set<"shop_days">(v, static_cast<std::size_t>(i)); }
    std::int16_t day_count() const { return get<"day_count">(); }
    void set_day_count(std::int16_t v) { set<"day_count">(v); }
    std::int16_t last_shop_day() const { return get<"last_shop_day">(); }
    void set_last_shop_day(std::int16_t v) { set<"last_shop_day">(v); }
};

}  // namespace qk
