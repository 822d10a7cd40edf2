/*
 * Shows orders one by one as the clerk enters their numbers, on the screen or on paper.
 * show_sales_orders_by_number prompts into a single working header, checks it against the filter,
 * and passes it to write_order_rows and, if wanted, to show_lines. Amounts are either added to the
 * running totals or set to zero before the rows are written, which keeps prices out of the
 * display. A number prompt that returns zero ends the loop; a total page follows when the total is
 * not zero.
 */
#include "reports/orders_by_number.h"

#include <array>

#include "orders/order_number.h"
#include "orders/sales_order_files.h"
#include "reports/order_lines_listing.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

using ui::printf_text;

// The running totals of every order shown.
struct Totals {
    double price = 0;
    double discount = 0;
    double sales_tax = 0;
    double shipping = 0;
    double total = 0;

    void add(const SalesOrderHeader& h) {
        price += h.price();
        discount += h.discount();
        sales_tax += h.sales_tax();
        shipping += h.shipping();
        total += h.total();
    }
};

// A label in the input text colour and its value in the main text colour.
void labelled(ui::Display& d, bool printer, const std::string& label, const std::string& value) {
    // Colours are set only for the screen; on paper the same text goes out without them.
    if (!printer) ui::set_text_color(d, d.text_color(ui::input_text));
    ui::out_text(d, printer, label);
    if (!printer) ui::set_text_color(d, d.text_color(ui::main_text));
    ui::out_text(d, printer, value);
}

std::string amount(double value) { return printf_text("  %10.2f", value); }

void write_total_page(ui::Display& d, bool printer, const Totals& t) {
    ui::title_line(d, printer, so_total_page_title);
    if (!printer) ui::set_text_color(d, d.text_color(ui::main_text));
    ui::out_text(d, printer, printf_text("\n\n\r%52sTOTAL PRICE      %10.2f", "", t.price));
    ui::out_text(d, printer, printf_text("\n\r%52sTOTAL DISCOUNT(-)%10.2f", "", t.discount));
    // Worked out from the two sums, not kept as a sum of its own: a price of 250.00 and a discount
    // of 20.00 give 230.00.
    ui::out_text(d, printer, printf_text("\n\r%52sTOTAL SALE PRICE %10.2f", "", t.price - t.discount));
    ui::out_text(d, printer, printf_text("\n\r%52sTOTAL SALES TAX  %10.2f", "", t.sales_tax));
    ui::out_text(d, printer, printf_text("\n\r%52sTOTAL SHIP/HAND  %10.2f", "", t.shipping));
    ui::out_text(d, printer, printf_text("\n\r%52sTOTAL            %10.2f\n\r", "", t.total));
    if (!printer) ui::press_any_key(d, false);
}

// The order's own lines after its rows: on the screen a page of its own
// and a key, on paper ended by a new page.
void show_lines(OrderReader& reader, const InquiryChoice& choice, std::int16_t rec, const SalesOrderHeader& h,
                const std::string& title) {
    ui::Display& d = reader.module().display;
    const OrderLinesResult lines =
        print_order_lines(reader, rec, h, {choice.printer, false, false, title, choice.with_prices, false});
    // On paper the lines end their page. On the screen a key is awaited unless the clerk has
    // already stopped the lines. A stop ends only this order's lines, and the caller goes on to
    // the next number.
    if (choice.printer)
        ui::out_text(d, true, "\f");
    else if (!lines.stopped)
        ui::press_any_key(d, false);
}

}  // namespace

