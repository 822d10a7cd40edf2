#pragma once

namespace qk {

struct CalendarDate {
    int year = 0;   // four digits
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    bool operator==(const CalendarDate&) const = default;
};

// Today's date: QK_TODAY (YYYY-MM-DD) when set and valid, else the system date.
CalendarDate today();

// Parses YYYY-MM-DD; false for anything else or an impossible date.
bool parse_iso_date(const char* text, CalendarDate& date);

}  // namespace qk
