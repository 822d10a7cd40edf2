/*
 * Reports order lines grouped by item, for one item at a time or for the whole item file.
 * ItemSource supplies the next item, build_item_line_list collects and filters its lines, and
 * list_item prints them as one block in the layout that fits the kind of report. ItemRun carries
 * the block count, the stop flag and the grand total from block to block. orders_by_item_report
 * drives this loop and afterwards decides on the grand total, the notice for an empty report and
 * the end of the print job.
 */
#include "reports/orders_by_item_report.h"

#include <optional>
#include <string>

#include "frame/item_file.h"
#include "frame/item_sort_index.h"
#include "orders/item_with_orders.h"
#include "reports/order_lines_listing.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

using ui::printf_text;

const char* kind_title(OpenLinesKind kind) {
    switch (kind) {
    case OpenLinesKind::overdue: return overdue_by_item_title;
    case OpenLinesKind::backorders: return backorders_by_item_title;
    case OpenLinesKind::all: break;
    }
    return open_by_item_title;
}

std::string item_heading(const ItemRecord& item) {
    return printf_text(" ITEM #:  %-15s  DESC: %-20s \n\r", item.item_no().c_str(), item.description().c_str());
}

// Whether the report lists a line of at least one unit on the order.
bool listed(const SalesOrderLine& line, const SalesOrderHeader& h, OpenLinesKind kind, ShopDay today) {
    switch (kind) {
    case OpenLinesKind::all: return true;
    case OpenLinesKind::overdue:
        // An order due today is not yet overdue: with today at 100, a due day of 100 is left out
        // and one of 99 goes on to the quantity test.
        if (today <= h.due_day()) return false;
        break;
    case OpenLinesKind::backorders:
        if (h.status() != status_value(SalesOrderStatus::partially_shipped)) return false;
        break;
    }
    // Reached for overdue and backorder reports only: a line whose shipped quantity equals the
    // ordered one has nothing open. The report of all lines has returned before this and keeps
    // fully shipped lines.
    return line.qty_ordered() != line.qty_shipped();
}

// The item of the next block; nothing at the end of the report.
class ItemSource {
public:
    ItemSource(Module& m, bool whole_file) : m_(m) {
        // The index is opened only for a run over the whole file; next() takes its absence to mean
        // that the clerk picks each item.
        if (whole_file) index_.emplace(m);
    }
    bool whole_file() const { return index_.has_value(); }

    // In a whole-file run this reads on through the index until an entry passes the checks, so one
    // call may skip many entries. When picking by item, the reader is not used and the selection
    // screen supplies the result.
    std::optional<Found<ItemRecord>> next(OrderReader& reader) {
        if (!index_) {
            ui::title_line(m_.display, false, open_by_item_title);
            return select_item_with_orders(m_);
        }
        while (const auto entry = index_->next()) {
            // An entry that points outside the item file or at another
            // item is left out: the suite rebuilds its index from time to
            // time, and a stale entry must not repeat or invent an item.
            const std::int16_t rec = entry->item_record();
            // Record 0 is no item and the count is itself out of range: with a count of 50,
            // records 1 to 49 are accepted. The test must come before the record is read.
            if (rec < 1 || rec >= reader.item_count()) continue;
            const ItemRecord& item = reader.item(rec);
            // An item without a chain of order lines is dropped here, before any time is spent on
            // collecting its lines.
            if (item.item_no() != entry->item_no() || item.first_so_line_link() == 0) continue;
            return Found<ItemRecord>{rec, item};
        }
        return std::nullopt;
    }

private:
    Module& m_;
    std::optional<ItemSortReader> index_;
};

// Blocks counts the items that had lines to show, not the items looked at. It tells the first
// block from later ones and, at the end, whether the report was empty.
struct ItemRun {
    int blocks = 0;
    bool stopped = false;
    double grand_total = 0;
};

// One item's block; false when the report is to end.
bool list_item(OrderReader& reader, const InquiryChoice& choice, OpenLinesKind kind, bool whole_file,
               const Found<ItemRecord>& item, ShopDay today, ItemRun& run) {
    ui::Display& d = reader.module().display;
    OrderLineList list = build_item_line_list(reader, item.rec, item.record, kind, today);
    // True lets the run go on with the next item. The block is not counted, so the next item that
    // has lines still becomes the first block.
    if (list.items.empty()) return true;
    // The lines arrive in chain order and are put in line number order for printing.
    sort_by_line_no(list);
    const ItemBlock block{choice.printer, whole_file, run.blocks == 0, kind_title(kind), choice.with_prices, kind};
    if (kind == OpenLinesKind::all) {
        const ItemBlockResult result = print_item_orders(d, item.record, list, block);
        run.stopped = result.stopped;
        // A stopped block adds only part of its sum, which does no harm because the grand total is
        // printed only when the run was not stopped.
        run.grand_total += result.price_total;
    } else {
        run.stopped = print_item_open_balances(d, item.record, list, block);
    }
    ++run.blocks;
    if (run.stopped) return false;
    // On the screen each block waits for a key, and a true answer ends the whole run, not just
    // this item. Paper runs on without waiting.
    if (!choice.printer && ui::press_any_key(d, true)) {
        run.stopped = true;
        return false;
    }
    return true;
}

