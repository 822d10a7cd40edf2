#include "reports/sales_order_costs.h"

#include <string>

#include "orders/order_number.h"
#include "orders/sales_order_files.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// The running totals of the report, each rounded to cents after every
// order, so the TOTAL line is the sum of the figures as shown.
struct CostTotals {
    double material = 0;
    double labor = 0;
    double overhead = 0;

    void add(const SalesOrderHeader& h) {
        add_to(material, h.material_cost());
        add_to(labor, h.labor_cost());
        add_to(overhead, h.overhead_cost());
    }

private:
    static void add_to(double& total, double cost) {
        total += cost;
        ui::round_to_decimals(total, 2);
    }
};

// Shipped means status 20 or more.
bool shipped(const SalesOrderHeader& h) { return h.status() >= status_value(SalesOrderStatus::partially_shipped); }

void write_order(Module& m, bool to_printer, const SalesOrderHeader& h, CostTotals& totals) {
    const double material = h.material_cost();
    const double labor = h.labor_cost();
    const double overhead = h.overhead_cost();
    ui::out_text(m.display, to_printer,
                 ui::printf_text("\n\r %-10s      %2d  %8.2f %8.2f  %8.2f %8.2f", h.so_no().c_str(),
                                 static_cast<int>(h.status()), material, labor, overhead, material + labor + overhead));
    totals.add(h);
}

// A shipped order by number, left in header; false when the answer is
// empty. An order not yet shipped has no costs: the user is told and asked
// again.
bool ask_shipped_order(Module& m, SalesOrderHeader& header) {
    for (;;) {
        std::string number;
        if (prompt_so_number(m, NumberWanted::existing, "\n\n\r Sales Order number", number, header) == 0)
            return false;
        if (shipped(header)) return true;
        ui::put_text(m.display, no_costs_text);
    }
}

// Returns the stop result; shown counts the orders written.
int costs_of_file(Module& m, bool to_printer, CostTotals& totals, int& shown) {
    ui::Display& d = m.display;
    WorkingArray<SalesOrderHeader> headers = load_sorted_so_headers(m);
    std::erase_if(headers.items, [](const SalesOrderHeader& h) { return !shipped(h); });
    d.report.count = static_cast<std::int32_t>(headers.items.size());
    ui::title_line(d, false, d.report.title);
    for (const SalesOrderHeader& h : headers.items) {
        if (ui::report_line(d, to_printer, true, shown, costs_screen_items, costs_print_items, "", "") != 0) return 1;
        write_order(m, to_printer, h, totals);
        ++shown;
    }
    return 0;
}

int costs_by_number(Module& m, bool to_printer, CostTotals& totals, int& shown) {
    ui::Display& d = m.display;
    WorkingArray<SalesOrderHeader> current = allocate_so_headers(m, 1);
    SalesOrderHeader& header = current.items.front();
    d.report.count = 0;
    ui::title_line(d, false, d.report.title);
    while (ask_shipped_order(m, header)) {
        // On the screen every order stands alone on a fresh page.
        const int index = to_printer ? shown : 0;
        if (ui::report_line(d, to_printer, false, index, costs_screen_items, costs_print_items, "", "") != 0) return 1;
        write_order(m, to_printer, header, totals);
        ++shown;
    }
    return 0;
}

}  // namespace

void sales_order_costs(Module& m) {
    ui::Display& d = m.display;
    d.report.title = costs_title;
    d.report.headings = costs_headings;
    ui::title_line(d, false, d.report.title);
    const int output = ui::screen_or_printer(d);
    if (output == 2) return;
    const bool to_printer = output == 1;
    const bool whole_file = ui::ask_choice(d, "By S/O Number or File (N/f)", 'N', 'F') == 1;
    CostTotals totals;
    int shown = 0;
    const int stopped =
        whole_file ? costs_of_file(m, to_printer, totals, shown) : costs_by_number(m, to_printer, totals, shown);
    if (shown == 0 && stopped == 0) {
        ui::show_message(d, true, "", "");
        return;
    }
    ui::set_text_color(d, d.text_color(ui::main_text));
    ui::out_text(d, to_printer,
                 ui::printf_text("\n\n\r             TOTAL   %8.2f %8.2f  %8.2f %8.2f", totals.material, totals.labor,
                                 totals.overhead, totals.material + totals.labor + totals.overhead));
    ui::report_end(d, to_printer, d.report.count, stopped != 0, false);
}

}  // namespace qk
