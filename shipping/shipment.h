#pragma once

// One shipment of a sales order, worked out against the staged files once
// every answer has been given: the shipping charges and date, the
// salesperson's shipment credit, the release of the work order the order's
// item was built on, the lines shipped complete or by line with their
// items and costs, the invoice, and the header. Nothing reaches a file
// until the whole shipment is known (StagedFiles::commit).

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/module.h"
#include "orders/order_chains.h"
#include "records/config.h"
#include "records/invoice.h"
#include "records/item.h"
#include "records/sales_order.h"
#include "shipping/staged_files.h"
#include "ui/dates.h"

namespace qk {

// Everything the user answered for one shipment.
struct ShipmentAnswers {
    double shipping_charges = 0;
    ShopDay shipped_day = 0;
    // C (every open quantity) or L (a quantity per line).
    bool complete = true;
    // The line records the answers were given for, in chain order, and, by
    // line, the whole quantity typed for each of them.
    std::vector<std::int16_t> line_recs;
    std::vector<std::int32_t> shipped;
    // Today's shop day, taken when the salesperson is credited or an
    // invoice opened (0 when today is outside the calendar).
    ShopDay today = 0;
    // The number of the invoice the user was told is being opened; none
    // when the shipment opens no invoice.
    std::optional<std::uint16_t> invoice_no;
};

// The invoice a shipment is writing.
struct InvoiceInProgress {
    std::int32_t rec = 0;
    InvoiceHeader header;
};

// The working state of a shipment being worked out.
struct Shipment {
    Shipment(Module& m, StagedFiles& files, const ShipmentAnswers& answers, std::int16_t header_rec,
             const SalesOrderHeader& header)
        : m(m), files(files), answers(answers), header_rec(header_rec), header(header) {}

    Module& m;
    StagedFiles& files;
    const ShipmentAnswers& answers;
    std::int16_t header_rec = 0;
    SalesOrderHeader header;
    ShopDay today = 0;
    // The stock flag: clear once the shipment released the work order the
    // order's item was built on; the lines then move no stock and add no
    // item costs.
    bool stock = true;
    std::optional<InvoiceInProgress> invoice;
    // The accounting configuration as the shipment leaves it (the invoice
    // number raised), for the run to keep once the writes are made.
    std::optional<AccountingConfigRecord> accounting_after;

    Staged<SalesOrderHeader> headers() { return files.file<SalesOrderHeader>(); }
    Staged<SalesOrderLine> lines() { return files.file<SalesOrderLine>(); }
    Staged<ItemRecord> items() { return files.file<ItemRecord>(); }
    // Whether this shipment writes an invoice at all.
    bool invoicing() const;
};

// The order's lines along its chain, each checked before it is used: a link
// outside QKSOLN.DAT, a chain that never ends, a line of another order or
// an item record outside QKITEM.DAT stops the shipment.
std::vector<OrderLine> shipment_lines(Shipment& s);

// Works the whole shipment out in the staged files, in the order the
// writes are to be made. The order is read afresh: when it is no longer
// the order the answers were given for (another user shipped or changed
// it), the shipment stops before anything is written.
void plan_shipment(Shipment& s, const ShipmentAnswers& answers);

}  // namespace qk
