#pragma once

// The bytes of the printed sales order: on plain paper with the company's
// heading, column headings and underlined rules, or on the pre-printed form
// with the data alone at the form's positions.

#include <string>
#include <vector>

#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "orders/order_line_list.h"
#include "records/receiving_location.h"
#include "records/sales_order.h"

namespace qk {

// Everything one document shows.
struct SalesOrderDocument {
    const SalesOrderHeader& header;
    const std::vector<OrderLineEntry>& lines;
    const CustomerRecord& customer;
    // The customer's sales tax and terms (not the order's terms).
    const SalesTaxRecord& tax;
    const TermsRecord& terms;
    const SalespersonRecord& salesperson;
    const MarketingAccountRecord& account;
    // The company's billing address heading plain paper; none on the
    // pre-printed form.
    const ReceivingLocationRecord* location;
    std::string today_text;
    std::string due_text;
    std::string booked_text;
};

// The whole document, ending with a form feed.
std::string sales_order_document(const SalesOrderDocument& doc);

}  // namespace qk
