#pragma once

// Dates against the corporate calendar QKCAL.DAT: every date in the record
// files is a shop day (the running number of a working day); dates are typed
// and shown as MM/DD/YY.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/display.h"

namespace qk {

// The running number of a working day of the corporate calendar; 0 = no date.
using ShopDay = std::int16_t;

namespace ui {

// Two-digit years 89-99 stand for 1989-1999 and 00-88 for 2000-2088.
int full_year(int two_digit_year);

// The shop day of a MM/DD/YY text (one-digit month and day and leading
// spaces allowed); a non-working day gives the working day before it.
// 0 for a malformed date or one outside the calendar.
ShopDay text_to_shop_day(Display& d, std::string_view text);
// MM/DD/YY of a shop day; eight spaces for 0 or a number not in the first
// 36 months of the calendar.
std::string shop_day_to_text(Display& d, ShopDay n);
// Asks for a date until it is in the calendar; 0 when nothing is entered.
// With default_today the first offer is today's date.
ShopDay ask_date(Display& d, std::string_view prompt, bool default_today);
// Today's shop day, or 0 after the "CALENDER STATUS" message.
ShopDay today_shop_day(Display& d);

}  // namespace ui
}  // namespace qk
