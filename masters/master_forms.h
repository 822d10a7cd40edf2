#pragma once

// The forms of the five master files: their field tables and the customer
// fields that the entry and its check name.

#include "entry/field_tables.h"

namespace qk {

inline constexpr int customer_field_count = 21;
inline constexpr int salesperson_field_count = 5;
inline constexpr int account_field_count = 2;
inline constexpr int sales_tax_field_count = 3;
inline constexpr int terms_field_count = 5;

using CustomerForm = entry::FormTable<customer_field_count>;
using SalespersonForm = entry::FormTable<salesperson_field_count>;
using AccountForm = entry::FormTable<account_field_count>;
using SalesTaxForm = entry::FormTable<sales_tax_field_count>;
using TermsForm = entry::FormTable<terms_field_count>;

CustomerForm customer_form();
SalespersonForm salesperson_form();
AccountForm account_form();
SalesTaxForm sales_tax_form();
TermsForm terms_form();

namespace customer_field {
inline constexpr int number = 1, salesperson = 2, bill_to_first = 3, copy_ship_to = 9, ship_to_first = 10,
                     terms = 16, sales_tax = 17, tax_exempt = 18, discount = 19, finance_charge = 20,
                     credit_limit = 21;
}

}  // namespace qk
