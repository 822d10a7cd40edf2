#pragma once

// The record entry driver: shows the form of a kind of record with the form
// engine, fills it from the record (or with a new record's defaults), pages
// through it, converts and checks the typed texts on F1, shows the form
// again with the rejected fields marked, and stores the record once its
// check passes. Adding repeats until the key is left empty; changing until
// the question for the record to change is answered with nothing.

#include <cstdint>
#include <functional>
#include <string>

#include "entry/field_tables.h"
#include "frame/module.h"
#include "masters/master_access.h"
#include "records/customer.h"
#include "records/item.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"

namespace qk {
struct VolumeDiscountEntry;
}

namespace qk::entry {

class EntryContext;

// What the check of a new order line gives: -1 no item number (line entry
// is finished), 0 accepted, 1 fields rejected; and the record number of the
// line's item (0 for a non-inventory line).
struct LineAddCheck {
    int result = 0;
    std::int16_t item_rec = 0;
};

// The steps that the order and report operations bring to the driver for
// their kinds. A kind whose check is missing shows nothing and ends at once
// with 0 (its operation is not in this build).
struct EntryPlugins {
    // Kind 2, changing: asks for an existing order; returns its record
    // number with the order in the context's header and the number typed in
    // number_text, or 0 when the entry was left empty.
    std::function<std::int16_t(Module&, EntryContext&)> choose_order;
    // Kind 2, changing: the order update after the header was written (totals
    // and the sales order item, without rebuilding its structure). Without
    // it the header is only written.
    std::function<void(Module&, EntryContext&, std::int16_t header_rec)> update_order;
    // Kind 3: the check of the line form on F1.
    std::function<LineAddCheck(Module&, EntryContext&)> check_line_add;
    // Kind 6: chooses a line of the current order into the context's line;
    // its record number, 0 when the entry was left empty.
    std::function<std::int16_t(Module&, EntryContext&)> choose_line;
    // Kind 6: the check of fields 4 to 8 (0 accepted, 1 rejected).
    std::function<int(Module&, EntryContext&)> check_line_change;
    // Kinds 7 and 8: the report's check of its selection form (0 accepted,
    // 1 every field empty, 2 rejected).
    std::function<int(Module&, EntryContext&)> check_booking_limits;
    std::function<int(Module&, EntryContext&)> check_commission_limits;
};

// Everything one entry works on: the field tables, the current records the
// forms edit and the operations' plug-ins. The order operations point the
// shared records at their own working areas; whatever is not pointed
// elsewhere is held here.
class EntryContext {
public:
    EntryContext() = default;
    EntryContext(const EntryContext&) = delete;
    EntryContext& operator=(const EntryContext&) = delete;

    EntryForms forms;
    EntryPlugins plugins;

    // The current master records. The customer one is the first record of
    // the customer working area when the caller provides one.
    CustomerRecord& customer() { return customer_area_ ? customer_area_->current() : own_customer_; }
    void use_customer_area(CustomerArea& area) { customer_area_ = &area; }
    SalespersonRecord salesperson;
    MarketingAccountRecord account;
    SalesTaxRecord sales_tax;
    TermsRecord terms;

    // The current order header, line working record A and item working
    // record 0.
    SalesOrderHeader& header() { return header_ ? *header_ : own_header_; }
    void use_header(SalesOrderHeader& h) { header_ = &h; }
    SalesOrderLine& line() { return line_ ? *line_ : own_line_; }
    void use_line(SalesOrderLine& l) { line_ = &l; }
    ItemRecord& item() { return item_ ? *item_ : own_item_; }
    void use_item(ItemRecord& i) { item_ = &i; }

    // Kind 5: the volume discount entry in progress; the driver makes its own
    // for the call when none is given.
    VolumeDiscountEntry* volume_discount = nullptr;

    // The record chosen to be changed (or the new header's number), and for
    // an order the number typed.
    std::int16_t chosen_rec = 0;
    std::string number_text;
    // Kind 3: the lines the order has.
    std::int16_t line_count = 0;

private:
    CustomerArea* customer_area_ = nullptr;
    CustomerRecord own_customer_;
    SalesOrderHeader* header_ = nullptr;
    SalesOrderHeader own_header_;
    SalesOrderLine* line_ = nullptr;
    SalesOrderLine own_line_;
    ItemRecord* item_ = nullptr;
    ItemRecord own_item_;
};

// The driver. For the master kinds (1, 4, 9, 10, 11) and kind 5 a nonzero
// subject adds and 0 changes; for kind 2 subject is the record a new header
// takes, or 0 to change an order; for kind 3 the record of the order's header
// (the context's header); 0 for kinds 6 to 8. Returns 0 when the entry ended
// normally (an empty key or item number, nothing chosen), 1 when a form was
// left with Esc or the credit check refused a new order, and for kinds 7 and
// 8 the result of the report's check.
std::int16_t enter_record(Module& m, EntryContext& context, std::int16_t subject, EntryKind kind);

}  // namespace qk::entry
