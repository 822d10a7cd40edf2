#pragma once

// The selection form of the bookings report: booked and due date ranges,
// a customer, a salesperson and an account. The report that reads it plugs
// in its check.

#include "entry/selection_entry.h"

namespace qk {

entry::SelectionForm booking_limits_form();

// The "BOOKING LIMITATIONS" entry with the report's check.
entry::SelectionEntry booking_selection_entry(entry::SelectionCheck check);

}  // namespace qk
