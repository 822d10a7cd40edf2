#pragma once

// Extending the corporate calendar of a working installation. Every date in
// the record files is a shop day number of this calendar, so the months
// already there keep their records byte for byte and the new months go on
// numbering from the last shop day. The module reads at most 36 months; a
// longer calendar is refused unless the oldest months are dropped on
// purpose (their dates then show blank).

#include <optional>
#include <vector>

#include "suite/calendar_file.h"

namespace qk::suite {

struct CalendarExtension {
    // The first month to keep (the calendar's own first month when empty).
    std::optional<YearMonth> keep_from;
    // The last month of the extended calendar.
    YearMonth to;
    // Holidays of the new months.
    std::vector<CalendarDate> holidays;
};

// The month of a record with its year in four digits, as the module reads
// the two-digit year: 89-99 are 1989-1999, 00-88 are 2000-2088.
YearMonth month_of(const CalendarRecord& record);

// The calendar's months checked as the module needs them: at least one,
// consecutive, each with at most 32 working days and its last shop day the
// number of its last working day, the numbers growing. BadInput naming the
// first record that is not.
void check_calendar(const std::vector<CalendarRecord>& months);

// The extended calendar: the kept months as they are, then the months after
// the last one up to `to`. BadInput when the months asked for do not extend
// this calendar (see qksuite calendar --help).
std::vector<CalendarRecord> extend_calendar(const std::vector<CalendarRecord>& months, const CalendarExtension& how);

}  // namespace qk::suite
