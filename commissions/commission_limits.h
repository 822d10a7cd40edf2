#pragma once

// The limits of the selected commission history, taken from the commission
// history limitations form, and the test of one history record against them.

#include <cstdint>
#include <optional>

#include "entry/selection_entry.h"
#include "frame/module.h"
#include "ui/dates.h"

namespace qk {

class CommissionHistoryRecord;

// The fields of the commission history limitations form.
enum CommissionField : int {
    from_closed_field = 1,
    to_closed_field,
    bookings_below_field,
    shipments_below_field,
    bookings_above_field,
    shipments_above_field,
    commission_salesperson_field,
};

// A limit is given when its field holds something; the amounts are in
// thousands of dollars.
struct CommissionLimits {
    ShopDay from_closed = 0;  // 0 = none
    ShopDay to_closed = 0;
    std::optional<double> bookings_below;
    std::optional<double> shipments_below;
    std::optional<double> bookings_above;
    std::optional<double> shipments_above;
    std::int32_t salesperson_no = 0;  // 0 = none
};

// The check of the form on F1: the two dates are converted (one the
// calendar does not know is marked, one it knows is rewritten as MM/DD/YY)
// and a salesperson number not on file is marked, as is a k$ limit written
// with an exponent. 2 when a field was
// marked, 1 when all seven are empty, else 0 with the limits filled in.
int check_commission_selection(Module& m, entry::SelectionForm& form, CommissionLimits& limits);

// Whether a record closed for the salesperson of that number is kept: the
// closing day within the dates given (ends included), the amounts / 1000
// not beyond the bounds given, the salesperson the one given.
bool commission_kept(const CommissionLimits& limits, const CommissionHistoryRecord& record,
                     std::int32_t salesperson_no);

}  // namespace qk
