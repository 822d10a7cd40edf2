#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "suite/calendar_file.h"

namespace qk::suite {

// The shop day the calendar gives a working day; 0 for a day that is not
// a working day of the calendar.
std::int16_t shop_day_of(const CalendarSpec& calendar, const CalendarDate& day);

}  // namespace qk::suite
