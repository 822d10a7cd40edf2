/*
 * Adds the order's price to the customer's balance and lets the user override a credit limit
 * excess.
 */
#include "orders/credit_check.h"

#include <cstdio>

#include "ui/input.h"

namespace qk {

int check_credit(Module& m, const CustomerRecord& customer, const SalesOrderHeader& header) {
    const double limit = customer.credit_limit();
    const double owed = header.price() + static_cast<double>(customer.balance());
    // Owing exactly the limit passes: 500 against 500 asks nothing.
    if (!(owed > limit)) return 0;
    char question[128];
    std::snprintf(question, sizeof question, "Customer is over the Credit Limit of %2.0f by %2.0f, continue (N/y)", limit,
                  owed - limit);
    // ask_choice gives 1 for its second key, here Y, so it is turned into 0.
    return ui::ask_choice(m.display, question, 'N', 'Y') == 1 ? 0 : 1;
}

}  // namespace qk
