/*
 * Turns the seven texts of the limitations form into a CommissionLimits and tests single history
 * records against it. A date or salesperson limit that is not given is 0, an amount limit that is
 * not given is an empty optional, and the test skips both. The check goes on after a rejected
 * field, so all wrong fields are marked in one pass.
 */
#include "commissions/commission_limits.h"

#include <string>

#include "records/commission_history.h"
#include "entry/entry_numbers.h"
#include "reports/selection_checks.h"

namespace qk {

namespace {

using entry::SelectionForm;

// A k$ limit, given when its field holds something. It is compared with
// float figures: one written with an exponent or beyond the largest float
// is marked.
std::optional<double> amount_limit(SelectionForm& form, int field, bool& rejected) {
    const std::string text = entry::value_of(form, field);
    // An empty optional and not 0, because 0 is a bound of its own: with 0 as the lower bound,
    // negative figures are dropped.
    if (text.empty()) return std::nullopt;
    const std::optional<double> value = entry::typed_decimal(text);
    if (!value) entry::reject(form, field, rejected);
    return value;
}

}  // namespace

int check_commission_selection(Module& m, SelectionForm& form, CommissionLimits& limits) {
    entry::clear_error_marks(form, entry::selection_field_count);
    bool rejected = false;
    limits.from_closed = date_limit(m, form, from_closed_field, rejected);
    limits.to_closed = date_limit(m, form, to_closed_field, rejected);
    limits.bookings_below = amount_limit(form, bookings_below_field, rejected);
    limits.shipments_below = amount_limit(form, shipments_below_field, rejected);
    limits.bookings_above = amount_limit(form, bookings_above_field, rejected);
    limits.shipments_above = amount_limit(form, shipments_above_field, rejected);
    limits.salesperson_no =
        master_number_limit(m, form, commission_salesperson_field, MasterSearch::salesperson_no, rejected);
    if (rejected) return 2;
    return all_fields_empty(form) ? 1 : 0;
}

bool commission_kept(const CommissionLimits& l, const CommissionHistoryRecord& r, std::int32_t salesperson_no) {
    if (l.from_closed != 0 && r.closed_day() < l.from_closed) return false;
    if (l.to_closed != 0 && r.closed_day() > l.to_closed) return false;
    // The stored figures are brought to thousands first: bookings of 12500 become 12.5, which an
    // upper bound of 12 drops and one of 13 keeps.
    const double bookings_k = static_cast<double>(r.bookings()) / 1000;
    const double shipments_k = static_cast<double>(r.shipments()) / 1000;
    if (l.bookings_below && bookings_k > *l.bookings_below) return false;
    if (l.shipments_below && shipments_k > *l.shipments_below) return false;
    if (l.bookings_above && bookings_k < *l.bookings_above) return false;
    if (l.shipments_above && shipments_k < *l.shipments_above) return false;
    if (l.salesperson_no != 0 && salesperson_no != l.salesperson_no) return false;
    return true;
}

}  // namespace qk
