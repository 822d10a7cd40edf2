/*
 * Runs the dialogues that add, change and delete the lines of an open sales order. Each operation
 * opens its files once and loops over orders until choose_open_order gives 0. Adding and changing
 * leave the typing to an entry record, then update the order inside the same journal unit.
 * Deleting finds the line with prompt_line_number and passes it to remove_order_line, which reads
 * header and line again under the data lock because both may have changed during the prompts.
 */
#include <optional>
#include <string>

#include "entry/entry_numbers.h"
#include "entry/record_entry.h"
#include "frame/data_lock_section.h"
#include "frame/item_file.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/line_checks.h"
#include "orders/linked_records.h"
#include "orders/order_chains.h"
#include "orders/order_entry_screens.h"
#include "orders/order_number.h"
#include "orders/order_operations.h"
#include "orders/order_update.h"
#include "orders/quantities.h"
#include "orders/sales_order_files.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

constexpr const char* shipped_text = "\n\n\r Shipped Sales Orders cannot be changed.";

// The working records of the line operations: one header and item records
// 0 and 1.
struct LineWorkingAreas {
    explicit LineWorkingAreas(Module& m) : header(allocate_so_headers(m, 1)), primary(m), secondary(m) {}
    WorkingArray<SalesOrderHeader> header;
    WorkingItemRecord primary;
    WorkingItemRecord secondary;
};

// Asks for an open order whose lines may change: its record, 0 when the
// operation ends (no number, or a shipped order after the message).
std::int16_t choose_open_order(Module& m, std::string_view question, SalesOrderHeader& header) {
    std::string number;
    const std::int16_t rec = prompt_so_number(m, NumberWanted::existing, question, number, header);
    if (rec == 0) return 0;
    if (!header.is_shipped()) return rec;
    ui::put_text(m.display, shipped_text);
    ui::press_any_key(m.display, false);
    return 0;
}

// Takes line rec out of the order (both read afresh: the order must still
// be open and the line its own), its open quantity off its item's quantity
// on sales orders, and updates the order. The refusal when it did not.
std::string_view remove_order_line(OpenFiles& files, std::int16_t header_rec, std::int16_t rec, ShopDay today,
                                   std::string& note) {
    SalesOrderHeader header;
    read_so_header(files, header_rec, header);
    if (header.is_shipped()) return shipped_text;
    SalesOrderLine line;
    read_line(files, rec, line);
    // Freed line records are taken again for new lines, so the record chosen at the prompt may by
    // now belong to another order; so_rec tells them apart.
    if (header.is_free() || line.is_free() || line.so_rec() != header_rec) return not_a_line_text;
    // Held within int32: a damaged line may hold any number.
    const std::int32_t open = open_units(line.qty_ordered(), line.qty_shipped());
    if (line.item_rec() != 0 && open != 0 && line.qty_ordered() > 0) {
        ItemRecord item = read_linked_item(files, line.item_rec());
        // Widened to 64 bits before the sign is turned, since the lowest int32 has no positive
        // counterpart in int32. With 6 units open, -6 is added to the item's quantity.
        item.set_qty_on_sales_orders(add_units(item.qty_on_sales_orders(), -static_cast<std::int64_t>(open)));
        // The item must be on file before remove_line runs: when the line heads the item's chain,
        // remove_line reads the item again, moves its link and writes it back. Writing this copy
        // afterwards would bring the old link back.
        orders_detail::write_item(files, line.item_rec(), item);
    }
    ItemRecord item;
    remove_line(files, rec, line, header, item);
    // Runs after the line is off its chains, so the update works on the lines that remain. The
    // note goes out through the parameter because the caller shows it once the lock is released.
    const std::optional<OrderUpdate> update = update_order(files, header_rec, true, today);
    if (update) note = update->note;
    return {};
}

void tell(Module& m, std::string_view text) {
    ui::beep(m.display, 500, ui::refused_beep_ms);
    ui::put_text(m.display, text);
}

}  // namespace

