/*
 * Lists the orders kept by the chosen filter, a fixed number to a page, and adds up their amounts
 * on the way. list_sales_orders sets the title and headings first, loads the selection, then lets
 * report_line handle paging and stopping before order_text formats each order. The totals grow
 * only after an order has been put out, so they match what was listed. With prices, a total page
 * of its own follows the listing.
 */
#include "reports/order_listing.h"

#include <string>

#include "orders/order_reader.h"
#include "reports/orders_by_number.h"
#include "reports/selected_headers.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

using ui::printf_text;

struct Totals {
    double price = 0;
    double discount = 0;
    double sales_tax = 0;
    double shipping = 0;
    double total = 0;
};

// Orders to a screen page and to a printed page.
int screen_orders(bool with_prices) { return with_prices ? 4 : 6; }
// An order advances the paper three lines without prices and four with them, counting the blank
// line between orders, so 16 x 3 and 12 x 4 both fill 48 lines. A change to the rows in order_text
// needs new counts here and for the screen.
int printed_orders(bool with_prices) { return with_prices ? 12 : 16; }

// The text starts and ends with a line break, which leaves the blank line between two orders.
// Names, terms and account come through the record numbers held in the header.
std::string order_text(OrderReader& reader, const SalesOrderHeader& h, bool with_prices) {
    const CustomerRecord& c = reader.customer(h.customer_rec());
    const TermsRecord& terms = reader.terms(h.terms_rec());
    const MarketingAccountRecord& account = reader.account(h.account_rec());
    const SalespersonRecord& sp = reader.salesperson(h.salesperson_rec());
    std::string text = printf_text("\n\r %-10s %-25s  %3d", h.so_no().c_str(), c.bill_to_name1().c_str(),
                                   static_cast<int>(account.account_no()));
    text += printf_text("    %-10s   %8s   %8s\n\r", h.entered_by().c_str(), reader.date_text(h.booked_day()).c_str(),
                        reader.date_text(h.due_day()).c_str());
    text += printf_text("            %-15s  %4.1f%% %2d NET %2d  %-15s %4.1f %2d   %2d   %1c\n\r",
                        h.customer_po_no().c_str(), static_cast<double>(terms.discount_pct()),
                        static_cast<int>(terms.discount_days()), static_cast<int>(terms.net_days()),
                        sp.last_name().c_str(), static_cast<double>(h.discount_pct()), static_cast<int>(h.revision()),
                        static_cast<int>(h.status()), h.printed());
    if (with_prices)
        text += printf_text("%19s %10.2f  %10.2f  %10.2f  %10.2f  %10.2f\n\r", "", h.price(), h.discount(),
                            h.sales_tax(), h.shipping(), h.total());
    return text;
}

void write_total_page(Module& m, bool printer, const Totals& t) {
    ui::Display& d = m.display;
    ui::title_line(d, printer, so_total_page_title);
    ui::out_text(d, printer, std::string("\n\r") + order_listing_price_headings);
    if (!printer) ui::set_text_color(d, d.text_color(ui::main_text));
    ui::out_text(d, printer,
                 printf_text("\n\r%12s TOTAL  %10.2f  %10.2f  %10.2f  %10.2f  %10.2f", "", t.price, t.discount,
                             t.sales_tax, t.shipping, t.total));
}

}  // namespace

void list_sales_orders(Module& m, const InquiryChoice& choice) {
    ui::Display& d = m.display;
    const std::string title =
        std::string(filter_orders_text(choice.filter)) + (choice.with_prices ? " WITH PRICES" : " - NO PRICES");
    d.report.title = title;
    d.report.headings = order_listing_headings;
    if (choice.with_prices) d.report.headings += order_listing_price_headings;
    Totals totals;
    int listed = 0;
    bool stopped = false;
    {
        const SelectedOrders selected = load_selected_so_headers(m, {false, choice.filter, false, false, false});
        // The count is that of the whole selection, also when the listing is stopped early; listed
        // counts the orders actually put out.
        d.report.count = static_cast<std::int16_t>(selected.orders.size());
        OrderReader reader(m);
        for (const SelectedOrder& order : selected.orders) {
            // Asked before the order is written, with the number already listed, so a stop leaves
            // the current order out of both the listing and the totals.
            if (ui::report_line(d, choice.printer, true, listed, screen_orders(choice.with_prices),
                                printed_orders(choice.with_prices), "", "")) {
                stopped = true;
                break;
            }
            const SalesOrderHeader& h = order.header;
            ui::out_text(d, choice.printer, order_text(reader, h, choice.with_prices));
            totals.price += h.price();
            totals.discount += h.discount();
            totals.sales_tax += h.sales_tax();
            totals.shipping += h.shipping();
            totals.total += h.total();
            ++listed;
        }
    }
    // With nothing selected the loop never ran, so only a message is shown and both the closing of
    // the report and the total page are skipped.
    if (d.report.count == 0) {
        ui::show_message(d, true, title, "");
        return;
    }
    ui::report_end(d, choice.printer, d.report.count, stopped, false);
    if (!choice.with_prices) return;
    // A stopped listing comes here too; its total page then covers the orders listed up to the
    // stop.
    write_total_page(m, choice.printer, totals);
    d.report.page_number = 0;
    ui::report_end(d, choice.printer, d.report.count, stopped, false);
}

}  // namespace qk
