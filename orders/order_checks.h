#pragma once

// Filling the sales order header form from its order, and its check; the
// customer defaults of the header form; filling the changeable fields of
// the line form. The header check clears the form's error marks first,
// converts every field into the header as it goes (the entry writes it only
// when nothing was rejected) and returns -1 (the credit check refused a new
// order), 0 (accepted) or 1 (fields marked).

#include <string_view>

#include "frame/module.h"
#include "orders/order_forms.h"
#include "records/customer.h"
#include "records/sales_order.h"

namespace qk {

// The header form of a new order (with the note when no inventory account
// is configured) or of the order h. Changing also reads the order's
// customer into customer.
void load_order_header_form(Module& m, OrderHeaderForm& form, const SalesOrderHeader& h, CustomerRecord& customer,
                            bool adding);
// customer is left holding the customer of the form's field 1 when it is
// on file. A number written with an exponent, or one its field cannot hold
// (the discount a float, revision and status a byte each), is rejected.
int check_order_header_form(Module& m, OrderHeaderForm& form, SalesOrderHeader& h, CustomerRecord& customer,
                            bool adding);

// The fields of the header that its form stores (customer to status), from
// a checked header onto the order as it is on file now. The totals, the
// links and the shipping figures of to stay as they are.
void copy_header_form_fields(const SalesOrderHeader& from, SalesOrderHeader& to);

// When the user leaves field 1 of the header form with Enter: a customer on
// file (read into customer) gives the salesperson (also shown on the first
// page), terms code and discount defaults. Other fields give nothing. The
// cursor and colour stay as they were.
void customer_defaults(Module& m, OrderHeaderForm& form, CustomerRecord& customer, int field, std::string_view text);

// Fields 4 to 8 of the line form from the line.
void load_line_change_form(Module& m, LineForm& form, const SalesOrderLine& line);

}  // namespace qk
