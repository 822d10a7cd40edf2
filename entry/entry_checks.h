#pragma once

// Filling the master and order header forms from their records, and their
// checks. A check first clears the error marks of its form, converts every
// field into the current record as it goes (the driver writes the record
// only when nothing was rejected) and returns -1 (an empty key on add: the
// entry is finished), 0 (accepted) or 1 (fields marked).

#include <string_view>

#include "entry/record_entry.h"

namespace qk::entry {

void load_customer_form(Module& m, EntryContext& c, bool adding);
int check_customer_form(Module& m, EntryContext& c, bool adding);

void load_salesperson_form(EntryContext& c);
int check_salesperson_form(Module& m, EntryContext& c, bool adding);

void load_account_form(EntryContext& c);
int check_account_form(Module& m, EntryContext& c, bool adding);

void load_sales_tax_form(EntryContext& c);
int check_sales_tax_form(Module& m, EntryContext& c, bool adding);

void load_terms_form(EntryContext& c);
int check_terms_form(Module& m, EntryContext& c, bool adding);

// The header form of a new order (with the note when no inventory account
// is configured) or of the order in the context's header.
void load_order_header_form(Module& m, EntryContext& c, bool adding);
// -1 when the credit check refused a new order; else 0 or 1.
int check_order_header_form(Module& m, EntryContext& c, bool adding);

// Called by the form engine when the user leaves field 1 of the header form
// with Enter: a customer on file gives the salesperson (also shown on the
// first page), terms code and discount defaults. The cursor and colour stay
// as they were.
void customer_defaults_hook(Module& m, EntryContext& c, int form_kind, int field, std::string_view text);

// Fields 4 to 8 of the line form from line working record A.
void load_line_change_form(Module& m, EntryContext& c);

}  // namespace qk::entry
