/*
 * Builds the commission history limitations form and wraps it in an entry that carries the
 * caller's check.
 */
#include "commissions/commission_selection.h"

#include <utility>

namespace qk {

entry::SelectionForm commission_limits_form() {
    constexpr entry::FieldType W = entry::FieldType::whole_number;
    constexpr entry::FieldType T = entry::FieldType::text;
    // The rows must keep the order of CommissionField, since the check and the subtitle read them
    // by those numbers, the first row being field 1.
    return entry::build_form<entry::selection_field_count>({
        {" From Closed Date", 8, T},
        {" To   Closed Date", 8, T},
        {" Book < (k$)", 5, W},
        {" Ship < (k$)", 5, W},
        {" Book > (k$)", 5, W},
        {" Ship > (k$)", 5, W},
        {" Salesperson Number", 4, W},
    });
}

entry::SelectionEntry commission_selection_entry(entry::SelectionCheck check) {
    return entry::SelectionEntry("COMMISSION HISTORY LIMITATIONS", commission_limits_form(), std::move(check));
}

}  // namespace qk
