/*
 * Brings an order's header, its salesperson's bookings and its sales order item into line with the
 * order's lines. update_order reads and plans first, then books, keeps the item and writes the
 * header last. update_order_locked puts the data lock around it and shows the note afterwards.
 */
#include "orders/order_update.h"

#include <cstdio>
#include <vector>

#include "frame/data_lock_section.h"
#include "orders/file_faults.h"
#include "orders/order_chains.h"
#include "orders/order_totals.h"
#include "orders/sales_order_files.h"
#include "orders/sales_order_item.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// The order's lines, each checked to be this order's.
std::vector<OrderLine> own_lines(OpenFiles& files, std::int16_t header_rec, const SalesOrderHeader& header) {
    std::vector<OrderLine> lines = order_lines(files, header);
    for (const OrderLine& l : lines)
        if (l.line.so_rec() != header_rec) chain_damaged(files.module(), SalesOrderLine::file_name, l.rec);
    return lines;
}

// Both the order and the configuration must ask for it, and total_order must have found stock on
// the lines.
bool keeps_so_item(Module& m, const SalesOrderHeader& header, bool stock) {
    return header.inventory_so() == 'Y' && m.config.work_orders_for_so() == 'Y' && stock;
}

std::string refused_note(const std::string& number) {
    char text[96];
    std::snprintf(text, sizeof text, so_item_refused_text, number.c_str());
    return text;
}

}  // namespace

std::optional<OrderUpdate> update_order(OpenFiles& files, std::int16_t header_rec, bool rebuild, ShopDay today) {
    Module& m = files.module();
    OrderUpdate update;
    // Refers into update, so every change made through h is also in the result.
    SalesOrderHeader& h = update.header;
    // Record 0 is included in the count: with a count of 10, orders can be in records 1 to 9.
    if (header_rec < 1 || header_rec >= count_so_records(files)) return std::nullopt;
    read_so_header(files, header_rec, h);
    if (h.is_free()) return std::nullopt;

    // Everything is read and checked before the first write.
    const std::vector<OrderLine> lines = own_lines(files, header_rec, h);
    const double old_price = h.price();
    const bool stock = total_order(h, lines, order_tax_rate(files, h));
    // Planned before the booking, so a fault met while planning stops the update with nothing
    // written.
    std::optional<SoItemPlan> plan;
    if (keeps_so_item(m, h, stock)) plan = plan_so_item(files, h, lines, rebuild);

    book_on_salesperson(files, h.salesperson_rec(), h.price() - old_price, today);
    // A refused plan leaves the header's item link as it was; the totals and the header are still
    // written. Otherwise keep_so_item must come before the header's write, which stores the record
    // number it returns.
    if (plan) {
        if (plan->action == SoItemPlan::Action::refused)
            update.note = refused_note(plan->number);
        else
            h.set_so_item_rec(keep_so_item(files, *plan, header_rec, h));
    }
    h.set_self_rec(header_rec);
    if (write_so_header(files, header_rec, h) == 0) write_failed(m, SalesOrderHeader::file_name);
    return update;
}

std::optional<OrderUpdate> update_order_locked(OpenFiles& files, std::int16_t header_rec, bool rebuild, ShopDay today) {
    Module& m = files.module();
    std::optional<OrderUpdate> update;
    {
        const auto section = lock_data(m);
        if (!section) return std::nullopt;
        update = update_order(files, header_rec, rebuild, today);
    }
    // The lock has been given back by now, so the wait for a key does not hold it.
    if (update && !update->note.empty()) {
        ui::beep(m.display, 500, ui::refused_beep_ms);
        ui::put_text(m.display, update->note);
        ui::press_any_key(m.display, false);
    }
    return update;
}

void reverse_bookings(OpenFiles& files, const SalesOrderHeader& header, ShopDay today) {
    // The header must carry the price last booked; an older price would leave the difference on
    // the salesperson.
    book_on_salesperson(files, header.salesperson_rec(), -header.price(), today);
}

ShopDay activity_day(Module& m) { return ui::text_to_shop_day(m.display, ui::today_text(m.display)); }

}  // namespace qk
