#include "ui/dates.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/record_file.h"
#include "records/calendar.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk::ui {

namespace {

// The calendar lists at most this many working days a month.
constexpr int max_listed_days = CalendarRecord::shop_day_slots;
// shop_day_to_text looks at the first three years of the calendar.
constexpr int months_shown = 36;

int listed_days(const CalendarRecord& r) {
    return std::clamp<int>(r.day_count(), 0, max_listed_days);
}

struct TypedDate {
    int month = 0;
    int day = 0;
    int year = 0;  // two digits, 0-99
};

// Reads a run of digits; nothing when there is none. A very long run stays
// a large number (refused by the range checks) instead of overflowing.
std::optional<int> digits(std::string_view text, std::size_t& at, int& count) {
    count = 0;
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (value < 10000) value = value * 10 + (text[at] - '0');
        ++count;
        ++at;
    }
    if (count == 0) return std::nullopt;
    return value;
}

std::optional<TypedDate> parse_date(std::string_view text) {
    if (text.size() < 6) return std::nullopt;
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return std::nullopt;
    TypedDate date;
    int count = 0;
    auto month = digits(text, at, count);
    if (!month || at >= text.size()) return std::nullopt;
    ++at;  // the separator after the month
    auto day = digits(text, at, count);
    if (!day || at >= text.size()) return std::nullopt;
    ++at;
    auto year = digits(text, at, count);
    // The year is typed with two digits; a single digit is no year, and a
    // number above 99 matches no month of the calendar.
    if (!year || count < 2 || *year > 99) return std::nullopt;
    date.year = *year;
    date.month = *month;
    date.day = *day;
    // A day past the end of a short month (02/30) is taken like any day
    // after the month's last working day.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
    return date;
}

RecordFile<CalendarRecord> open_calendar(Display& d) {
    auto file = RecordFile<CalendarRecord>::open(d.folder.file(d.calendar_path), File::Mode::read);
    if (!file) file_open_failed(d, d.calendar_path);
    return std::move(*file);
}

// The record of the month, matched on the year modulo 100 so that a
// calendar keeping 100 or 2000 for the year 2000 is read the same way.
std::optional<CalendarRecord> find_month(const RecordFile<CalendarRecord>& file, int year, int month) {
    const std::int32_t count = file.count();
    for (std::int32_t n = 0; n < count; ++n) {
        const std::optional<CalendarRecord> r = file.read(n);
        if (!r) break;
        int stored = r->year() % 100;
        if (stored < 0) stored += 100;
        if (stored == year && r->month() == month) return r;
    }
    return std::nullopt;
}

}  // namespace

int full_year(int two_digit_year) { return two_digit_year >= 89 ? 1900 + two_digit_year : 2000 + two_digit_year; }

ShopDay text_to_shop_day(Display& d, std::string_view text) {
    auto date = parse_date(text);
    if (!date) return 0;
    auto working = take_working(d, "CALENDAR STRUCTURE", CalendarRecord::size);
    const RecordFile<CalendarRecord> file = open_calendar(d);

    int year = date->year;
    int month = date->month;
    int day = date->day;
    // Each step back goes one month earlier; no calendar holds more months
    // than records.
    for (std::int32_t steps = 0; steps <= file.count(); ++steps) {
        auto record = find_month(file, year, month);
        if (!record) return 0;
        const int listed = listed_days(*record);
        if (listed == 0 || day < record->work_day(0)) {
            // Before the month's first working day: the last working day of
            // the month before (December 99 comes before January 00).
            if (--month == 0) {
                month = 12;
                year = (year + 99) % 100;
            }
            day = 31;
            continue;
        }
        for (int i = 0; i < listed; ++i) {
            if (record->work_day(i) == day) return record->shop_day(i);
            if (record->work_day(i) > day) return record->shop_day(i - 1);
        }
        return record->shop_day(listed - 1);
    }
    return 0;
}

std::string shop_day_to_text(Display& d, ShopDay n) {
    const std::string blank(8, ' ');
    if (n <= 0) return blank;
    auto working = take_working(d, "CALENDAR STRUCTURE", CalendarRecord::size);
    const RecordFile<CalendarRecord> file = open_calendar(d);
    const std::int32_t count = std::min<std::int32_t>(file.count(), months_shown);
    for (std::int32_t m = 0; m < count; ++m) {
        const std::optional<CalendarRecord> read = file.read(m);
        if (!read) break;
        const CalendarRecord& r = *read;
        if (r.last_shop_day() < n) continue;
        const int listed = listed_days(r);
        for (int i = 0; i < listed; ++i) {
            if (r.shop_day(i) != n) continue;
            int year = r.year() % 100;
            if (year < 0) year += 100;
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", r.month() % 100, r.work_day(i) % 100, year);
            return buffer;
        }
        return blank;
    }
    return blank;
}

ShopDay ask_date(Display& d, std::string_view prompt, bool default_today) {
    bool first = true;
    for (;;) {
        std::string text = first && default_today ? today_text(d) : std::string();
        first = false;
        if (input_field(d, prompt, text, 8, true)) return 0;
        ShopDay n = text_to_shop_day(d, text);
        if (n != 0) return n;
        beep(d, 500, refused_beep_ms);
        put_text(d, "    This date is not within the calender.");
    }
}

ShopDay today_shop_day(Display& d) {
    ShopDay n = text_to_shop_day(d, today_text(d));
    if (n == 0) {
        beep(d, 500, error_beep_ms);
        title_line(d, false, "CALENDER STATUS");
        put_text(d, "\n\n\r Todays date is not within the corp calender.\n\r The Corp calender must be updated. ");
        press_any_key(d, false);
    }
    return n;
}

}  // namespace qk::ui