void write_grand_total(ui::Display& d, bool printer, double total) {
    ui::set_text_color(d, d.text_color(ui::main_text));
    if (printer) ui::out_text(d, true, std::string(79, '-'));
    ui::out_text(d, printer, printf_text("\n\n\r%62sTOTAL %10.2f\n\r", "", total));
    if (!printer) ui::press_any_key(d, false);
}

}  // namespace

OrderLineList build_item_line_list(OrderReader& reader, std::int16_t item_rec, const ItemRecord& item,
                                   OpenLinesKind kind, ShopDay today) {
    const std::vector<OrderLine> lines = reader.item_lines(item_rec, item);
    // Allocated for all lines of the item, since the number that passes is not known until each
    // has been tested. Kept entries fill the list from the front.
    OrderLineList list = allocate_line_list<OrderLineEntry>(reader.module(), static_cast<std::int32_t>(lines.size()));
    std::size_t kept = 0;
    for (const OrderLine& l : lines) {
        const SalesOrderHeader& h = reader.header(l.line.so_rec());
        // A line under one unit is left out of every kind of report, so an ordered quantity of 0.5
        // is dropped even when all lines are wanted.
        if (l.line.qty_ordered() < 1.0f || !listed(l.line, h, kind, today)) continue;
        OrderLineEntry& entry = list.items[kept++];
        entry.line_no = l.line.line_no();
        entry.unit_price = l.line.unit_price();
        entry.qty_ordered = l.line.qty_ordered();
        entry.qty_shipped = l.line.qty_shipped();
        entry.discount_applies = l.line.discount_applies();
        entry.so_no = h.so_no();
        // The discount is stored with each line because the lines of one item come from different
        // orders, so no single order header can supply it at printing time.
        entry.order_discount_pct = h.discount_pct();
        entry.order_status = h.status();
        entry.due_date_text = reader.date_text(h.due_day());
        entry.last_ship_date_text = reader.date_text(l.line.shipped_day());
        entry.customer_name = reader.customer(h.customer_rec()).ship_to_name1();
    }
    // Cuts off the unfilled tail: with 5 lines read and 2 kept, the last 3 blank entries go.
    // Without this they would be printed as empty lines, and list_item could not recognise an item
    // with nothing to list.
    list.items.resize(kept);
    return list;
}

ItemBlockResult print_item_orders(ui::Display& d, const ItemRecord& item, const OrderLineList& list,
                                  const ItemBlock& block) {
    d.report.title = block.title;
    d.report.headings = std::string("\n\r L/N  S/O Number  Customer        QtyOrd QtyShip  DueDate ") +
                        (block.with_prices ? "  UnitPric   BalPric  " : " LstShpDt  Balance    ");
    const std::string subtitle = item_heading(item);
    ItemBlockResult result;
    float balance_total = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (ui::report_section_header(d, block.printer, block.with_box, static_cast<int>(i), block_screen_lines,
                                      block.first, subtitle)) {
            // A stop leaves without a total line, and price_total holds the lines printed until
            // then.
            result.stopped = true;
            return result;
        }
        const OrderLineEntry& line = list.items[i];
        const float balance = line.balance();
        balance_total += balance;
        const int no = line.line_no;
        const double ordered = line.qty_ordered;
        const double shipped = line.qty_shipped;
        std::string text;
        if (block.with_prices) {
            // The price is that of the balance, not of the quantity ordered, and is rounded before
            // it is added: three lines with a balance of 4 at 1.333 show 5.33 each and total
            // 15.99, where the unrounded sum would give 16.00.
            double balance_price = static_cast<double>(line.unit_price) * balance;
            ui::round_to_decimals(balance_price, 2);
            result.price_total += balance_price;
            // The discount is only marked with a Y; the balance price and the totals are not
            // reduced by it.
            const bool discounted = discount_reaches_line(line.order_discount_pct, line.discount_applies);
            text = printf_text("\n\r %3d  %-10s  %-15.15s %6.0f  %6.0f %8s  %9.3f %9.2f%s", no, line.so_no.c_str(),
                               line.customer_name.c_str(), ordered, shipped, line.due_date_text.c_str(),
                               static_cast<double>(line.unit_price), balance_price, discounted ? "Y" : "");
        } else {
            text = printf_text("\n\r %3d  %-10s  %-15.15s %6.0f  %6.0f %8s  %8s   %6.0f", no, line.so_no.c_str(),
                               line.customer_name.c_str(), ordered, shipped, line.due_date_text.c_str(),
                               line.last_ship_date_text.c_str(), static_cast<double>(balance));
        }
        ui::out_text(d, block.printer, text);
    }
    ui::out_text(d, block.printer,
                 block.with_prices ? printf_text("\n\n\r%63sTOTAL %9.2f\n\r", "", result.price_total)
                                   : printf_text("\n\n\r%61sTOTAL %9.0f\n\r", "", static_cast<double>(balance_total)));
    return result;
}

