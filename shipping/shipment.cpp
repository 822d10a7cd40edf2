#include "shipping/shipment.h"

#include "frame/item_file.h"
#include "platform/chain_walk.h"
#include "shipping/invoices.h"
#include "shipping/ship_lines.h"
#include "shipping/work_order_release.h"

namespace qk {

namespace {

[[noreturn]] void damaged(const std::string& file, std::int32_t link) {
    throw ShipmentStop{ShipmentStop::Why::damaged_chain, file, link};
}

// The order as it is now, which must still be the order the answers were
// given for: the same number, not shipped complete in the meantime, with
// the same lines.
void read_order_again(Shipment& s, std::vector<OrderLine>& lines) {
    const std::string so_no = s.header.so_no();
    SalesOrderHeader now;
    if (!s.headers().read(s.header_rec, now) || now.is_free() || now.so_no() != so_no ||
        now.status() == status_value(SalesOrderStatus::shipped_complete))
        throw ShipmentStop{ShipmentStop::Why::changed, so_header_file};
    s.header = now;
    lines = shipment_lines(s);
    std::vector<std::int16_t> recs;
    for (const OrderLine& l : lines) recs.push_back(l.rec);
    if (recs != s.answers.line_recs) throw ShipmentStop{ShipmentStop::Why::changed, so_line_file};
}

// With work orders for sales orders, the first shipment of an order whose
// item names a work order ships without moving stock, and releases that
// work order when it is still there.
void release_if_built_on_work_order(Shipment& s) {
    const SalesOrderHeader& h = s.header;
    if (s.m.config.work_orders_for_so() != 'Y' || h.status() >= status_value(SalesOrderStatus::partially_shipped) ||
        h.so_item_rec() == 0)
        return;
    ItemRecord so_item;
    // Record 0 is the suite's, and a number outside the file names no item.
    if (h.so_item_rec() < 1 || !s.items().read(h.so_item_rec(), so_item)) return;
    if (so_item.work_order_link() == 0) return;
    s.stock = false;
    if (const std::int16_t wo = work_order_to_release(s, so_item); wo != 0)
        release_work_order(s, h.so_item_rec(), so_item, wo);
}

}  // namespace

StagedFile& Shipment::items() { return files.file<ItemRecord>(item_file_name); }

bool Shipment::invoicing() const { return m.switches.accounting_link && m.accounting.open_invoices() == 'Y'; }

std::vector<OrderLine> shipment_lines(Shipment& s) {
    StagedFile& lines = s.lines();
    const std::int32_t items = s.items().count();
    std::vector<bool> seen(static_cast<std::size_t>(lines.count()), false);
    ChainWalk walk(lines.count());
    std::vector<OrderLine> out;
    std::int32_t link = s.header.first_line_link();
    while (walk.follow(link)) {
        if (seen[static_cast<std::size_t>(link)]) damaged(so_line_file, link);
        seen[static_cast<std::size_t>(link)] = true;
        OrderLine l;
        l.rec = static_cast<std::int16_t>(link);
        lines.read(link, l.line);
        if (l.line.so_rec() != s.header_rec) damaged(so_line_file, link);
        if (l.line.item_rec() < 0 || l.line.item_rec() >= items) damaged(item_file_name, l.line.item_rec());
        out.push_back(l);
        link = l.line.next_line_link();
    }
    if (walk.damaged()) damaged(so_line_file, link);
    return out;
}

void plan_shipment(Shipment& s, const ShipmentAnswers& answers) {
    std::vector<OrderLine> lines;
    read_order_again(s, lines);
    s.today = answers.today;
    if (s.invoicing() && answers.invoice_no) check_invoice_files(s);

    SalesOrderHeader& h = s.header;
    h.set_shipping(h.shipping() + answers.shipping_charges);
    h.set_total(h.total() + answers.shipping_charges);
    h.set_shipped_day(answers.shipped_day);
    if (h.status() == status_value(SalesOrderStatus::open)) credit_salesperson_shipment(s);
    release_if_built_on_work_order(s);

    if (answers.complete) {
        if (s.invoicing()) open_invoice(s, answers.shipping_charges);
        ship_complete(s, lines);
    } else {
        ship_by_line(s, lines, answers.shipped);
    }
    if (s.invoice) finish_invoice(s);

    h.set_printed('N');
    s.headers().write(s.header_rec, h);
}

}  // namespace qk
