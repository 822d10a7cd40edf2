#include "shipping/invoices.h"

#include <algorithm>
#include <cstdio>

#include "frame/config_files.h"
#include "frame/item_file.h"
#include "masters/master_access.h"
#include "orders/structure_records.h"
#include "platform/chain_walk.h"
#include "platform/file.h"
#include "ui/input.h"

namespace qk {

namespace {

[[noreturn]] void damaged(const std::string& file, std::int32_t link) {
    throw ShipmentStop{ShipmentStop::Why::damaged_chain, file, link};
}

StagedFile& invoice_headers(Shipment& s) { return s.files.file<InvoiceHeader>(invoice_header_file); }
StagedFile& invoice_lines(Shipment& s) { return s.files.file<InvoiceLine>(invoice_line_file); }
StagedFile& invoice_line_list(Shipment& s) { return s.files.file<FreeRecordEntry>(invoice_line_list_file); }

double rounded(double value) {
    ui::round_to_decimals(value, 2);
    return value;
}

// The record number a new invoice line takes: the first entry of the free
// list not yet taken (marked taken at once), or, once the list is used up
// in this run, the end of QKINVLN.DAT.
std::int32_t take_invoice_line_record(Shipment& s) {
    StagedFile& data = invoice_lines(s);
    bool& used_up = s.m.flags.invoice_line_list_used_up;
    if (!used_up) {
        StagedFile& list = invoice_line_list(s);
        FreeRecordEntry entry;
        for (std::int32_t n = 0; n < list.count(); ++n) {
            list.read(n, entry);
            // Record 0 is reserved, whatever a damaged list says.
            if (entry.taken() != 0 || entry.record_no() < 1) continue;
            // A record beyond the end would leave a gap of records nobody wrote.
            if (entry.record_no() > data.count()) damaged(invoice_line_list_file, n);
            entry.set_taken(1);
            list.write(n, entry);
            return entry.record_no();
        }
        used_up = true;
    }
    if (data.count() >= max_record_number) throw ShipmentStop{ShipmentStop::Why::file_full, invoice_line_file};
    return data.count();
}

// The item number and description of the order line: the item's for an
// inventory line, the typed ones of its non-inventory record otherwise.
void describe_line(Shipment& s, const SalesOrderLine& line, InvoiceLine& out) {
    if (line.item_rec() != 0) {
        ItemRecord item;
        s.items().read(line.item_rec(), item);
        out.set_item_no(item.item_no());
        out.set_description(item.description());
        return;
    }
    NonInventoryRecord text;
    s.files.file<NonInventoryRecord>(nonstock_file, false).read(line.nonstock_rec(), text);
    out.set_item_no(text.item_no());
    out.set_description(text.description());
}

// The last line of the invoice's chain, 0 when it has none yet.
std::int32_t last_invoice_line(Shipment& s, InvoiceLine& last) {
    StagedFile& lines = invoice_lines(s);
    const InvoiceInProgress& invoice = *s.invoice;
    ChainWalk walk(lines.count());
    std::int32_t at = 0;
    std::int32_t link = invoice.header.first_line_link();
    while (walk.follow(link)) {
        lines.read(link, last);
        if (last.invoice_rec() != invoice.rec) damaged(invoice_line_file, link);
        at = link;
        link = last.next_line_link();
    }
    if (walk.damaged()) damaged(invoice_line_file, link);
    return at;
}

// The sales tax rate of the order's customer: none for a tax-exempt
// customer or one without a tax code, otherwise the rate of its code.
double customer_tax_rate(Shipment& s, std::int16_t customer_rec) {
    if (customer_rec == 0) return 0;
    const MasterKindInfo& customers = master_kind_info(MasterKind::customer);
    StagedFile& customer_file = s.files.file(customers.file_name, customers.record_size, false);
    CustomerRecord customer;
    if (!customer_file.read(customer_rec, customer)) damaged(customers.file_name, customer_rec);
    if (customer.tax_exempt() == "Y" || customer.tax_rec() == 0) return 0;
    const MasterKindInfo& taxes = master_kind_info(MasterKind::sales_tax);
    SalesTaxRecord tax;
    if (!s.files.file(taxes.file_name, taxes.record_size, false).read(customer.tax_rec(), tax))
        damaged(taxes.file_name, customer.tax_rec());
    return tax.tax_rate();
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
    auto file = File::open(m.folder().file(accounting_config_file_name), File::Mode::read);
    if (file && file->size() >= AccountingConfigRecord::size) file->read_at(0, record.bytes());
    return record;
}

void check_invoice_files(Shipment& s) {
    for (StagedFile* file : {&invoice_headers(s), &invoice_lines(s)})
        if (file->count() == 0) throw ShipmentStop{ShipmentStop::Why::not_set_up, file->name()};
    invoice_line_list(s);
    // The configuration is rewritten whole; it must be there and writable.
    if (!File::open(s.m.folder().file(accounting_config_file_name), File::Mode::update))
        throw ShipmentStop{ShipmentStop::Why::cannot_open, accounting_config_file_name};
    s.files.file<NonInventoryRecord>(nonstock_file, false);
}

void open_invoice(Shipment& s, double shipping_charges) {
    // Another user's invoice since the number was shown would make this one
    // another number than the user was told.
    const AccountingConfigRecord before = current_accounting_config(s.m);
    if (!s.answers.invoice_no || before.next_invoice_no() != *s.answers.invoice_no)
        throw ShipmentStop{ShipmentStop::Why::changed, accounting_config_file_name};
    AccountingConfigRecord after = before;
    after.set_next_invoice_no(static_cast<std::uint16_t>(before.next_invoice_no() + 1));
    s.files.rewrite_whole_file(accounting_config_file_name, before.bytes(), after.bytes());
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

    const std::int32_t rec = take_invoice_line_record(s);
    StagedFile& lines = invoice_lines(s);
    InvoiceLine last;
    const std::int32_t last_rec = last_invoice_line(s, last);
    if (last_rec == 0) {
        invoice.header.set_first_line_link(static_cast<std::int16_t>(rec));
        l.set_line_no(1);
        l.set_prev_line_link(0);
    } else {
        l.set_line_no(static_cast<std::int16_t>(last.line_no() + 1));
        l.set_prev_line_link(static_cast<std::int16_t>(last_rec));
        last.set_next_line_link(static_cast<std::int16_t>(rec));
        lines.write(last_rec, last);
    }
    l.set_next_line_link(0);
    lines.write(rec, l);
}

void finish_invoice(Shipment& s) {
    InvoiceInProgress& invoice = *s.invoice;
    InvoiceHeader& h = invoice.header;
    StagedFile& lines = invoice_lines(s);
    double price = 0;
    double discountable = 0;
    ChainWalk walk(lines.count());
    InvoiceLine line;
    std::int32_t link = h.first_line_link();
    while (walk.follow(link)) {
        lines.read(link, line);
        const double amount = rounded(static_cast<double>(line.unit_price()) * line.qty_shipped());
        price += amount;
        if (line.discount_applies() == 'Y' && h.discount_pct() != 0) discountable += amount;
        link = line.next_line_link();
    }
    if (walk.damaged()) damaged(invoice_line_file, link);
    h.set_price(price);
    if (discountable != 0) h.set_discount(rounded(h.discount_pct() * discountable / 100));
    const double rate = customer_tax_rate(s, h.customer_rec());
    if (rate != 0) h.set_sales_tax(rounded((h.price() - h.discount()) * rate / 100));
    h.set_total(h.price() - h.discount() + h.sales_tax() + h.shipping());
    invoice_headers(s).write(invoice.rec, h);
}

}  // namespace qk
