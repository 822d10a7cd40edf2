#pragma once

// The invoice a shipment writes for the accounting module when the link to
// it is on and its configuration opens invoices: a header added at the end
// of QKINV.DAT, one line per shipped order line in QKINVLN.DAT (numbered
// through the free-record list QKILNPTR.DAT) chained from the header, and
// the header's totals. Always in this order within one shipment: open, add
// the lines, finish. The module never changes an invoice afterwards.

#include <cstdint>
#include <string>

#include "records/config.h"
#include "records/sales_order.h"
#include "shipping/shipment.h"

namespace qk {

inline constexpr std::string_view invoice_box_title = "INVOICE MAINTENANCE";

// "Opening Invoice # n ", with the warning for an order without terms.
std::string invoice_opening_text(std::uint16_t invoice_no, std::int16_t terms_rec);

// The accounting configuration as QKACCFG.DAT holds it now; the copy of the
// run when the file cannot be read.
AccountingConfigRecord current_accounting_config(Module& m);

// Opens the invoice files for the shipment. Each must hold its reserved
// record 0 (link 0 means "no line", record 0 is never an invoice): a file
// without it is not set up, and the shipment stops before anything is
// written. The module never writes a record 0 of these files itself.
void check_invoice_files(Shipment& s);

// Opens the shipment's invoice: the next invoice number is taken from the
// accounting configuration, read afresh, raised and rewritten at once; the
// header is filled from the order and added at the end of QKINV.DAT.
void open_invoice(Shipment& s, double shipping_charges);

// Adds a line for the order line to the open invoice, after its last line.
void add_invoice_line(Shipment& s, const SalesOrderLine& line, std::int32_t qty_due, std::int32_t qty_shipped);

// Works out the invoice's price, discount, sales tax and total and writes
// its header again.
void finish_invoice(Shipment& s);

}  // namespace qk
