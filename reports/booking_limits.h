#pragma once

// The limits of the selected and exception bookings reports, taken from the
// booking limitations form, and the test of one order against them.

#include <cstdint>
#include <string>

#include "entry/selection_entry.h"
#include "frame/module.h"
#include "ui/dates.h"

namespace qk {

// The three bookings reports, by the number the menu passes.
enum class BookingKind : int { all = 0, selected = 1, exceptions = 2 };

// The fields of the booking limitations form.
enum BookingField : int {
    from_booked_field = 1,
    to_booked_field,
    from_due_field,
    to_due_field,
    customer_field,
    salesperson_field,
    account_field,
};

// What the form asks for; 0 (or an empty account text) is no limit.
struct BookingLimits {
    ShopDay from_booked = 0;
    ShopDay to_booked = 0;
    ShopDay from_due = 0;
    ShopDay to_due = 0;
    std::int32_t customer_no = 0;
    std::int32_t salesperson_no = 0;
    // As typed: an account number is a limit whenever its field holds
    // something.
    std::string account_text;
};

// The check of the form on F1: every date typed is converted (a date the
// calendar does not know is marked; one it knows is written back in the
// standard MM/DD/YY form, so a holiday shows the working day before it),
// and a customer, salesperson or account number that is not on file is
// marked. 2 when a field was marked, 1 when all seven are empty, else 0
// with the limits filled in.
int check_booking_limits(Module& m, entry::SelectionForm& form, BookingLimits& limits);

// What one order brings to the selection.
struct BookingFacts {
    ShopDay booked_day = 0;
    ShopDay due_day = 0;
    std::int32_t customer_no = 0;
    std::int32_t salesperson_no = 0;
    std::int32_t account_no = 0;
};

// Whether the report of the kind lists the order. Selected: every limit
// given is met (dates inclusive). Exceptions: the order meets none of the
// limits given, where a date range counts only with both of its ends.
bool booking_listed(BookingKind kind, const BookingLimits& limits, const BookingFacts& order);

}  // namespace qk
