/*
 * Turns the booking limitations form into a set of limits, then tests orders against them one at a
 * time. check_booking_limits fills the limits, and booking_listed applies them by the kind of
 * report. Limits should be used only after a result other than 2, since they are written even when
 * a field was rejected.
 */
#include "reports/booking_limits.h"

#include "entry/entry_numbers.h"
#include "reports/selection_checks.h"

namespace qk {

namespace {

bool within(ShopDay day, ShopDay from, ShopDay to) { return day >= from && day <= to; }

// The number of the account text, which the form's check found on file.
std::int32_t account_limit(const BookingLimits& l) {
    // Text that does not read as a whole number in the int16 range gives 0, which is then compared
    // like any other account number.
    return entry::typed_whole(l.account_text, entry::int16_low, entry::int16_high).value_or(0);
}

// Each end of a date range works alone: from_booked 100 with no to_booked drops day 99 and keeps
// day 100 and later.
bool selected(const BookingLimits& l, const BookingFacts& o) {
    if (l.from_booked != 0 && o.booked_day < l.from_booked) return false;
    if (l.to_booked != 0 && o.booked_day > l.to_booked) return false;
    if (l.from_due != 0 && o.due_day < l.from_due) return false;
    if (l.to_due != 0 && o.due_day > l.to_due) return false;
    if (l.customer_no != 0 && o.customer_no != l.customer_no) return false;
    if (l.salesperson_no != 0 && o.salesperson_no != l.salesperson_no) return false;
    // The text, not the number, tells whether there is a limit, so a typed 0 selects the orders
    // whose account number is 0.
    if (!l.account_text.empty() && o.account_no != account_limit(l)) return false;
    return true;
}

// Not the opposite of selected: one match is enough to drop the order. With booked days 100 to 120
// and customer 7, an order of customer 8 booked on day 110 is in neither report, while one booked
// on day 130 is an exception.
bool an_exception(const BookingLimits& l, const BookingFacts& o) {
    if (l.from_booked != 0 && l.to_booked != 0 && within(o.booked_day, l.from_booked, l.to_booked)) return false;
    if (l.from_due != 0 && l.to_due != 0 && within(o.due_day, l.from_due, l.to_due)) return false;
    if (l.customer_no != 0 && o.customer_no == l.customer_no) return false;
    if (l.salesperson_no != 0 && o.salesperson_no == l.salesperson_no) return false;
    if (!l.account_text.empty() && o.account_no == account_limit(l)) return false;
    return true;
}

}  // namespace

int check_booking_limits(Module& m, entry::SelectionForm& form, BookingLimits& limits) {
    // Marks from an earlier check go first, or a corrected field would stay marked.
    entry::clear_error_marks(form, entry::selection_field_count);
    bool rejected = false;
    limits.from_booked = date_limit(m, form, from_booked_field, rejected);
    limits.to_booked = date_limit(m, form, to_booked_field, rejected);
    limits.from_due = date_limit(m, form, from_due_field, rejected);
    limits.to_due = date_limit(m, form, to_due_field, rejected);
    limits.customer_no = master_number_limit(m, form, customer_field, MasterSearch::customer_no, rejected);
    limits.salesperson_no = master_number_limit(m, form, salesperson_field, MasterSearch::salesperson_no, rejected);
    // Called for its check alone; the limit is kept as text because 0 could not be told from an
    // empty field.
    master_number_limit(m, form, account_field, MasterSearch::account_no, rejected);
    limits.account_text = entry::value_of(form, account_field);
    // Tested after all seven fields, so one pass can mark several.
    if (rejected) return 2;
    return all_fields_empty(form) ? 1 : 0;
}

bool booking_listed(BookingKind kind, const BookingLimits& limits, const BookingFacts& order) {
    switch (kind) {
    case BookingKind::all: return true;
    case BookingKind::selected: return selected(limits, order);
    case BookingKind::exceptions: return an_exception(limits, order);
    }
    // Reached only by a kind outside the three named values; it lists every order.
    return true;
}

}  // namespace qk
