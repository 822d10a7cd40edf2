#pragma once

#include <optional>

namespace qk {

struct CalendarDate {
    int year = 0;   // four digits
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    bool operator==(const CalendarDate&) const = default;
};

// Today's date for one run: a fixed date (QK_TODAY at start, or a test's
// date) or, without one, the system date at every call.
class Clock {
public:
    Clock() = default;
    explicit Clock(std::optional<CalendarDate> fixed) : fixed_(fixed) {}

    CalendarDate today() const;
    void set_today(CalendarDate day) { fixed_ = day; }

private:
    std::optional<CalendarDate> fixed_;
};

// Parses YYYY-MM-DD; false for anything else or an impossible date.
bool parse_iso_date(const char* text, CalendarDate& date);

}  // namespace qk
