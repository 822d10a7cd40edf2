/*
 * Lists sales orders as blocks of lines, for numbers typed one by one or for a selection of the
 * whole file, then writes the ending. orders_by_so_report sets up one ReportRun and passes it to
 * list_whole_file or list_by_number, which call list_order for each order until it returns false.
 * list_order chooses the block printer by kind and adds its outcome to the run. The run's listed
 * count and stopped flag then decide between a message, a totals page and the notice of an aborted
 * print.
 */
#include "reports/orders_by_so_report.h"

#include <string>

#include "orders/order_number.h"
#include "orders/order_line_list.h"
#include "orders/sales_order_files.h"
#include "reports/order_lines_listing.h"
#include "reports/orders_by_number.h"
#include "reports/selected_headers.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

using ui::printf_text;

// What the report has done so far.
struct ReportRun {
    InquiryChoice choice;
    OpenLinesKind kind = OpenLinesKind::all;
    bool whole_file = false;
    int listed = 0;  // orders with a block of lines
    // Set by a block that was broken off or by the key wait between blocks; it keeps the totals
    // page from being written.
    bool stopped = false;
    // Both sums grow in the full listing alone; the open-line blocks return no money.
    double price_total = 0;
    double discount_total = 0;
};

const char* kind_title(OpenLinesKind kind) {
    switch (kind) {
    case OpenLinesKind::overdue: return overdue_by_order_title;
    case OpenLinesKind::backorders: return backorders_by_order_title;
    case OpenLinesKind::all: break;
    }
    // The plain listing leaves the switch by break, so this return also covers a value outside the
    // enum.
    return lines_by_order_title;
}

// One order's block; false when the report is to end.
bool list_order(OrderReader& reader, ReportRun& run, std::int16_t rec, const SalesOrderHeader& h) {
    ui::Display& d = reader.module().display;
    // Taken from the count of listed blocks, not the position in the file: if the first order
    // turns out to have no open lines, listed stays 0 and the next order is still the first block.
    const bool first = run.listed == 0;
    // A full listing always counts as written; an open-line block replaces this with its own
    // answer.
    bool written = true;
    if (run.kind == OpenLinesKind::all) {
        const OrderLinesResult lines = print_order_lines(
            reader, rec, h,
            {run.choice.printer, run.whole_file, first, lines_by_order_title, run.choice.with_prices, true});
        run.stopped = lines.stopped;
        run.price_total += lines.price_sum;
        run.discount_total += lines.discount;
    } else {
        const BlockResult block = print_open_order_lines(
            reader, rec, h, {run.choice.printer, run.whole_file, first, kind_title(run.kind), run.kind});
        run.stopped = block.stopped;
        written = block.written;
    }
    // Counted before the stop is tested, so a block broken off after some lines still makes the
    // report one that listed something.
    if (written) ++run.listed;
    if (run.stopped) return false;
    // The pause is for the whole file on the screen, where the next block would follow at once.
    // With typed numbers the next prompt does the waiting, and an order that listed nothing needs
    // no pause.
    if (written && run.whole_file && !run.choice.printer && ui::press_any_key(d, true)) {
        run.stopped = true;
        return false;
    }
    return true;
}

// The filters are applied while loading, so the loop sees just the chosen orders, sorted by
// number. For the plain listing both the overdue and the backorder flag stay false.
void list_whole_file(Module& m, ReportRun& run) {
    SoSelection selection;
    selection.filter = run.choice.filter;
    selection.overdue_only = run.kind == OpenLinesKind::overdue;
    selection.backorders_only = run.kind == OpenLinesKind::backorders;
    selection.with_lines_only = true;
    const SelectedOrders selected = load_selected_so_headers(m, selection);
    ui::title_line(m.display, false, m.display.report.title);
    OrderReader reader(m);
    for (const SelectedOrder& order : selected.orders)
        if (!list_order(reader, run, order.rec, order.header)) return;
}

// Orders typed one after the other; one without lines is passed over.
void list_by_number(Module& m, ReportRun& run) {
    // Room for a single header, which the prompt overwrites with each order typed; the reference
    // taken in the loop stays valid because the array is not resized.
    WorkingArray<SalesOrderHeader> current = allocate_so_headers(m, 1);
    ui::title_line(m.display, false, m.display.report.title);
    std::string number;
    for (;;) {
        SalesOrderHeader& header = current.items.front();
        const std::int16_t rec = prompt_so_number(m, NumberWanted::existing, "\n\n\r S/O number", number, header);
        // Record 0 stands for no order and ends the typing without marking the run as stopped, so
        // the totals page can still follow.
        if (rec == 0) return;
        if (header.first_line_link() == 0) continue;
        // Read afresh for every order: the clerk may wait long between two.
        OrderReader reader(m);
        if (!list_order(reader, run, rec, header)) return;
    }
}

