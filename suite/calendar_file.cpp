/*
 * Builds calendar records in memory, with the month arithmetic and date parsing this needs.
 * build_calendar steps through the months with YearMonth::plus, picks the working days by
 * day_of_week and the holiday list, and runs a single shop day counter through the whole span.
 * calendar_around and usual_holidays prepare months and holidays for a CalendarSpec, and
 * write_calendar passes finished records on to be written.
 */
#include "suite/calendar_file.h"

#include <cctype>
#include <cstdio>

#include "suite/record_io.h"

namespace qk::suite {

YearMonth YearMonth::plus(int months) const {
    // Months are counted from 0 so that division carries the year: 2027-12 plus 1 is 24336, which
    // gives 2028 and month 1. Negative steps work as long as the index stays at 0 or above.
    int index = year * 12 + (month - 1) + months;
    return {index / 12, index % 12 + 1};
}

int YearMonth::months_through(const YearMonth& last) const {
    return (last.year * 12 + last.month) - (year * 12 + month) + 1;
}

bool parse_year_month(const std::string& text, YearMonth& ym) {
    int y = 0, m = 0;
    char tail = 0;
    // Four digits, a dash, two digits: scanf alone would let signs and spaces through.
    if (text.size() != 7 || text[4] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    if (std::sscanf(text.c_str(), "%4d-%2d%c", &y, &m, &tail) != 2) return false;
    if (y < 1 || m < 1 || m > 12) return false;
    // ym is assigned only after the last test, so a failed parse leaves the caller's value alone.
    ym = {y, m};
    return true;
}

int day_of_week(int year, int month, int day) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day takes effect from March
    // on. For 2028-12-25 the sum is 2549, remainder 1, a Monday.
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

int days_in_month(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::vector<CalendarRecord> build_calendar(const CalendarSpec& spec) {
    std::vector<CalendarRecord> months;
    // The next number to give out, carried from month to month. It is an int narrowed on storing,
    // so callers must keep the span within int16.
    int shop_day = spec.first_shop_day;
    for (YearMonth ym = spec.from; ym <= spec.to; ym = ym.plus(1)) {
        CalendarRecord r;
        r.set_year(static_cast<std::int16_t>(ym.year % 100));
        r.set_month(static_cast<std::int16_t>(ym.month));
        int count = 0;
        for (int day = 1; day <= days_in_month(ym.year, ym.month); ++day) {
            int weekday = day_of_week(ym.year, ym.month, day);
            if (weekday == 0 || weekday == 6) continue;
            bool holiday = false;
            // Only equality counts, so a date listed twice does no harm.
            for (const auto& h : spec.holidays) holiday = holiday || h == CalendarDate{ym.year, ym.month, day};
            if (holiday) continue;
            r.set_work_day(count, static_cast<std::uint8_t>(day));
            r.set_shop_day(count, static_cast<std::int16_t>(shop_day++));
            ++count;
        }
        r.set_day_count(static_cast<std::int16_t>(count));
        // A month without a working day keeps the last number of the month before.
        r.set_last_shop_day(static_cast<std::int16_t>(shop_day - 1));
        months.push_back(r);
    }
    return months;
}

CalendarSpec calendar_around(const CalendarDate& day, int months, std::vector<CalendarDate> holidays) {
    YearMonth centre{day.year, day.month};
    // For a day in 2027-06 and 12 months, the calendar runs from 2026-12 to 2027-11: six months
    // before and five after.
    YearMonth from = centre.plus(-(months / 2));
    return {from, from.plus(months - 1), std::move(holidays), 1};
}

std::vector<CalendarDate> usual_holidays(const YearMonth& from, const YearMonth& to) {
    std::vector<CalendarDate> days;
    for (int year = from.year; year <= to.year; ++year) {
        for (CalendarDate d : {CalendarDate{year, 1, 1}, CalendarDate{year, 7, 4}, CalendarDate{year, 12, 25},
                               CalendarDate{year, 12, 26}}) {
            YearMonth ym{d.year, d.month};
            int weekday = day_of_week(d.year, d.month, d.day);
            // A holiday on a weekend is left out, not moved to a weekday.
            if (ym < from || to < ym || weekday == 0 || weekday == 6) continue;
            days.push_back(d);
        }
    }
    return days;
}

void write_calendar(const std::string& path, const std::vector<CalendarRecord>& months) {
    write_records(path, months);
}

}  // namespace qk::suite
