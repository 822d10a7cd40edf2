/*
 * Checks an existing calendar and joins newly built months to the ones it keeps. extend_calendar
 * first has check_calendar go through the records, then tests the months and holidays asked for,
 * and only then copies the kept records and appends what build_calendar returns. Months are
 * compared through month_of, with four-digit years, so their order holds from 1999 to 2000. A
 * request that fails a test ends in BadInput and yields no partial calendar.
 */
#include "suite/calendar_extension.h"

#include <string>

#include "suite/command_values.h"

namespace qk::suite {

namespace {

BadInput bad(const std::string& message) { return BadInput{"calendar: " + message}; }

// previous_last is the last shop day of the month before, 0 for the first record. An equal number
// passes, because a month without working days repeats it. The day count is tested before it is
// used as an index into the shop days.
void check_month(const CalendarRecord& r, std::size_t n, int previous_last) {
    const std::string at = "record " + std::to_string(n) + " (" + month_text(month_of(r)) + ") ";
    if (r.month() < 1 || r.month() > 12) throw bad("record " + std::to_string(n) + " holds no month 1-12");
    const int count = r.day_count();
    if (count < 0 || count > CalendarRecord::shop_day_slots) throw bad(at + "lists " + std::to_string(count) + " days");
    if (r.last_shop_day() < previous_last) throw bad(at + "has shop days lower than the month before");
    if (count > 0 && r.shop_day(count - 1) != r.last_shop_day())
        throw bad(at + "does not end on its last shop day " + std::to_string(r.last_shop_day()));
}

}  // namespace

YearMonth month_of(const CalendarRecord& record) {
    // The remainder lets a year stored in full work too: 27 and 2027 both give 2027.
    const int year = record.year() % 100;
    return {year >= 89 ? 1900 + year : 2000 + year, record.month()};
}

void check_calendar(const std::vector<CalendarRecord>& months) {
    if (months.empty()) throw bad("the calendar holds no month");
    int previous_last = 0;
    for (std::size_t n = 0; n < months.size(); ++n) {
        check_month(months[n], n, previous_last);
        // check_month has already confirmed the month number, so plus(1) can carry December into
        // January of the next year.
        if (n > 0 && month_of(months[n]) != month_of(months[n - 1]).plus(1))
            throw bad("record " + std::to_string(n) + " (" + month_text(month_of(months[n])) +
                      ") does not follow the month before it");
        previous_last = months[n].last_shop_day();
    }
}

std::vector<CalendarRecord> extend_calendar(const std::vector<CalendarRecord>& months, const CalendarExtension& how) {
    check_calendar(months);
    const YearMonth first = month_of(months.front());
    const YearMonth last = month_of(months.back());
    const YearMonth keep = how.keep_from.value_or(first);
    // The month after the last is allowed as the first to keep: all old records are then dropped,
    // but the numbering still goes on from them.
    if (keep < first || last.plus(1) < keep)
        throw bad("--from " + month_text(keep) + " is not a month from " + month_text(first) + " to " +
                  month_text(last.plus(1)) + ": the calendar runs from " + month_text(first) + " to " +
                  month_text(last));
    // An end equal to the last month is accepted, so that old months can be dropped without adding
    // new ones.
    if (how.to < last)
        throw bad("--to " + month_text(how.to) + " comes before " + month_text(last) +
                  ", the calendar's last month; months already there are kept");
    // After the tests above this happens only when keep is the month after the last and the end is
    // the last month, which would leave no record.
    if (how.to < keep) throw bad("--to comes before --from");
    const int total = keep.months_through(how.to);
    if (total > calendar_months_readable) {
        // The earliest start that fits: for an end of 2029-12, 35 months back is 2027-01.
        const YearMonth fits = how.to.plus(1 - calendar_months_readable);
        throw bad(std::to_string(total) + " months from " + month_text(keep) + " to " + month_text(how.to) +
                  "; the module reads at most " + std::to_string(calendar_months_readable) + ": give --from " +
                  month_text(fits) + " or later (dates in the months dropped no longer show)");
    }
    for (const auto& h : how.holidays) {
        const YearMonth in{h.year, h.month};
        if (!(last < in) || how.to < in)
            throw bad("holiday " + date_text(h) + " is not in a new month" +
                      (last < how.to ? " (" + month_text(last.plus(1)) + " to " + month_text(how.to) + ")"
                                     : ": the calendar already runs to " + month_text(last)) +
                      "; the shop days of the months already there stay as they are");
    }

    std::vector<CalendarRecord> extended;
    for (const auto& r : months)
        if (!(month_of(r) < keep)) extended.push_back(r);
    if (last < how.to) {
        // Taken from the old calendar and not from extended, which is empty when no old month is
        // kept.
        const int next = months.back().last_shop_day() + 1;
        // The cast may wrap when next is 32768, but the test below then throws before added is
        // used. That test reckons with 23 working days a month, the most that 31 days can hold: 12
        // months after shop day 32000 give 32001 + 276 = 32277, which passes.
        CalendarSpec added{last.plus(1), how.to, how.holidays, static_cast<std::int16_t>(next)};
        // Shop day numbers are int16: the new months must not pass 32767.
        if (next + 23 * last.plus(1).months_through(how.to) > 32767)
            throw bad("the shop day numbers would pass 32767 (the last is " + std::to_string(next - 1) + ")");
        for (const auto& r : build_calendar(added)) extended.push_back(r);
    }
    return extended;
}

}  // namespace qk::suite
