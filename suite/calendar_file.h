#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "records/calendar.h"

namespace qk::suite {

struct YearMonth {
    int year = 0;  // four digits
    int month = 0;
    auto operator<=>(const YearMonth&) const = default;

    YearMonth plus(int months) const;
    // Months from this one to the other, both counted: Jan-Mar gives 3.
    int months_through(const YearMonth& last) const;
};

// Parses YYYY-MM; false for anything else.
bool parse_year_month(const std::string& text, YearMonth& ym);

// 0 = Sunday ... 6 = Saturday.
int day_of_week(int year, int month, int day);
int days_in_month(int year, int month);

// The longest calendar the module reads through: it looks a shop day up in
// the first 36 month records only.
inline constexpr int calendar_months_readable = 36;

// A corporate calendar as the manufacturing module keeps it: one record per
// month from `from` to `to`, Monday to Friday as working days except the
// holidays, shop days numbered upward across the months from
// first_shop_day, and the year stored as its last two digits.
struct CalendarSpec {
    YearMonth from;
    YearMonth to;
    std::vector<CalendarDate> holidays;
    std::int16_t first_shop_day = 1;
};

std::vector<CalendarRecord> build_calendar(const CalendarSpec& spec);
// Months centred on the day: months_before whole months before its month and
// the rest after it.
CalendarSpec calendar_around(const CalendarDate& day, int months, std::vector<CalendarDate> holidays = {});
// A few public holidays (New Year, Independence Day, Christmas...) that
// fall on working days within the months.
std::vector<CalendarDate> usual_holidays(const YearMonth& from, const YearMonth& to);

void write_calendar(const std::string& path, const std::vector<CalendarRecord>& months);

}  // namespace qk::suite
