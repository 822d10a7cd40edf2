#pragma once

// The selection form of the commission history report: a closing date
// range, booked and shipped amount bounds and a salesperson. The report
// that reads it plugs in its check.

#include "entry/selection_entry.h"

namespace qk {

entry::SelectionForm commission_limits_form();

// The "COMMISSION HISTORY LIMITATIONS" entry with the report's check.
entry::SelectionEntry commission_selection_entry(entry::SelectionCheck check);

}  // namespace qk
