#include "shipping/invoices.h"

#include <cstdio>

#include "platform/file.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/sales_tax.h"
#include "ui/input.h"

namespace qk {

namespace {

[[noreturn]] void damaged(const std::string& file, std::int32_t link) {
    throw ShipmentStop{ShipmentStop::Why::damaged_chain, file, link};
}

Staged<InvoiceHeader> invoice_headers(Shipment& s) { return s.files.file<InvoiceHeader>(); }
Staged<InvoiceLine> invoice_lines(Shipment& s) { return s.files.file<InvoiceLine>(); }
Staged<FreeRecordEntry> invoice_line_list(Shipment& s) {
    return s.files.file<FreeRecordEntry>(InvoiceLine::free_list_name);
}

double rounded(double value) {
    ui::round_to_decimals(value, 2);
    return value;
}

// The record number a new invoice line takes: the first entry of the free
// list not yet taken (marked taken at once), or, once the list is used up
// in this run, the end of QKINVLN.DAT.
std::int32_t take_invoice_line_record(Shipment& s) {
    const Staged<InvoiceLine> data = invoice_lines(s);
    bool& used_up = s.m.flags.invoice_line_list_used_up;
    if (!used_up) {
        Staged<FreeRecordEntry> list = invoice_line_list(s);
        for (std::int32_t n = 0; n < list.count(); ++n) {
            FreeRecordEntry entry = list.read(n).value_or(FreeRecordEntry::reserved());
            // Record 0 is reserved, whatever a damaged list says.
            if (entry.taken() != 0 || entry.record_no() < 1) continue;
            // A record beyond the end would leave a gap of records nobody wrote.
            if (entry.record_no() > data.count()) damaged(list.name(), n);
            entry.set_taken(1);
            list.write(n, entry);
            return entry.record_no();
        }
        used_up = true;
    }
    if (data.count() >= max_record_number) throw ShipmentStop{ShipmentStop::Why::file_full, data.name()};
    return data.count();
}

// The item number and description of the order line: the item's for an
// inventory line, the typed ones of its non-inventory record otherwise.
void describe_line(Shipment& s, const SalesOrderLine& line, InvoiceLine& out) {
    if (line.item_rec() != 0) {
        const ItemRecord item = s.items().read(line.item_rec()).value_or(ItemRecord{});
        out.set_item_no(item.item_no());
        out.set_description(item.description());
        return;
    }
    const NonInventoryRecord text =
        s.files.read_only<NonInventoryRecord>().read(line.nonstock_rec()).value_or(NonInventoryRecord{});
    out.set_item_no(text.item_no());
    out.set_description(text.description());
}

// The lines of the open invoice along its chain, each checked as the
// invoice's own; how the walk ended.
template <typename Visit>
LinkedList<InvoiceLine, InvoiceHeader>::End walk_invoice_lines(Shipment& s, Visit visit) {
    const Staged<InvoiceLine> lines = invoice_lines(s);
    const InvoiceInProgress& invoice = *s.invoice;
    const auto end = invoice_line_chain.walk(lines, invoice.header, [&](std::int16_t rec, const InvoiceLine& line) {
        if (line.invoice_rec() != invoice.rec) damaged(lines.name(), rec);
        visit(line);
    });
    if (end.damaged) damaged(lines.name(), end.bad_link);
    return end;
}

// The sales tax rate of the order's customer: none for a tax-exempt
// customer or one without a tax code, otherwise the rate of its code.
double customer_tax_rate(Shipment& s, std::int16_t customer_rec) {
    if (customer_rec == 0) return 0;
    const Staged<CustomerRecord> customers = s.files.read_only<CustomerRecord>();
    const std::optional<CustomerRecord> customer = customers.read(customer_rec);
    if (!customer) damaged(customers.name(), customer_rec);
    if (customer->tax_exempt() == "Y" || customer->tax_rec() == 0) return 0;
    const Staged<SalesTaxRecord> taxes = s.files.read_only<SalesTaxRecord>();
    const std::optional<SalesTaxRecord> tax = taxes.read(customer->tax_rec());
    if (!tax) damaged(taxes.name(), customer->tax_rec());
    return tax->tax_rate();
}

}  // namespace

std::string invoice_opening_text(std::uint16_t invoice_no, std::int16_t terms_rec) {
    char text[64];
    std::snprintf(text, sizeof text, "Opening Invoice # %u ", static_cast<unsigned>(invoice_no));
    std::string message = text;
    if (terms_rec == 0) message += ". Warning add Terms code to Invoice";
    return message;
}

AccountingConfigRecord current_accounting_config(Module& m) {
    AccountingConfigRecord record = m.accounting;
    auto file = File::open(m.folder().file(AccountingConfigRecord::file_name), File::Mode::read);
    if (file && file->size() >= AccountingConfigRecord::size) file->read_at(0, record.bytes());
    return record;
}

void check_invoice_files(Shipment& s) {
    if (invoice_headers(s).count() == 0) throw ShipmentStop{ShipmentStop::Why::not_set_up, InvoiceHeader::file_name};
    if (invoice_lines(s).count() == 0) throw ShipmentStop{ShipmentStop::Why::not_set_up, InvoiceLine::file_name};
    invoice_line_list(s);
    // The configuration is rewritten whole; it must be there and writable.
    if (!File::open(s.m.folder().file(AccountingConfigRecord::file_name), File::Mode::update))
        throw ShipmentStop{ShipmentStop::Why::cannot_open, AccountingConfigRecord::file_name};
    s.files.read_only<NonInventoryRecord>();
}

void open_invoice(Shipment& s, double shipping_charges) {
    // Another user's invoice since the number was shown would make this one
    // another number than the user was told.
    const AccountingConfigRecord before = current_accounting_config(s.m);
    if (!s.answers.invoice_no || before.next_invoice_no() != *s.answers.invoice_no)
        throw ShipmentStop{ShipmentStop::Why::changed, AccountingConfigRecord::file_name};
    AccountingConfigRecord after = before;
    after.set_next_invoice_no(static_cast<std::uint16_t>(before.next_invoice_no() + 1));
    s.files.rewrite_whole_file(AccountingConfigRecord::file_name, before.bytes(), after.bytes());
    s.accounting_after = after;

    const SalesOrderHeader& order = s.header;
    InvoiceHeader h;
    h.set_invoice_no(before.next_invoice_no());
    h.set_customer_rec(order.customer_rec());
    h.set_salesperson_rec(order.salesperson_rec());
    h.set_terms_rec(order.terms_rec());
    h.set_so_no(order.so_no());
    h.set_ship_via(order.ship_via());
    h.set_fob(order.fob());
    h.set_customer_po_no(order.customer_po_no());
    h.set_our_order_no(order.our_order_no());
    h.set_remarks(order.remarks());
    h.set_booked_day(order.booked_day());
    h.set_shipped_day(order.shipped_day());
    h.set_discount_pct(order.discount_pct());
    h.set_entered_by("From S/O");
    h.set_invoice_day(s.today);
    h.set_shipping(shipping_charges);
    h.set_printed('N');
    h.set_status(10);
    const std::int32_t rec = invoice_headers(s).append(h);
    // The header's own number goes to the file with its totals.
    h.set_self_rec(static_cast<std::int16_t>(rec));
    s.invoice = InvoiceInProgress{rec, h};
}

void add_invoice_line(Shipment& s, const SalesOrderLine& line, std::int32_t qty_due, std::int32_t qty_shipped) {
    InvoiceInProgress& invoice = *s.invoice;
    InvoiceLine l;
    l.set_invoice_rec(invoice.header.self_rec());
    describe_line(s, line, l);
    l.set_unit_price(line.unit_price());
    l.set_discount_applies(line.discount_applies());
    l.set_qty_due(static_cast<float>(qty_due));
    l.set_qty_shipped(static_cast<float>(qty_shipped));

    const auto rec = static_cast<std::int16_t>(take_invoice_line_record(s));
    const std::int16_t last = walk_invoice_lines(s, [](const InvoiceLine&) {}).last;
    StagedNeighbours<InvoiceLine> neighbours{invoice_lines(s)};
    // The header is written with its totals (finish_invoice).
    const std::optional<InvoiceLine> before = invoice_line_chain.append(
        neighbours, invoice.header, [](const InvoiceHeader&) {}, last, rec, l);
    l.set_line_no(before ? static_cast<std::int16_t>(before->line_no() + 1) : std::int16_t{1});
    neighbours.write(rec, l);
}

void finish_invoice(Shipment& s) {
    InvoiceHeader& h = s.invoice->header;
    double price = 0;
    double discountable = 0;
    walk_invoice_lines(s, [&](const InvoiceLine& line) {
        const double amount = rounded(static_cast<double>(line.unit_price()) * line.qty_shipped());
        price += amount;
        if (line.discount_applies() == 'Y' && h.discount_pct() != 0) discountable += amount;
    });
    h.set_price(price);
    if (discountable != 0) h.set_discount(rounded(h.discount_pct() * discountable / 100));
    const double rate = customer_tax_rate(s, h.customer_rec());
    if (rate != 0) h.set_sales_tax(rounded((h.price() - h.discount()) * rate / 100));
    h.set_total(h.price() - h.discount() + h.sales_tax() + h.shipping());
    invoice_headers(s).write(s.invoice->rec, h);
}

}  // namespace qk
