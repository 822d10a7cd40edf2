#pragma once

// "3 S/O Listing wo/items": every order the filter keeps, in order-number
// order, two lines each (three with prices), with a totals page when
// prices are shown.

#include "frame/module.h"
#include "reports/so_type_filter.h"

namespace qk {

inline constexpr const char* order_listing_headings =
    "\n\r SO Number  Customer                  Acct#   Entered by   BookedDt    DueDate "
    "\n\r            Cust. P/O        Terms            SalesPerson     DCnt Rev Stat Pr \n\r";
inline constexpr const char* order_listing_price_headings =
    "                         Price    Discount    SalesTax   Ship/Hand       Total \n\r";

void list_sales_orders(Module& m, const InquiryChoice& choice);

}  // namespace qk
