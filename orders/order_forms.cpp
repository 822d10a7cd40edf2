/*
 * Builds the two form tables, one row per field with its prompt, length and type. A row's position
 * is its field number, so the rows, the field constants and the counts have to change together.
 */
#include "orders/order_forms.h"

namespace qk {

namespace {

constexpr entry::FieldType W = entry::FieldType::whole_number;
constexpr entry::FieldType D = entry::FieldType::decimal_number;
constexpr entry::FieldType T = entry::FieldType::text;

}  // namespace

// Row 9, the due date, is header_field::due_date. Rows 14 to 16 must stay last, because a new
// order stops before 14.
OrderHeaderForm order_header_form() {
    return entry::build_form<order_header_field_count>({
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

// Changing a line starts at row 4, so the fields that identify the item come before it.
LineForm line_form() {
    return entry::build_form<line_field_count>({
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

}  // namespace qk
