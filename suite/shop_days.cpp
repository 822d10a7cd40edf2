/*
 * Finds a date's shop day by building the calendar and searching the working days of the matching
 * month.
 */
#include "suite/shop_days.h"

namespace qk::suite {

std::int16_t shop_day_of(const CalendarSpec& calendar, const CalendarDate& day) {
    for (const CalendarRecord& month : build_calendar(calendar)) {
        // Years compare by their last two digits: 1996 matches 96.
        if (month.year() % 100 != day.year % 100 || month.month() != day.month) continue;
        for (int i = 0; i < month.day_count(); ++i)
            if (month.work_day(i) == day.day) return month.shop_day(i);
    }
    return 0;
}

}  // namespace qk::suite
