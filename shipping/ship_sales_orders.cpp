#include "shipping/ship_sales_orders.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "entry/entry_numbers.h"
#include "entry/form_engine.h"
#include "frame/item_file.h"
#include "frame/open_files.h"
#include "orders/order_chains.h"
#include "orders/order_number.h"
#include "orders/sales_order_files.h"
#include "shipping/invoices.h"
#include "shipping/shipment_commit.h"
#include "shipping/shipping_grid.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

constexpr int shipping_charges_width = 6;
constexpr int question_row = 17;

// The item number a grid row shows: the item's for an inventory line, the
// typed one of its non-inventory record otherwise.
std::string line_item_no(OpenFiles& files, const SalesOrderLine& line) {
    if (line.item_rec() != 0) return files.record<ItemRecord>(line.item_rec()).value_or(ItemRecord{}).item_no();
    return files.record<NonInventoryRecord>(line.nonstock_rec()).value_or(NonInventoryRecord{}).item_no();
}

// The grid of the order's lines until F1; the whole quantity typed on each
// row ("2.9" ships 2).
std::vector<std::int32_t> ask_line_quantities(Module& m, const SalesOrderHeader& header,
                                              const std::vector<OrderLine>& lines) {
    entry::GridRows grid = entry::allocate_grid(m, static_cast<int>(lines.size()), entry::shipping_entry_purpose);
    {
        OpenFiles files(m);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const SalesOrderLine& line = lines[i].line;
            grid.rows[i] =
                shipping_grid_row(line.line_no(), line_item_no(files, line), line.qty_ordered() - line.qty_shipped());
        }
    }
    for (;;) {
        entry::edit_grid(m.display, header.so_no(), grid.rows);
        if (std::optional<std::vector<std::int32_t>> shipped = grid_quantities(grid.rows)) return *shipped;
    }
}

// The shipping charges, added to the order's shipping and total: a text
// without a number is 0, and a number written with an exponent ("9E99")
// is refused with the short beep and asked again.
double ask_shipping_charges(Module& m) {
    ui::Display& d = m.display;
    for (;;) {
        std::string charges;
        ui::input_field(d, shipping_charges_prompt, charges, shipping_charges_width, true);
        if (const std::optional<double> value = entry::typed_decimal(charges, std::numeric_limits<double>::max()))
            return *value;
        ui::beep(d, 500, ui::refused_beep_ms);
    }
}

bool invoicing(const Module& m) { return m.switches.accounting_link && m.accounting.open_invoices() == 'Y'; }

// Every answer of one shipment, or nothing when the date is left empty.
// Today's shop day is taken where the salesperson's credit needs it (the
// order's first shipment) or, failing that, where the invoice does.
std::optional<ShipmentAnswers> ask_shipment(Module& m, const SalesOrderHeader& header) {
    ui::Display& d = m.display;
    ShipmentAnswers a;
    a.shipping_charges = ask_shipping_charges(m);
    a.shipped_day = ui::ask_date(d, date_shipped_prompt, true);
    if (a.shipped_day == 0) return std::nullopt;
    bool today_taken = false;
    if (header.status() == status_value(SalesOrderStatus::open)) {
        a.today = ui::today_shop_day(d);
        today_taken = true;
    }
    a.complete = ui::ask_choice(d, complete_or_by_line_question, 'C', 'L', 0, question_row) == 0;

    const std::vector<OrderLine> lines = order_lines(m, header);
    for (const OrderLine& l : lines) a.line_recs.push_back(l.rec);
    if (!a.complete) a.shipped = ask_line_quantities(m, header, lines);

    const bool ships_something =
        a.complete || std::any_of(a.shipped.begin(), a.shipped.end(), [](std::int32_t q) { return q != 0; });
    if (invoicing(m) && ships_something) {
        a.invoice_no = current_accounting_config(m).next_invoice_no();
        ui::show_message(d, true, invoice_box_title, invoice_opening_text(*a.invoice_no, header.terms_rec()));
        if (!today_taken) a.today = ui::today_shop_day(d);
    }
    return a;
}

}  // namespace

std::int16_t select_order_to_ship(Module& m, std::string_view prompt, SalesOrderHeader& header) {
    std::string number;
    for (;;) {
        const std::int16_t rec = prompt_so_number(m, NumberWanted::existing, prompt, number, header);
        if (rec == 0) return 0;
        if (header.first_line_link() == 0)
            ui::put_text(m.display, no_lines_text);
        else if (header.status() == status_value(SalesOrderStatus::shipped_complete))
            ui::put_text(m.display, shipped_complete_text);
        else
            return rec;
    }
}

void ship_sales_orders(Module& m) {
    // The operation's working records: the order's header and an item.
    WorkingArray<SalesOrderHeader> header_area = allocate_so_headers(m, 1);
    const WorkingItemRecord item(m);
    for (;;) {
        ui::title_line(m.display, false, ship_title);
        SalesOrderHeader& header = header_area.items.front();
        const std::int16_t rec = select_order_to_ship(m, so_number_prompt, header);
        if (rec == 0) return;
        if (const std::optional<ShipmentAnswers> answers = ask_shipment(m, header))
            make_shipment(m, rec, header, *answers);
    }
}

}  // namespace qk