// The sale price is worked out here from the two sums: 120.00 less a discount of 20.00 shows
// 100.00. The empty string printed at width 52 indents the figures, and the form feed puts the
// totals on their own sheet.
void write_total_page(ui::Display& d, const ReportRun& run) {
    const bool printer = run.choice.printer;
    if (printer) ui::out_text(d, true, "\f");
    ui::title_line(d, printer, so_total_page_title);
    if (!printer) ui::set_text_color(d, d.text_color(ui::main_text));
    ui::out_text(d, printer, printf_text("\n\n\r%52sTOTAL PRICE      %10.2f", "", run.price_total));
    ui::out_text(d, printer, printf_text("\n\r%52sTOTAL DISCOUNT   %10.2f", "", run.discount_total));
    ui::out_text(d, printer,
                 printf_text("\n\r%52sTOTAL SALE PRICE %10.2f\n\r", "", run.price_total - run.discount_total));
    if (!printer) ui::press_any_key(d, false);
}

}  // namespace

// Returns written as false when the list is empty, and list_order then leaves the order out of its
// count.
BlockResult print_open_order_lines(OrderReader& reader, std::int16_t rec, const SalesOrderHeader& header,
                                   const OpenLinesBlock& block) {
    ui::Display& d = reader.module().display;
    // The last column holds the line's balance for both kinds; its heading alone changes with the
    // kind.
    d.report.headings = std::string("\n\r Item number      Description            DueDate   QtyOrd   ") +
                        (block.kind == OpenLinesKind::overdue ? " QtyOdue            " : "QtyBkOrd            ");
    d.report.title = block.title;
    const std::string subtitle = order_block_heading(reader, header);
    BlockResult result;
    const OrderLineList list = build_line_list(reader, rec, header, true);
    // The block before ended on its last line: its separator starts a line
    // of its own.
    if (block.printer && !block.first && !list.items.empty()) ui::out_text(d, true, "\n\r");
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        // Asked before each line, with the line's index. A stop at index 0 returns written false,
        // one at index 3 returns it true with three lines out.
        if (ui::report_section_header(d, block.printer, block.with_box, static_cast<int>(i), block_screen_lines,
                                      block.first, subtitle)) {
            result.stopped = true;
            return result;
        }
        const OrderLineEntry& line = list.items[i];
        ui::out_text(d, block.printer,
                     printf_text("\n\r %-15s  %-20s  %s  %7.0f    %7.0f", line.item_no.c_str(),
                                 line.description.c_str(), line.due_date_text.c_str(),
                                 static_cast<double>(line.qty_ordered), static_cast<double>(line.balance())));
        result.written = true;
    }
    return result;
}

void orders_by_so_report(Module& m, const InquiryChoice& choice, OpenLinesKind kind) {
    ui::Display& d = m.display;
    d.report.title = lines_by_order_title;
    ui::title_line(d, false, d.report.title);
    ReportRun run;
    run.choice = choice;
    run.kind = kind;
    // The question is put for the plain listing alone, since the overdue and backorder reports
    // take the whole file without asking. Answer 1 is F.
    run.whole_file = kind != OpenLinesKind::all || ui::ask_choice(d, "By S/O number or File (N/f)", 'N', 'F') == 1;
    if (run.whole_file)
        list_whole_file(m, run);
    else
        list_by_number(m, run);

    // Esc typed ahead of the first line still ends the job with its notice.
    if (run.listed == 0 && !run.stopped) {
        // With typed numbers an empty run ends silently, as the user has simply typed none that
        // could be listed.
        if (run.whole_file) ui::show_message(d, true, kind_title(kind), "");
    } else {
        // After a stop the sums cover part of the orders, so no total is shown.
        if (kind == OpenLinesKind::all && choice.with_prices && !run.stopped) write_total_page(d, run);
        if (choice.printer) {
            if (run.stopped) ui::out_text(d, true, printing_aborted_text);
            ui::out_text(d, true, "\f");
        }
    }
    // Outside the branches above, so the job is ended even when nothing was listed.
    if (choice.printer) ui::end_print_job(d);
}

}  // namespace qk
