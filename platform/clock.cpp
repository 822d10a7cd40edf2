/*
 * Checks date text against the calendar and supplies the current date, from a fixed value when one
 * is set, otherwise from the system's local time.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace qk {

namespace {

int days_in_month(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

bool parse_iso_date(const char* text, CalendarDate& date) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The %c catches trailing text: "2024-02-03x" converts four items instead of three and is
    // refused.
    if (std::sscanf(text, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    // The month must be checked before days_in_month uses it as a table index.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return false;
    date = {y, m, d};
    return true;
}

CalendarDate Clock::today() const {
    if (fixed_) return *fixed_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace qk
