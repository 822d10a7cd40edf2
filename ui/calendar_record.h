#pragma once

#include <cstdint>

#include "platform/record.h"

namespace qk {

// QKCAL.DAT, the corporate calendar kept by the manufacturing module: one
// record of 107 bytes per month, months in ascending order. Every date in
// the record files is the number of a working day (a shop day) of this
// calendar; the module only reads the file.
class CalendarRecord : public RecordBytes<107> {
public:
    static constexpr int work_day_slots = 33;  // days of the month
    static constexpr int shop_day_slots = 32;  // their shop day numbers

    // The year as kept by the calendar's keeper; it is read modulo 100
    // (89-99 for 1989-1999, 0-88 for 2000-2088, so that 100 or 2000 are
    // read as 00 too), matching the MM/DD/YY form of typed dates.
    std::int16_t year() const { return i16(0); }
    void set_year(std::int16_t v) { set_i16(0, v); }
    std::int16_t month() const { return i16(2); }
    void set_month(std::int16_t v) { set_i16(2, v); }
    // Day of the month of each working day, ascending; the first day_count
    // entries are used.
    std::uint8_t work_day(int i) const { return u8(4 + i); }
    void set_work_day(int i, std::uint8_t v) { set_u8(4 + i, v); }
    // The shop day number of each listed working day, in the same order.
    std::int16_t shop_day(int i) const { return i16(37 + 2 * i); }
    void set_shop_day(int i, std::int16_t v) { set_i16(37 + 2 * i, v); }
    std::int16_t day_count() const { return i16(101); }
    void set_day_count(std::int16_t v) { set_i16(101, v); }
    // The shop day of the month's last listed working day; it grows from
    // record to record.
    std::int16_t last_shop_day() const { return i16(103); }
    void set_last_shop_day(std::int16_t v) { set_i16(103, v); }
    // Bytes 105-106 belong to the calendar's keeper and are left alone.
};
static_assert(CalendarRecord::size == 107);

}  // namespace qk
