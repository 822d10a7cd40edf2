/*
 * Builds the five master entry forms, one table of prompt, width and type per function. A form's
 * row order is its field numbering, counted from 1, so the customer_field constants depend on it:
 * "Terms Code" is row 16 and customer_field::terms is 16. Each function passes its field count
 * constant as the template argument, so adding a row means changing the constant too.
 */
#include "masters/master_forms.h"

namespace qk {

namespace {

constexpr entry::FieldType W = entry::FieldType::whole_number;
constexpr entry::FieldType D = entry::FieldType::decimal_number;
constexpr entry::FieldType T = entry::FieldType::text;

}  // namespace

CustomerForm customer_form() {
    // Text widths are one less than the CustomerRecord widths, as with 25 against name_width 26 or
    // 14 against phone_width 15. Inserting a row shifts the number of each row below it.
    return entry::build_form<customer_field_count>({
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

SalespersonForm salesperson_form() {
    return entry::build_form<salesperson_field_count>({
        {" SalesPerson No.", 4, W},
        {" First Name", 10, T},
        {" Last Name", 15, T},
        {" Clock No.", 4, W},
        {" Region", 4, W},
    });
}

AccountForm account_form() {
    // Three digits keep the number within 1 to 999, the range the account record documents.
    return entry::build_form<account_field_count>({
        {" Account No.", 3, W},
        {" Description", 25, T},
    });
}

SalesTaxForm sales_tax_form() {
    return entry::build_form<sales_tax_field_count>({
        {" Code (State)", 3, T},
        {" Description ", 15, T},
        {" Rate (%)    ", 5, D},
    });
}

TermsForm terms_form() {
    return entry::build_form<terms_field_count>({
        {" Code", 1, T},
        {" Description ", 15, T},
        {" Days (Net)", 2, W},
        {" Days (Discount)", 2, W},
        {" Discount (%)    ", 5, D},
    });
}

}  // namespace qk