void write_order_rows(OrderReader& reader, bool printer, const SalesOrderHeader& h) {
    ui::Display& d = reader.module().display;
    const CustomerRecord& c = reader.customer(h.customer_rec());
    const TermsRecord& terms = reader.terms(h.terms_rec());
    // The tax record is found through the customer, not through the order, so the customer has to
    // be looked up first.
    const SalesTaxRecord& tax = reader.sales_tax(c.tax_rec());
    const SalespersonRecord& sp = reader.salesperson(h.salesperson_rec());
    const MarketingAccountRecord& account = reader.account(h.account_rec());

    struct MoneyRow {
        const char* label;
        std::string value;
        const char* right_label;
        double amount;
    };
    // Each left-hand value is padded to 38 columns so that the amounts line up on the right: 2 +
    // 10 + 1 + 25 for the order number, 2 + 4 + 2 + 25 + 1 + 4 for the customer. The padding does
    // not cut, so a longer value pushes its amount to the right.
    const std::array<MoneyRow, 6> money{{
        {"\n\r S/O Number   ", printf_text("  %-10s %25s", h.so_no().c_str(), ""), " Price        ", h.price()},
        {"\n\r Customer     ",
         printf_text("  %4d  %-25s %4s", static_cast<int>(c.customer_no()), c.bill_to_name1().c_str(), ""),
         " Discount (-) ", h.discount()},
        {"\n\r Acct. No     ",
         printf_text("  %4d  %-25s %4s", static_cast<int>(account.account_no()), account.description().c_str(), ""),
         " Sale Price   ", h.price() - h.discount()},
        {"\n\r Sales Person ",
         printf_text("  %4d  %-15s %14s", static_cast<int>(sp.salesperson_no()), sp.last_name().c_str(), ""),
         " Tax          ", h.sales_tax()},
        {"\n\r Ship Via     ", printf_text("  %-18s %17s", h.ship_via().c_str(), ""), " Ship/Hand    ", h.shipping()},
        {"\n\r FOB          ", printf_text("  %-15s %20s", h.fob().c_str(), ""), " Total        ", h.total()},
    }};
    for (const MoneyRow& row : money) {
        labelled(d, printer, row.label, row.value);
        labelled(d, printer, row.right_label, amount(row.amount));
    }
    // The array size must equal the number of rows; with a row missing, the last label would be a
    // null pointer, from which labelled cannot make a string.
    const std::array<std::pair<const char*, std::string>, 14> rows{{
        {"\n\r Terms        ",
         printf_text("  (%1s) %4.1f%% %2d NET %2d", terms.terms_code().c_str(),
                     static_cast<double>(terms.discount_pct()), static_cast<int>(terms.discount_days()),
                     static_cast<int>(terms.net_days()))},
        {"\n\r Cust. P/O    ", printf_text("  %s", h.customer_po_no().c_str())},
        {"\n\r Entered by   ", printf_text("  %s", h.entered_by().c_str())},
        {"\n\r Our Number   ", printf_text("  %s", h.our_order_no().c_str())},
        {"\n\r Due Date     ", printf_text("  %s", reader.date_text(h.due_day()).c_str())},
        {"\n\r Booked Date  ", printf_text("  %s", reader.date_text(h.booked_day()).c_str())},
        {"\n\r Discount     ", printf_text("  %2.1f%%", static_cast<double>(h.discount_pct()))},
        {"\n\r Tax          ",
         printf_text("  (%1s)  %2.1f%%", tax.tax_code().c_str(), static_cast<double>(tax.tax_rate()))},
        {"\n\r Tax Exempt   ", printf_text("  %s", c.tax_exempt().c_str())},
        {"\n\r Remarks      ", printf_text("  %s", h.remarks().c_str())},
        {"\n\r Revision     ", printf_text("  %2d", static_cast<int>(h.revision()))},
        {"\n\r Status       ", printf_text("  %2d", static_cast<int>(h.status()))},
        {"\n\r Inventory SO ", printf_text("  %2c", h.inventory_so())},
        {"\n\r Printed      ", printf_text("  %2c", h.printed())},
    }};
    for (const auto& [label, value] : rows) labelled(d, printer, label, value);
}

void show_sales_orders_by_number(Module& m, const InquiryChoice& choice, bool with_lines) {
    ui::Display& d = m.display;
    const std::string title =
        std::string(filter_orders_text(choice.filter)) + (choice.with_prices ? " - WITH PRICES" : " - NO PRICES");
    ui::title_line(d, false, title);
    Totals totals;
    int shown = 0;
    {
        // One header record is reused for each number entered, so whatever is changed in it below
        // lasts only for the order in hand.
        WorkingArray<SalesOrderHeader> current = allocate_so_headers(m, 1);
        std::string number;
        for (;;) {
            // When printing, the screen is not cleared between numbers.
            if (!choice.printer) ui::title_line(d, false, title);
            ui::set_text_color(d, d.text_color(ui::input_text));
            SalesOrderHeader& h = current.items.front();
            const std::int16_t rec = prompt_so_number(m, NumberWanted::existing, "\n\r S/O number", number, h);
            if (rec == 0) break;
            // An order the filter excludes goes back to the prompt before anything is printed,
            // added or counted.
            if (filter_excludes(choice.filter, h)) continue;
            if (choice.printer) {
                // A listing with lines titles each order anew; without lines the orders follow one
                // another under a single title.
                if (shown == 0 || with_lines) ui::title_line(d, true, title);
                ui::out_text(d, true, "\r\n");
            } else {
                ui::title_line(d, false, title);
            }
            // Read afresh for every order: the clerk may wait long between two.
            OrderReader reader(m);
            if (choice.with_prices) {
                totals.add(h);
            } else {
                // The zeros make write_order_rows show 0.00 for each amount, the sale price
                // included. Nothing is added to the totals either, so no total page appears at the
                // end.
                h.set_price(0);
                h.set_discount(0);
                h.set_sales_tax(0);
                h.set_shipping(0);
                h.set_total(0);
            }
            write_order_rows(reader, choice.printer, h);
            if (choice.printer)
                ui::out_text(d, true, "\n\r");
            else
                ui::press_any_key(d, false);
            // A link of zero means the order has no lines; on paper it then gets the dashed rule
            // that also parts orders listed without lines.
            if (with_lines && h.first_line_link() != 0)
                show_lines(reader, choice, rec, h, title);
            else if (choice.printer)
                ui::out_text(d, true, std::string(79, '-'));
            ++shown;
        }
    }
    // No separate test for prices is needed, because without them the total stays zero. Orders
    // whose totals add up to exactly zero get no total page either.
    const bool total_page = totals.total != 0;
    if (total_page) {
        // Puts the total page on a sheet of its own when the orders ran on without page ends;
        // show_lines ends its own pages.
        if (choice.printer && !with_lines) ui::out_text(d, true, "\f");
        write_total_page(d, choice.printer, totals);
    }
    // Ejects the sheet still in the printer: the total page, or the last orders listed without
    // lines. Three orders with lines and no total page need no further feed here.
    if (choice.printer && shown > 0 && (total_page || !with_lines)) ui::out_text(d, true, "\f");
    // The print job is closed even if no order was shown.
    if (choice.printer) ui::end_print_job(d);
}

}  // namespace qk
