#pragma once

// The field checks the selection forms of the reports share.

#include "entry/selection_entry.h"
#include "frame/module.h"
#include "masters/master_access.h"
#include "ui/dates.h"

namespace qk {

// A date field: its day, 0 when the field is empty. A text the calendar
// does not know is marked; one it knows is written back as the calendar's
// MM/DD/YY of its day (a holiday becomes the working day before it).
ShopDay date_limit(Module& m, entry::SelectionForm& form, int field, bool& rejected);

// A master number field: its number, 0 when the field is empty. A number
// the search does not find on file (0 included), or one written with an
// exponent or beyond 16 bits (0 then), is marked.
std::int32_t master_number_limit(Module& m, entry::SelectionForm& form, int field, MasterSearch search, bool& rejected);

// True when none of the form's fields holds anything.
bool all_fields_empty(const entry::SelectionForm& form);

}  // namespace qk
