#pragma once

// "F Bookings, All", "G Bookings, Selected" and "H Bookings, Exceptions":
// every order booked, open and closed, in order number order with its sale
// price and a grand total, on the screen or the printer. The selected and
// exception reports first ask for limits on the booking limitations form,
// and ask again after each report until the form is left. Nothing is
// written to any file.

#include "frame/module.h"
#include "reports/booking_limits.h"

namespace qk {

inline constexpr const char* bookings_headings =
    "\n\r S/O Number  Customer Name              Salesperson       Acct#  Sale Price "
    "\n\r             BookDate   DueDate  Shipdate Rev Stus \n\r";
inline constexpr const char* booking_limits_subtitle =
    " FrmBokDt   ToBokDt  FrmDueDt   ToDueDt  CuNo  SpNo   Account # ";
// Entries to a screen page and to a printed page.
inline constexpr int bookings_screen_items = 5;
inline constexpr int bookings_print_items = 15;

const char* bookings_title(BookingKind kind);

void bookings_report(Module& m, BookingKind kind);

}  // namespace qk