std::int16_t prompt_line_number(OpenFiles& files, std::int16_t header_rec, SalesOrderLine& line) {
    Module& m = files.module();
    ui::Display& d = m.display;
    for (;;) {
        std::string text;
        if (ui::input_field(d, "\n\n\r Line number", text, 3, true) != 0) return 0;
        // A number written with an exponent, or beyond a line number's 16
        // bits, names no line.
        const std::optional<std::int32_t> number = entry::typed_whole(text, entry::int16_low, entry::int16_high);
        if (!number) {
            tell(m, not_a_line_text);
            continue;
        }
        // Read again for each number typed: taking out the first line moves the header's
        // first_line_link, and a header kept from an earlier prompt would lead to a freed record.
        SalesOrderHeader header;
        read_so_header(files, header_rec, header);
        for (const OrderLine& l : order_lines(files, header)) {
            if (l.line.so_rec() != header_rec) chain_damaged(m, SalesOrderLine::file_name, l.rec);
            if (l.line.line_no() != *number) continue;
            line = l.line;
            return l.rec;
        }
        tell(m, not_a_line_text);
    }
}

void add_order_lines(Module& m) {
    LineWorkingAreas areas(m);
    const ShopDay today = activity_day(m);
    OpenFiles files(m);
    for (;;) {
        ui::title_line(m.display, false, "ADD A S/O LINE");
        SalesOrderHeader header;
        const std::int16_t rec = choose_open_order(m, "\n\r S/O number", header);
        if (rec == 0) return;
        // The lines go in with the order's new totals, or not at all.
        const WriteJournal::Unit unit(m.journal);
        LineAddEntry lines(rec, header, [&files](Module&, LineAddEntry& e) { return check_line_add(files, e); });
        lines.use_files(files);
        if (entry::enter_record(m, lines) != 0) return;
        if (!update_order_locked(files, rec, true, today)) return;
    }
}

void change_order_lines(Module& m) {
    ui::Display& d = m.display;
    LineWorkingAreas areas(m);
    const ShopDay today = activity_day(m);
    OpenFiles files(m);
    ui::beep(d, 500, ui::refused_beep_ms);
    ui::title_line(d, false, "CHANGE A S/O LINE");
    ui::put_text(d, "\n\n\n\r WARNING: Inventory is not adjusted.\n\n\r Perform the maintenance as required. ");
    ui::press_any_key(d, false);
    for (;;) {
        ui::title_line(d, false, "CHANGE A S/O LINE");
        SalesOrderHeader header;
        const std::int16_t rec = choose_open_order(m, "\n\r S/O number", header);
        if (rec == 0) return;
        LineChangeEntry::Plugins plugins;
        plugins.choose_line = [rec, &files](Module&, LineChangeEntry& e) {
            return prompt_line_number(files, rec, e.line());
        };
        plugins.check_line = check_line_change;
        plugins.adjust_item = adjust_item_for_line_change;
        // Opened once the order is chosen, so the wait for an order number lies outside the unit;
        // the choice of the line runs inside it, through the plugin.
        const WriteJournal::Unit unit(m.journal);
        LineChangeEntry lines(header, plugins);
        lines.use_files(files);
        if (entry::enter_record(m, lines) != 0) return;
        if (!update_order_locked(files, rec, true, today)) return;
    }
}

void delete_order_lines(Module& m) {
    ui::Display& d = m.display;
    LineWorkingAreas areas(m);
    const ShopDay today = activity_day(m);
    OpenFiles files(m);
    ui::title_line(d, false, "DELETE S/O LINE");
    for (;;) {
        SalesOrderHeader header;
        const std::int16_t rec = choose_open_order(m, "\n\r SO number", header);
        if (rec == 0) return;
        for (;;) {
            SalesOrderLine line;
            const std::int16_t line_rec = prompt_line_number(files, rec, line);
            if (line_rec == 0) break;
            std::string note;
            // Declared outside the locked block so that the messages, and the wait for a key, come
            // after the lock is released.
            std::string_view refusal;
            {
                const auto section = lock_data(m);
                // Without the lock nothing is changed and the line number is asked again.
                if (!section) continue;
                // Declared after the section, so it is destroyed first: the unit ends while the
                // data is still locked.
                const WriteJournal::Unit unit(m.journal);
                refusal = remove_order_line(files, rec, line_rec, today, note);
            }
            if (!refusal.empty()) tell(m, refusal);
            if (!note.empty()) {
                tell(m, note);
                ui::press_any_key(d, false);
            }
        }
    }
}

}  // namespace qk
