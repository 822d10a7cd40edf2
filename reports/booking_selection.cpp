/*
 * Builds the seven-field booking limitations form and wraps it, with the check the caller
 * supplies, into an entry.
 */
#include "reports/booking_selection.h"

#include <utility>

namespace qk {

entry::SelectionForm booking_limits_form() {
    constexpr entry::FieldType W = entry::FieldType::whole_number;
    constexpr entry::FieldType T = entry::FieldType::text;
    // Rows must keep the order of BookingField, which counts from 1. Dates are text, 8 characters
    // for MM/DD/YY.
    return entry::build_form<entry::selection_field_count>({
        {" From Booked Date", 8, T},
        {" To   Booked Date", 8, T},
        {" From Due    Date", 8, T},
        {" To   Due    Date", 8, T},
        {" Customer Number", 4, W},
        {" Salesperson Number", 4, W},
        {" Account Number", 3, W},
    });
}

entry::SelectionEntry booking_selection_entry(entry::SelectionCheck check) {
    return entry::SelectionEntry("BOOKING LIMITATIONS", booking_limits_form(), std::move(check));
}

}  // namespace qk
