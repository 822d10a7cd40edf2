#pragma once

// The kinds of record entry and the field tables of their forms. Each table
// is indexed by field number from 1; element 0 is never shown. Prompts,
// widths and types are the forms' fixed data; values and error marks start
// empty.

#include <array>
#include <cstdint>
#include <span>

#include "entry/form_engine.h"

namespace qk::entry {

enum class EntryKind : std::int16_t {
    customer_entry = 1,
    order_header_entry = 2,
    line_add_entry = 3,
    salesperson_entry = 4,
    volume_discount_entry = 5,
    line_change_entry = 6,
    booking_selection_entry = 7,
    commission_selection_entry = 8,
    account_entry = 9,
    sales_tax_entry = 10,
    terms_entry = 11,
};

// Field counts of the fixed forms (the line form serves both line kinds).
inline constexpr int customer_field_count = 21;
inline constexpr int order_header_field_count = 16;
inline constexpr int line_field_count = 8;
inline constexpr int salesperson_field_count = 5;
inline constexpr int volume_discount_entry_field_count = 10;
inline constexpr int selection_field_count = 7;
inline constexpr int account_field_count = 2;
inline constexpr int sales_tax_field_count = 3;
inline constexpr int terms_field_count = 5;

template <int Fields>
using FormTable = std::array<FieldDescriptor, Fields + 1>;

using CustomerForm = FormTable<customer_field_count>;
using OrderHeaderForm = FormTable<order_header_field_count>;
using LineForm = FormTable<line_field_count>;
using SalespersonForm = FormTable<salesperson_field_count>;
using VolumeDiscountEntryForm = FormTable<volume_discount_entry_field_count>;
using SelectionForm = FormTable<selection_field_count>;
using AccountForm = FormTable<account_field_count>;
using SalesTaxForm = FormTable<sales_tax_field_count>;
using TermsForm = FormTable<terms_field_count>;

CustomerForm customer_form();
OrderHeaderForm order_header_form();
LineForm line_form();
SalespersonForm salesperson_form();
SelectionForm booking_limits_form();
SelectionForm commission_limits_form();
AccountForm account_form();
SalesTaxForm sales_tax_form();
TermsForm terms_form();

// Customer form fields that the entry and its check name.
namespace customer_field {
inline constexpr int number = 1, salesperson = 2, bill_to_first = 3, copy_ship_to = 9, ship_to_first = 10,
                     terms = 16, sales_tax = 17, tax_exempt = 18, discount = 19, finance_charge = 20,
                     credit_limit = 21;
}

// Sales order header form fields.
namespace header_field {
inline constexpr int customer = 1, account = 2, ship_via = 3, fob = 4, customer_po = 5, entered_by = 6,
                     salesperson = 7, our_order = 8, due_date = 9, remarks = 10, terms = 11, discount = 12,
                     booked_date = 13, revision = 14, status = 15, printed = 16;
}

// Sales order line form fields.
namespace line_field {
inline constexpr int inventory_item = 1, item_number = 2, description = 3, qty_ordered = 4, discount_applies = 5,
                     unit_price = 6, qty_shipped = 7, date_shipped = 8;
}

// The field tables of one run of the record entry driver: what the user
// types stays in them until the next set-up empties or reloads them, so a
// caller can read a form's texts after the entry (the selection forms).
struct EntryForms {
    CustomerForm customer = customer_form();
    OrderHeaderForm order_header = order_header_form();
    LineForm line = line_form();
    SalespersonForm salesperson = salesperson_form();
    // Built by the volume discount screens (its prompts carry the break number).
    VolumeDiscountEntryForm volume_discount{};
    SelectionForm booking_limits = booking_limits_form();
    SelectionForm commission_limits = commission_limits_form();
    AccountForm account = account_form();
    SalesTaxForm sales_tax = sales_tax_form();
    TermsForm terms = terms_form();

    // The table of a kind, element 0 included.
    std::span<FieldDescriptor> table(EntryKind kind);
};

// The number of fields of a kind's form (the line kinds share the line form).
int field_count(EntryKind kind);

// Clears the error marks of elements 0 to last of a table.
void clear_error_marks(std::span<FieldDescriptor> table, int last);
// Empties the values of elements first to last.
void clear_values(std::span<FieldDescriptor> table, int first, int last);

}  // namespace qk::entry
