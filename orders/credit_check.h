#pragma once

// The credit check of a sales order against its customer's credit limit.

#include "frame/module.h"
#include "records/customer.h"
#include "records/sales_order.h"

namespace qk {

// Compares the order's price plus the customer's balance with the credit
// limit. Over the limit the user is asked whether to go on: 1 when the
// answer is no (N or Enter), 0 when it is yes or the order is within the
// limit.
int check_credit(Module& m, const CustomerRecord& customer, const SalesOrderHeader& header);

}  // namespace qk
