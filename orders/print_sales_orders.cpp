#include "orders/print_sales_orders.h"

#include <optional>
#include <string>

#include "frame/data_lock_section.h"
#include "frame/record_access.h"
#include "orders/order_line_list.h"
#include "orders/order_number.h"
#include "orders/receiving_location.h"
#include "orders/sales_order_document.h"
#include "orders/sales_order_files.h"
#include "ui/dates.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// An error beep and the message in a box, until a key.
void tell(Module& m, const std::string& text) {
    ui::beep(m.display, 500, ui::error_beep_ms);
    ui::show_message(m.display, true, "", text);
}

// The error beep and the message of a print job that ended failed, in a
// box until a key. The printer's own word on why heads the box when it
// fits on its frame.
void tell_printer_failed(Module& m, const std::string& text) {
    ui::Display& d = m.display;
    const std::string& why = d.printer().last_failure();
    ui::beep(d, 500, ui::error_beep_ms);
    ui::message_box(d, text, d.text_color(ui::input_text), why.size() + 2 <= text.size() ? why : "", 0, 0);
    ui::press_any_key(d, false);
}

enum class Mark { marked, gone, busy, write_failed };

// Sets `printed` to 'Y' in header record rec, read afresh under the data
// lock (the busy message is shown when it cannot be had), and leaves the
// header as now on file; it is gone when no longer the order chosen
// (so_no). The lock goes back before the caller tells the user anything.
Mark mark_printed(Module& m, std::int16_t rec, const std::string& so_no, SalesOrderHeader& header) {
    auto section = lock_data(m);
    if (!section) return Mark::busy;
    RecordFile<SalesOrderHeader> file = open_update<SalesOrderHeader>(m);
    const std::optional<SalesOrderHeader> on_file = rec < 1 ? std::nullopt : file.read(rec);
    if (!on_file || on_file->is_free() || on_file->so_no() != so_no) return Mark::gone;
    header = *on_file;
    header.set_printed('Y');
    return file.write(rec, header) ? Mark::marked : Mark::write_failed;
}

// What a run of the operation has done.
struct RunOutcome {
    bool sent = false;  // some document went to the printer
};

// Notes one order's result; false when the run is to end.
bool go_on(RunOutcome& run, PrintResult result) {
    run.sent = run.sent || result == PrintResult::printed || result == PrintResult::printer_failed;
    // A failure was shown, which ends the run.
    return result != PrintResult::not_marked && result != PrintResult::printer_failed;
}

// Every order new or changed since it was last printed, of the kind the
// entry prints, in order-number order.
RunOutcome print_changed_orders(Module& m, bool shipped, const ReceivingLocationRecord* location) {
    RunOutcome run;
    const WorkingArray<SalesOrderHeader> headers = load_sorted_so_headers(m);
    OrderReader reader(m);
    for (const SalesOrderHeader& h : headers.items) {
        if (h.printed() == 'Y') continue;
        const bool wrong_kind = shipped ? h.status() < status_value(SalesOrderStatus::partially_shipped)
                                        : h.status() > status_value(SalesOrderStatus::open);
        if (wrong_kind) continue;
        if (!go_on(run, print_sales_order(reader, h.self_rec(), h.so_no(), location))) break;
    }
    return run;
}

// Orders typed one after the other. Any open order prints as a non-shipped
// one, whatever its status; a shipped one must have been shipped.
RunOutcome print_orders_by_number(Module& m, bool shipped, const ReceivingLocationRecord* location) {
    ui::Display& d = m.display;
    RunOutcome run;
    std::string number;
    for (;;) {
        ui::set_text_color(d, d.text_color(ui::input_text));
        SalesOrderHeader header;
        const std::int16_t rec = prompt_so_number(m, NumberWanted::existing, "\n\r S/O number", number, header);
        if (rec == 0) return run;
        if (shipped && header.status() < status_value(SalesOrderStatus::partially_shipped)) {
            ui::put_text(d, not_shipped_text);
            continue;
        }
        // Read afresh for every order: the clerk may wait long between two.
        OrderReader reader(m);
        if (!go_on(run, print_sales_order(reader, rec, header.so_no(), location))) return run;
    }
}

}  // namespace

PrintResult print_sales_order(OrderReader& reader, std::int16_t rec, const std::string& so_no,
                              const ReceivingLocationRecord* location) {
    Module& m = reader.module();
    ui::Display& d = m.display;
    SalesOrderHeader header;
    switch (mark_printed(m, rec, so_no, header)) {
    case Mark::marked: break;
    case Mark::gone: return PrintResult::gone;
    case Mark::busy: return PrintResult::not_marked;
    case Mark::write_failed:
        tell(m, std::string("CAN'T WRITE ") + SalesOrderHeader::file_name + " - RECORD NOT SAVED");
        return PrintResult::not_marked;
    }

    const CustomerRecord customer = reader.customer(header.customer_rec());
    const SalesTaxRecord tax = reader.sales_tax(customer.tax_rec());
    // The customer's terms, not the order's.
    const TermsRecord terms = reader.terms(customer.terms_rec());
    const SalespersonRecord salesperson = reader.salesperson(header.salesperson_rec());
    const MarketingAccountRecord account = reader.account(header.account_rec());
    const OrderLineList lines = build_line_list(reader, rec, header, false);
    const SalesOrderDocument doc{header,
                                 lines.items,
                                 customer,
                                 tax,
                                 terms,
                                 salesperson,
                                 account,
                                 location,
                                 ui::today_text(d),
                                 reader.date_text(header.due_day()),
                                 reader.date_text(header.booked_day())};
    d.printer().write(sales_order_document(doc));
    if (d.printer().flush()) return PrintResult::printed;
    d.printer().end_job();
    tell_printer_failed(m, "PRINTER FAILED - S/O " + header.so_no() + " IS MARKED PRINTED, PRINT IT AGAIN");
    return PrintResult::printer_failed;
}

void print_sales_orders(Module& m, bool shipped) {
    ui::Display& d = m.display;
    const char* title = shipped ? print_shipped_orders_title : print_orders_title;
    ui::title_line(d, false, title);
    std::optional<ReceivingLocationRecord> location;
    if (m.config.preprinted_so_form() != 'Y') {
        const auto billing = find_receiving_location(m, 1);
        if (!billing) {
            ui::set_text_color(d, d.text_color(ui::main_text));
            ui::put_text(d, no_billing_location_text);
            ui::press_any_key(d, false);
            return;
        }
        location = billing->record;
    }
    if (ui::printer_ready(d) == 2) return;
    ui::title_line(d, false, title);
    const bool changed = ui::ask_choice(d, "By S/O Number or Changed/new S/O's (N/c)", 'N', 'C') == 1;
    ui::title_line(d, false, title);
    const ReceivingLocationRecord* heading = location ? &*location : nullptr;
    const RunOutcome run =
        changed ? print_changed_orders(m, shipped, heading) : print_orders_by_number(m, shipped, heading);
    if (!run.sent) {
        // Only the printer's set-up codes went out.
        ui::end_print_job(d);
        return;
    }
    // A print command may fail only when it is closed, after a run that
    // ended on another failure too: the orders sent before it are marked.
    if (!d.printer().end_job())
        tell_printer_failed(m, "PRINTER FAILED - THE ORDERS MAY NOT HAVE PRINTED, PRINT THEM AGAIN BY NUMBER");
}

}  // namespace qk
