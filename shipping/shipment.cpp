#include "shipping/shipment.h"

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
    const std::optional<SalesOrderHeader> now = s.headers().read(s.header_rec);
    if (!now || now->is_free() || now->so_no() != s.header.so_no() ||
        now->status() == status_value(SalesOrderStatus::shipped_complete))
        throw ShipmentStop{ShipmentStop::Why::changed, SalesOrderHeader::file_name};
    s.header = *now;
    lines = shipment_lines(s);
    std::vector<std::int16_t> recs;
    for (const OrderLine& l : lines) recs.push_back(l.rec);
    if (recs != s.answers.line_recs) throw ShipmentStop{ShipmentStop::Why::changed, SalesOrderLine::file_name};
}

// With work orders for sales orders, the first shipment of an order whose
// item names a work order ships without moving stock, and releases that
// work order when it is still there.
void release_if_built_on_work_order(Shipment& s) {
    const SalesOrderHeader& h = s.header;
    if (s.m.config.work_orders_for_so() != 'Y' || h.status() >= status_value(SalesOrderStatus::partially_shipped) ||
        h.so_item_rec() == 0)
        return;
    // Record 0 is the suite's, and a number outside the file names no item.
    std::optional<ItemRecord> so_item = h.so_item_rec() > 0 ? s.items().read(h.so_item_rec()) : std::nullopt;
    if (!so_item || so_item->work_order_link() == 0) return;
    s.stock = false;
    if (const std::int16_t wo = work_order_to_release(s, *so_item); wo != 0)
        release_work_order(s, h.so_item_rec(), *so_item, wo);
}

}  // namespace

bool Shipment::invoicing() const { return m.switches.accounting_link && m.accounting.open_invoices() == 'Y'; }

std::vector<OrderLine> shipment_lines(Shipment& s) {
    const Staged<SalesOrderLine> lines = s.lines();
    const std::int32_t items = s.items().count();
    std::vector<bool> seen(static_cast<std::size_t>(lines.count()), false);
    std::vector<OrderLine> out;
    const auto end = order_line_chain.walk(lines, s.header, [&](std::int16_t rec, const SalesOrderLine& line) {
        // A line met again, a line of another order or an item outside the
        // item file: the chain cannot be followed further.
        if (seen[static_cast<std::size_t>(rec)] || line.so_rec() != s.header_rec) damaged(lines.name(), rec);
        if (line.item_rec() < 0 || line.item_rec() >= items) damaged(ItemRecord::file_name, line.item_rec());
        seen[static_cast<std::size_t>(rec)] = true;
        out.push_back({rec, line});
    });
    if (end.damaged) damaged(lines.name(), end.bad_link);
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
