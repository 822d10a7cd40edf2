#include "entry/field_tables.h"

#include <algorithm>
#include <initializer_list>

namespace qk::entry {

namespace {

constexpr FieldType W = FieldType::whole_number;
constexpr FieldType D = FieldType::decimal_number;
constexpr FieldType T = FieldType::text;

struct FieldSpec {
    std::string_view prompt;
    int width;
    FieldType type;
};

template <int Fields>
FormTable<Fields> build(std::initializer_list<FieldSpec> specs) {
    FormTable<Fields> table{};
    std::size_t n = 1;
    for (const FieldSpec& s : specs) {
        if (n >= table.size()) break;
        table[n++] = make_field(s.prompt, s.width, s.type);
    }
    return table;
}

}  // namespace

CustomerForm customer_form() {
    return build<customer_field_count>({
        {" Customer No.", 4, W},
        {" Salesperson No.", 4, W},
        {" Bill to Name1", 25, T},
        {" Bill to Name2", 25, T},
        {" Bill to Street", 25, T},
        {" Bill to City, St.", 20, T},
        {" Bill to Zip", 10, T},
        {" Bill to Phone", 14, T},
        {" Copy Ship to (Y/N)", 1, T},
        {" Ship to Name1", 25, T},
        {" Ship to Name2", 25, T},
        {" Ship to Street", 25, T},
        {" Ship to City, St.", 20, T},
        {" Ship to Zip", 10, T},
        {" Ship to Phone", 14, T},
        {" Terms Code", 1, T},
        {" Sales Tax Code", 3, T},
        {" STax Exempt (Y/N)", 1, T},
        {" Discount (%)", 4, D},
        {" Finance Chg.(%/Prd)", 4, D},
        {" Credit Limit", 7, W},
    });
}

OrderHeaderForm order_header_form() {
    return build<order_header_field_count>({
        {" Customer No.", 4, W},
        {" Acct.# (Inventory)", 3, W},
        {" Ship Via", 18, T},
        {" FOB", 15, T},
        {" Cust. P/O Number", 15, T},
        {" Entered by", 10, T},
        {" Sales Person No.", 4, W},
        {" Our Order Number", 15, T},
        {" Due Date", 8, T},
        {" Remarks", 20, T},
        {" Terms Code", 1, T},
        {" Discount (%)", 4, D},
        {" Booked Date", 8, T},
        {" Revision", 2, W},
        {" Status", 2, W},
        {" S/O Printed", 1, T},
    });
}

LineForm line_form() {
    return build<line_field_count>({
        {" Inv. Item (Y/n)", 1, T},
        {" Item Number", 15, T},
        {" Description (NonInv)", 20, T},
        {" Qty. Ordered", 5, D},
        {" Discnt Applies (Y/n)", 1, T},
        {" Unit Price", 9, D},
        {" Qty. Shipped", 5, D},
        {" Date Shipped", 8, T},
    });
}

SalespersonForm salesperson_form() {
    return build<salesperson_field_count>({
        {" SalesPerson No.", 4, W},
        {" First Name", 10, T},
        {" Last Name", 15, T},
        {" Clock No.", 4, W},
        {" Region", 4, W},
    });
}

SelectionForm booking_limits_form() {
    return build<selection_field_count>({
        {" From Booked Date", 8, T},
        {" To   Booked Date", 8, T},
        {" From Due    Date", 8, T},
        {" To   Due    Date", 8, T},
        {" Customer Number", 4, W},
        {" Salesperson Number", 4, W},
        {" Account Number", 3, W},
    });
}

SelectionForm commission_limits_form() {
    return build<selection_field_count>({
        {" From Closed Date", 8, T},
        {" To   Closed Date", 8, T},
        {" Book < (k$)", 5, W},
        {" Ship < (k$)", 5, W},
        {" Book > (k$)", 5, W},
        {" Ship > (k$)", 5, W},
        {" Salesperson Number", 4, W},
    });
}

AccountForm account_form() {
    return build<account_field_count>({
        {" Account No.", 3, W},
        {" Description", 25, T},
    });
}

SalesTaxForm sales_tax_form() {
    return build<sales_tax_field_count>({
        {" Code (State)", 3, T},
        {" Description ", 15, T},
        {" Rate (%)    ", 5, D},
    });
}

TermsForm terms_form() {
    return build<terms_field_count>({
        {" Code", 1, T},
        {" Description ", 15, T},
        {" Days (Net)", 2, W},
        {" Days (Discount)", 2, W},
        {" Discount (%)    ", 5, D},
    });
}

std::span<FieldDescriptor> EntryForms::table(EntryKind kind) {
    switch (kind) {
    case EntryKind::customer_entry: return customer;
    case EntryKind::order_header_entry: return order_header;
    case EntryKind::line_add_entry:
    case EntryKind::line_change_entry: return line;
    case EntryKind::salesperson_entry: return salesperson;
    case EntryKind::volume_discount_entry: return volume_discount;
    case EntryKind::booking_selection_entry: return booking_limits;
    case EntryKind::commission_selection_entry: return commission_limits;
    case EntryKind::account_entry: return account;
    case EntryKind::sales_tax_entry: return sales_tax;
    case EntryKind::terms_entry: return terms;
    }
    return {};
}

int field_count(EntryKind kind) {
    switch (kind) {
    case EntryKind::customer_entry: return customer_field_count;
    case EntryKind::order_header_entry: return order_header_field_count;
    case EntryKind::line_add_entry:
    case EntryKind::line_change_entry: return line_field_count;
    case EntryKind::salesperson_entry: return salesperson_field_count;
    case EntryKind::volume_discount_entry: return volume_discount_entry_field_count;
    case EntryKind::booking_selection_entry:
    case EntryKind::commission_selection_entry: return selection_field_count;
    case EntryKind::account_entry: return account_field_count;
    case EntryKind::sales_tax_entry: return sales_tax_field_count;
    case EntryKind::terms_entry: return terms_field_count;
    }
    return 0;
}

void clear_error_marks(std::span<FieldDescriptor> table, int last) {
    const int end = std::min(last + 1, static_cast<int>(table.size()));
    for (int i = 0; i < end; ++i) table[static_cast<std::size_t>(i)].error_mark = 0;
}

void clear_values(std::span<FieldDescriptor> table, int first, int last) {
    const int end = std::min(last + 1, static_cast<int>(table.size()));
    for (int i = std::max(first, 0); i < end; ++i) table[static_cast<std::size_t>(i)].set_value("");
}

}  // namespace qk::entry
