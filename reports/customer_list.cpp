#include "reports/customer_list.h"

#include <string>

#include "masters/master_access.h"
#include "masters/master_entry.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Writes one customer with the codes of its terms and sales tax records
// (record 0, no code, reads as an empty record).
void write_customer(Module& m, bool to_printer, const CustomerRecord& customer) {
    TermsRecord terms;
    SalesTaxRecord tax;
    read_master_record(m, customer.terms_rec(), terms);
    read_master_record(m, customer.tax_rec(), tax);
    ui::out_text(m.display, to_printer, customer_list_block(customer, terms.terms_code(), tax.tax_code()));
}

// Esc typed ahead of a print job stops it before its first customer; the
// job still ends with the page line and the abort notice.
void finish(Module& m, bool to_printer, int listed, int stopped) {
    if (listed == 0 && stopped == 0) return;
    ui::report_end(m.display, to_printer, m.display.report.count, stopped != 0, false);
}

void list_whole_file(Module& m, bool to_printer) {
    ui::Display& d = m.display;
    int listed = 0;
    int stopped = 0;
    {
        const MasterTable<CustomerRecord> table = load_master_table<CustomerRecord>(m);
        d.report.count = table.count();
        ui::title_line(d, false, d.report.title);
        for (const CustomerRecord& customer : table) {
            stopped = ui::report_line(d, to_printer, true, listed, customer_list_screen_items,
                                      customer_list_print_items, "", "");
            if (stopped != 0) break;
            write_customer(m, to_printer, customer);
            ++listed;
        }
    }
    if (listed > 0 || stopped != 0)
        finish(m, to_printer, listed, stopped);
    else
        ui::show_message(d, true, "", "");
}

void list_by_number(Module& m, bool to_printer) {
    ui::Display& d = m.display;
    d.report.title = partial_customer_list_title;
    d.report.count = 0;
    int listed = 0;
    int stopped = 0;
    {
        CustomerArea area = allocate_customer_records(m, 1);
        ui::title_line(d, false, d.report.title);
        for (;;) {
            ui::set_text_color(d, d.text_color(ui::input_text));
            const MasterEntry<CustomerRecord> e = enter_customer_number(m);
            if (e.rec == 0) break;
            area.current() = e.record;
            ui::title_line(d, false, d.report.title);
            // On the screen every customer stands alone on a fresh page.
            const int index = to_printer ? listed : 0;
            stopped = ui::report_line(d, to_printer, false, index, customer_list_screen_items,
                                      customer_list_print_items, "", "");
            if (stopped != 0) break;
            write_customer(m, to_printer, area.current());
            ++listed;
        }
    }
    finish(m, to_printer, listed, stopped);
}

}  // namespace

std::string customer_list_block(const CustomerRecord& c, const std::string& terms_code,
                                const std::string& tax_code) {
    std::string block = ui::printf_text("\n\r %-32s %-25s    %5d  %5d", c.bill_to_name1().c_str(),
                                        c.ship_to_name1().c_str(), static_cast<int>(c.customer_no()),
                                        static_cast<int>(c.salesperson_no()));
    const std::string bill_name2 = c.bill_to_name2();
    const std::string ship_name2 = c.ship_to_name2();
    if (!bill_name2.empty() || !ship_name2.empty())
        block += ui::printf_text("\n\r %-32s %s", bill_name2.c_str(), ship_name2.c_str());
    block += ui::printf_text("\n\r %-32s %-25s        %s    %3s", c.bill_to_street().c_str(),
                             c.ship_to_street().c_str(), terms_code.c_str(), tax_code.c_str());
    // The ship-to city starts under the other ship-to fields whenever the
    // bill-to city and ZIP together hold at most 30 characters.
    const std::string city = c.bill_to_city_st();
    const std::string zip = c.bill_to_zip();
    const int pad = 30 - static_cast<int>(city.size()) - static_cast<int>(zip.size());
    block += ui::printf_text("\n\r %s %s %*s %s %s", city.c_str(), zip.c_str(), pad, "",
                             c.ship_to_city_st().c_str(), c.ship_to_zip().c_str());
    block += ui::printf_text("\n\r %-32s %-25s\n\r", c.bill_to_phone().c_str(), c.ship_to_phone().c_str());
    return block;
}

void list_customers(Module& m) {
    ui::Display& d = m.display;
    d.report.title = customer_list_title;
    d.report.headings = customer_list_headings;
    ui::title_line(d, false, d.report.title);
    const int output = ui::screen_or_printer(d);
    if (output == 2) return;
    const bool to_printer = output == 1;
    d.report.page_number = 0;
    const bool whole_file = ui::ask_choice(d, "Customer Number or File (N/f)", 'N', 'F') == 1;
    if (whole_file)
        list_whole_file(m, to_printer);
    else
        list_by_number(m, to_printer);
}

}  // namespace qk
