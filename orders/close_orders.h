#pragma once

// "Close Completed Orders": every order shipped complete (status 60) is
// copied into the sales order history QKSOHIN.DAT and then taken out of the
// order files with its lines and non-inventory records.

#include <string>

#include "frame/module.h"
#include "records/customer.h"
#include "records/history.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/terms.h"

namespace qk {

inline constexpr const char* close_orders_title = "CLOSE ALL COMPLETED SALES ORDERS";
inline constexpr const char* close_orders_lines[] = {
    " All Completed S/O's, Status Code 60, will be closed.       ",
    " Once closed they will not be able to be viewed or printed, ",
    " except on the history screen.                              ",
};
inline constexpr const char* close_orders_question = "Do you want to Close them. (Y/n)";
inline constexpr const char* no_completed_orders_text = "No Completed Sales Orders found";
// Shown when an order could not be closed; the closing stops there and the
// order stays in the order files as it was.
inline constexpr const char* history_not_written_text = "CAN'T WRITE QKSOHIN.DAT - ORDER NOT CLOSED";
// Shown when the order's history record was written but the order could
// not be taken out of the order files.
inline constexpr const char* order_not_deleted_text = "CAN'T WRITE QKSON.DAT - ORDER NOT DELETED";

// The menu operation. The question is asked first; the orders are then
// closed under the data lock, and the closing stops at the first order that
// cannot be closed whole: a link of the order that points outside its file
// or at a free record (the damaged-chain message), a full history file (the
// full-file message) or a failed write. Each order is deleted only after its
// history record was written and read back.
void close_completed_orders(Module& m);

// The order's terms written out as the history keeps them, "%4.1f%% %2d NET %2d".
std::string history_terms_text(const TermsRecord& terms);

// The history record of an order: its header values and totals, the terms
// text of its terms record (all zero for none) and the tax rate of its
// customer's sales tax record (0 for a tax-exempt customer or none).
SalesOrderHistoryRecord history_record_of(const SalesOrderHeader& header, const TermsRecord& terms,
                                          const CustomerRecord& customer, const SalesTaxRecord& tax);

}  // namespace qk
