/*
 * Ships an order's lines in full or by typed quantities, carrying each quantity to the invoice,
 * the order line and the item, and from the item's unit costs to the order. In both ways the
 * invoice line is added before qty_shipped is raised, because the quantity due comes from the old
 * figure. Lines, items and the salesperson are written here; the order's header is changed only in
 * s.header.
 */
#include "shipping/ship_lines.h"

#include <cmath>

#include "records/salesperson.h"
#include "shipping/invoices.h"
#include "orders/quantities.h"

namespace qk {

void ship_complete(Shipment& s, std::vector<OrderLine>& lines) {
    s.header.set_status(SalesOrderStatus::shipped_complete);
    for (OrderLine& l : lines) {
        SalesOrderLine& line = l.line;
        const std::int32_t open = whole_units(line.qty_ordered() - line.qty_shipped());
        if (s.invoice && open != 0) add_invoice_line(s, line, open, open);
        // Returns (negative quantities) move no stock here.
        if (line.item_rec() != 0 && line.qty_ordered() > -1 && line.qty_shipped() > -1) {
            // The fraction of the ordered quantity is dropped first: 10.5 ordered with 4 shipped
            // moves 6 units.
            const std::int32_t q = whole_units(std::trunc(line.qty_ordered()) - line.qty_shipped());
            if (q != 0) ship_item_quantity(s, q, line.item_rec());
        }
        line.set_qty_shipped(line.qty_ordered());
        line.set_shipped_day(s.header.shipped_day());
        s.lines().write(l.rec, line);
    }
}

void ship_by_line(Shipment& s, std::vector<OrderLine>& lines, const std::vector<std::int32_t>& shipped) {
    bool every_line_complete = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SalesOrderLine& line = lines[i].line;
        // A line without a typed quantity counts as 0 and is left as it was.
        const std::int32_t q = i < shipped.size() ? shipped[i] : 0;
        if (q != 0) {
            if (s.invoicing()) {
                // Opened at the first line that ships something, so a shipment of nothing but
                // zeros takes no invoice number.
                if (!s.invoice) open_invoice(s, s.answers.shipping_charges);
                add_invoice_line(s, line, whole_units(line.qty_ordered() - line.qty_shipped()), q);
            }
            line.set_qty_shipped(line.qty_shipped() + static_cast<float>(q));
            line.set_shipped_day(s.header.shipped_day());
            s.lines().write(lines[i].rec, line);
            // A negative quantity still changes the order line and the invoice, but not the item.
            if (q > 0 && line.item_rec() != 0) ship_item_quantity(s, q, line.item_rec());
        }
        // Tested for lines with nothing typed too: one completed earlier counts as complete, one
        // still open makes the order partial.
        if (line.qty_shipped() < line.qty_ordered()) every_line_complete = false;
    }
    s.header.set_status(every_line_complete ? SalesOrderStatus::shipped_complete : SalesOrderStatus::partially_shipped);
}

void ship_item_quantity(Shipment& s, std::int32_t q, std::int16_t item_rec) {
    // The lines' item links were checked when the lines were read.
    ItemRecord item = s.items().read(item_rec).value_or(ItemRecord{});
    // Widened before the sign is turned, since the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    item.set_qty_on_sales_orders(add_units(item.qty_on_sales_orders(), -static_cast<std::int64_t>(q)));
    if (s.stock) {
        // Costs are added ahead of the type test, so an item of type 3 adds to the order's costs
        // though its stock stays unchanged.
        add_shipped_costs(s.header, item, q);
        if (item.item_type() != 3) {
            item.set_qty_on_hand(add_units(item.qty_on_hand(), -static_cast<std::int64_t>(q)));
            item.set_qty_used(add_units(item.qty_used(), q));
        }
    }
    s.items().write(item_rec, item);
}

void add_shipped_costs(SalesOrderHeader& header, const ItemRecord& item, double q) {
    auto both = [](float a, float b) { return static_cast<double>(a) + static_cast<double>(b); };
    header.set_material_cost(header.material_cost() + both(item.material_cost(), item.material_cost_2()) * q);
    header.set_labor_cost(header.labor_cost() + both(item.labor_cost(), item.labor_cost_2()) * q);
    header.set_overhead_cost(header.overhead_cost() + both(item.overhead_cost(), item.overhead_cost_2()) * q);
}

void credit_salesperson_shipment(Shipment& s) {
    const std::int16_t rec = s.header.salesperson_rec();
    // Record 0 would be read as nothing and written as a new salesperson.
    if (rec == 0) return;
    Staged<SalespersonRecord> salespersons = s.files.file<SalespersonRecord>();
    std::optional<SalespersonRecord> found = salespersons.read(rec);
    if (!found) throw ShipmentStop{ShipmentStop::Why::damaged_chain, salespersons.name(), rec};
    SalespersonRecord& salesperson = *found;
    // Added in double and narrowed once to the float the record holds; the commission is
    // recomputed after this so that it can use the new figure.
    salesperson.set_shipments(static_cast<float>(static_cast<double>(salesperson.shipments()) + s.header.price()));
    salesperson.recompute_commission();
    salesperson.set_last_activity_day(s.today);
    salespersons.write(rec, salesperson);
}

}  // namespace qk
