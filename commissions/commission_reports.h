#pragma once

// The commission reports: the current period of every salesperson, and the
// periods closed into the commission history (all, or those the commission
// history limitations form selects). Nothing is written to any file.

#include <string>

#include "frame/module.h"

namespace qk {

class CommissionHistoryRecord;
class DayTexts;
class SalespersonRecord;

inline constexpr const char* current_commissions_title = "CURRENT COMMISSIONS";
inline constexpr const char* all_history_title = "ALL COMMISSION HISTORY";
inline constexpr const char* selected_history_title = "SELECTED COMMISSION HISTORY";
inline constexpr const char* commission_headings =
    "\n\r LastName          FirstName  Number  Bookings Shipments BkRte ShRte Comission "
    "\n\r                   LastDate ClosedDt \n\r";
inline constexpr const char* commission_limits_subtitle =
    " FrmCloDt   ToCloDt  Book <k$  Ship <k$  Book >k$  Ship >k$  SpNo ";

// Every salesperson in last-name order with the figures of the current
// period and the date of the last close. With to_printer the report goes
// straight to the printer (the close's hard copy) once it is ready.
void current_commissions_report(Module& m, bool to_printer);

// The history records with their salespersons. Selected: the limitations
// form first, and again after each report until it is left.
void commission_history_report(Module& m, bool selected);

// The two lines of one salesperson's figures: the current period with the
// date of the last close, or a closed period with its closing date.
std::string current_commission_lines(const SalespersonRecord& s, const std::string& last_close, DayTexts& days);
std::string history_commission_lines(const SalespersonRecord& s, const CommissionHistoryRecord& r, DayTexts& days);

}  // namespace qk