// Shows order status and balance but no prices, whatever the block's with_prices says, and
// therefore returns only whether it was stopped.
bool print_item_open_balances(ui::Display& d, const ItemRecord& item, const OrderLineList& list,
                              const ItemBlock& block) {
    d.report.title = block.title;
    d.report.headings = std::string("\n\r S/O number  Customer                   Status  DueDate   QtyOrd   ") +
                        (block.kind == OpenLinesKind::overdue ? " QtyOdue     " : "QtyBkOrd     ");
    const std::string subtitle = item_heading(item);
    float total = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (ui::report_section_header(d, block.printer, block.with_box, static_cast<int>(i), block_screen_lines,
                                      block.first, subtitle))
            return true;
        const OrderLineEntry& line = list.items[i];
        total += line.balance();
        ui::out_text(
            d, block.printer,
            printf_text("\n\r %-10s  %-25s    %2d    %8s %7.0f    %7.0f", line.so_no.c_str(),
                        line.customer_name.c_str(), static_cast<int>(line.order_status), line.due_date_text.c_str(),
                        static_cast<double>(line.qty_ordered), static_cast<double>(line.balance())));
    }
    ui::out_text(d, block.printer, printf_text("\n\r%59sTOTAL  %9.0f\n\r", "", static_cast<double>(total)));
    return false;
}

void orders_by_item_report(Module& m, const InquiryChoice& choice, OpenLinesKind kind) {
    // Non-inventory orders have no lines on items.
    if (choice.filter == SoTypeFilter::non_inventory) return;
    ui::Display& d = m.display;
    // The message for an empty report takes its title from here, as no block has set one in that
    // case.
    d.report.title = kind_title(kind);
    // The question is asked only for the report of all open lines; the overdue and backorder
    // reports go straight through the whole file. The second answer, F, is the one that counts as
    // 1.
    const bool whole_file = kind != OpenLinesKind::all || ui::ask_choice(d, "By Item or File (I/f)", 'I', 'F') == 1;
    // Only the overdue test looks at the day, so the other kinds pass zero.
    const ShopDay today = kind == OpenLinesKind::overdue ? ui::today_shop_day(d) : 0;
    ItemRun run;
    {
        ItemSource items(m, whole_file);
        std::optional<OrderReader> whole_file_reader;
        if (whole_file) whole_file_reader.emplace(m);
        for (;;) {
            // By item, every item is read afresh: the clerk may wait long
            // between two.
            std::optional<OrderReader> item_reader;
            // One reader serves the whole file, while a run by item makes a new one on each pass.
            // The optional is declared outside the expression so that the reader lives until the
            // pass ends.
            OrderReader& reader = whole_file ? *whole_file_reader : item_reader.emplace(m);
            const auto item = items.next(reader);
            if (!item || !list_item(reader, choice, kind, whole_file, *item, today, run)) break;
        }
    }
    // Left out after a stop, when the sum would cover only part of the items.
    if (kind == OpenLinesKind::all && choice.with_prices && !run.stopped && run.grand_total != 0)
        write_grand_total(d, choice.printer, run.grand_total);
    // Esc typed ahead of the first line still ends the job with its notice.
    if (run.blocks == 0 && !run.stopped) {
        // By item, an empty run means that no block was printed for a picked item, and it ends
        // without a message.
        if (whole_file) ui::show_message(d, true, d.report.title, "");
    } else if (choice.printer) {
        if (run.stopped) ui::out_text(d, true, printing_aborted_text);
        // Ejects the last page, after the abort notice if there is one. A report that printed
        // nothing does not get here and feeds no blank page.
        ui::out_text(d, true, "\f");
    }
    if (choice.printer) ui::end_print_job(d);
}

}  // namespace qk
