/*
 * Runs the sales order inquiry as a loop around one InquiryChoice. The order kind and the price
 * setting are fixed before the loop; each round then asks for a report and its output, and
 * run_entry starts the report with the choice so far. The loop ends on the menu's first entry or
 * when no output is chosen.
 */
#include "reports/so_inquiry_menu.h"

#include <string>
#include <vector>

#include "reports/order_listing.h"
#include "reports/orders_by_item_report.h"
#include "reports/orders_by_number.h"
#include "reports/orders_by_so_report.h"
#include "reports/so_type_filter.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

const char* inquiry_title(SoTypeFilter filter) {
    switch (filter) {
    case SoTypeFilter::inventory: return "INVENTORY SALES ORDER INQUIRY";
    case SoTypeFilter::non_inventory: return "NONINV. SALES ORDER INQUIRY";
    case SoTypeFilter::all: break;
    }
    return "INV & NONINV SALES ORDER INQUIRY";
}

SoTypeFilter ask_order_kind(Module& m) {
    ui::title_line(m.display, false, "SALES ORDER INQUIRY");
    const int chosen =
        ui::choice_list(m.display, "", {" S/O TYPE ", "All", "Inventory     S/O's", "Non Inventory S/O's", "~"});
    // The answer is cast straight to the enum, so the entries must keep the order of its values:
    // the third, Non Inventory, is 3.
    return static_cast<SoTypeFilter>(chosen);
}

// The position in this list is what run_entry switches on. The first string is the heading and the
// return to the main menu is entry 1, so a report's entry is its printed digit plus one: "4 S/O
// Listing w/items" is case 5. Moving a line here means changing the cases too.
const std::vector<std::string> inquiry_entries{
    " S/O INQUIRY ",
    "Main S/O Menu",
    "1 S/O by S/O# wo/items",
    "2 S/O by S/O# w/items",
    "3 S/O Listing wo/items",
    "4 S/O Listing w/items",
    "5 Open S/O's by Item No.(Inv only)",
    "6 Overdue S/O's by S/O",
    "7 Overdue S/O's by Item# (Inv only)",
    "8 Backorders by S/O",
    "9 Backorders by Item # (Inv only)",
    "~",
};

// The report of entry 2 to 10 of the list.
void run_entry(Module& m, int entry, const InquiryChoice& choice) {
    switch (entry) {
    case 2: show_sales_orders_by_number(m, choice, false); break;
    case 3: show_sales_orders_by_number(m, choice, true); break;
    case 4: list_sales_orders(m, choice); break;
    case 5: orders_by_so_report(m, choice, OpenLinesKind::all); break;
    case 6: orders_by_item_report(m, choice, OpenLinesKind::all); break;
    case 7: orders_by_so_report(m, choice, OpenLinesKind::overdue); break;
    case 8: orders_by_item_report(m, choice, OpenLinesKind::overdue); break;
    case 9: orders_by_so_report(m, choice, OpenLinesKind::backorders); break;
    case 10: orders_by_item_report(m, choice, OpenLinesKind::backorders); break;
    default: break;
    }
}

}  // namespace

void so_inquiry_menu(Module& m, bool with_prices) {
    InquiryChoice choice;
    choice.with_prices = with_prices;
    choice.filter = ask_order_kind(m);
    for (;;) {
        ui::title_line(m.display, false, inquiry_title(choice.filter));
        const int entry = ui::choice_list(m.display, "", inquiry_entries);
        // Covers the main menu entry and anything below it.
        if (entry <= 1) return;
        const int output = ui::screen_or_printer(m.display);
        // Result 2 leaves the whole inquiry, not just the chosen report.
        if (output == 2) return;
        // Set anew each round, so one report can go to the printer and the next to the screen.
        choice.printer = output == 1;
        run_entry(m, entry, choice);
        // A report that printed nothing (nothing selected, Esc at its
        // first question) still ends the job of the printer's set-up codes.
        if (choice.printer) ui::end_print_job(m.display);
    }
}

}  // namespace qk
