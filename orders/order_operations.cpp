/*
 * Runs the opening, changing and force closing of sales orders and ties the menu entries to their
 * functions. Opening repeats open_one_order, which takes an order through number, header, lines, a
 * locked update and the credit check, and ends the operation when a step before the credit check
 * is left or fails. Changing hands the choice of order and the final update to the header form as
 * plug-ins. Force closing repeats its own question and takes an unshipped order out under the data
 * lock.
 */
#include "orders/order_operations.h"

#include <optional>
#include <string>

#include "entry/record_entry.h"
#include "frame/data_lock_section.h"
#include "frame/item_file.h"
#include "masters/master_access.h"
#include "orders/credit_check.h"
#include "orders/line_checks.h"
#include "orders/linked_records.h"
#include "orders/order_deletion.h"
#include "orders/order_entry_screens.h"
#include "orders/order_number.h"
#include "orders/order_update.h"
#include "orders/sales_order_files.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

constexpr const char* open_title = "OPEN A SALES ORDER";

// The check of a new line on the operation's files.
LineAddEntry::Check line_check(OpenFiles& files) {
    // The check holds files by reference, so the OpenFiles object must outlive the entry form that
    // uses it.
    return [&files](Module&, LineAddEntry& e) { return check_line_add(files, e); };
}

// The sales order item needs item records 0 and 1 of the working memory
// while an order is updated.
struct ItemWorkingRecords {
    explicit ItemWorkingRecords(Module& m) : primary(m), secondary(m) {}
    WorkingItemRecord primary;
    WorkingItemRecord secondary;
};

// After the lines: the customer's balance as it is now, and the price just
// computed. A refusal takes the order out again with its booking.
void check_credit_after_lines(OpenFiles& files, std::int16_t header_rec, const SalesOrderHeader& header,
                              ShopDay today) {
    Module& m = files.module();
    const CustomerRecord customer = read_linked_master<CustomerRecord>(files, header.customer_rec());
    // A result of 0 lets the order stand.
    if (check_credit(m, customer, header) == 0) return;
    ui::title_line(m.display, false, open_title);
    {
        const auto section = lock_data(m);
        if (!section) return;
        SalesOrderHeader fresh;
        read_so_header(files, header_rec, fresh);
        // The credit check ran before this lock was taken, so the record may by now be free or
        // hold another order, which must not be deleted in its place.
        if (fresh.is_free() || fresh.so_no() != header.so_no()) return;
        // The price and the salesperson come from the header just read, so the booking is reversed
        // with what is on file before the record goes.
        reverse_bookings(files, fresh, today);
        delete_closed_order(m, header_rec);
    }
    ui::press_any_key(m.display, false);
}

// One order: false when the operation ends.
bool open_one_order(OpenFiles& files, ShopDay today) {
    Module& m = files.module();
    ui::title_line(m.display, false, open_title);
    const std::int16_t free_rec = find_free_so_record(m);
    std::string number;
    SalesOrderHeader unused;
    prompt_so_number(m, NumberWanted::new_number, "\n\r Sales Order number", number, unused);
    // prompt_so_number returns 0 for an accepted new number as well as for an empty entry; only
    // the empty text tells them apart.
    if (number.empty()) return false;

    // The header, the lines and the totals go in whole or not at all.
    WriteJournal::Unit unit(m.journal);
    SalesOrderHeader header;
    header.set_so_no(number);
    OrderHeaderEntry header_entry = OrderHeaderEntry::for_new_order(free_rec, header);
    header_entry.use_files(files);
    if (entry::enter_record(m, header_entry) != 0) return false;
    // The lines and the update go by the record the form reports, not by free_rec.
    const std::int16_t rec = header_entry.header_rec();

    LineAddEntry lines(rec, header_entry.header(), line_check(files));
    lines.use_files(files);
    if (entry::enter_record(m, lines) != 0) return false;
    const std::optional<OrderUpdate> update = update_order_locked(files, rec, true, today);
    if (!update) return false;
    // The journal unit is still open here, so taking out a refused order falls in the same unit as
    // its entry.
    check_credit_after_lines(files, rec, update->header, today);
    return true;
}

}  // namespace

void open_sales_order(Module& m) {
    WorkingArray<SalesOrderHeader> header_area = allocate_so_headers(m, 1);
    CustomerArea customer_area = allocate_customer_records(m, 1);
    ItemWorkingRecords items(m);
    // Taken once for the whole run: an order finished after midnight is still booked under the day
    // the run began.
    const ShopDay today = activity_day(m);
    // Declared after the working areas, so it is destroyed before them.
    OpenFiles files(m);
    while (open_one_order(files, today)) {
    }
}

void change_sales_order(Module& m) {
    WorkingArray<SalesOrderHeader> header_area = allocate_so_headers(m, 1);
    CustomerArea customer_area = allocate_customer_records(m, 1);
    const ShopDay today = activity_day(m);
    OpenFiles files(m);
    OrderHeaderEntry::Plugins plugins;
    plugins.choose_order = [](Module& mm, OrderHeaderEntry& e) {
        // The form's own number and header are filled in directly; 0 tells it that no order was
        // chosen.
        return prompt_so_number(mm, NumberWanted::existing, "\n\r S/O to be Changed", e.number_text(), e.header());
    };
    plugins.update_order = [today, &files](Module& mm, OrderHeaderEntry& e, std::int16_t rec) {
        WorkingItemRecord item(mm);
        // update_order takes no lock and shows nothing, so it relies on being called inside a
        // locked section, and its note is left with the form.
        const std::optional<OrderUpdate> update = update_order(files, rec, false, today);
        if (update) e.note() = update->note;
    };
    OrderHeaderEntry entry = OrderHeaderEntry::for_change(plugins);
    entry.use_files(files);
    entry::enter_record(m, entry);
}

void force_close_sales_order(Module& m) {
    ui::Display& d = m.display;
    WorkingArray<SalesOrderHeader> header_area = allocate_so_headers(m, 1);
    WorkingItemRecord item(m);
    const ShopDay today = activity_day(m);
    OpenFiles files(m);
    ui::title_line(d, false, "FORCE CLOSE A SALES ORDER");
    for (;;) {
        std::string number;
        SalesOrderHeader header;
        const std::int16_t rec = prompt_so_number(m, NumberWanted::existing, "\n\r S/O to Force Close", number, header);
        if (rec == 0) return;
        // This first look spares taking the lock for an order already known to be shipped; the
        // look under the lock decides.
        bool shipped = header.is_shipped();
        if (!shipped) {
            const auto section = lock_data(m);
            if (!section) continue;
            // Shipped, or taken out, by another clerk meanwhile.
            read_so_header(files, rec, header);
            // header has just been overwritten by the read, so the comparison is with the number
            // typed.
            if (header.is_free() || header.so_no() != number) continue;
            shipped = header.is_shipped();
            if (!shipped) {
                // Declared after section, so the unit ends before the lock is given back.
                const WriteJournal::Unit unit(m.journal);
                reverse_bookings(files, header, today);
                delete_closed_order(m, rec);
            }
        }
        // Told outside the locked section, so that waiting for a key does not hold up other
        // clerks. A shipped order ends the operation, while a closed one leads to the next
        // question.
        if (shipped) {
            ui::put_text(d, "\n\n\r Shipped Sales Orders cannot be force closed.");
            ui::press_any_key(d, false);
            return;
        }
    }
}

Operations order_operations() {
    return {
        {MenuOperation::open_sales_order, open_sales_order},
        {MenuOperation::change_sales_order, change_sales_order},
        {MenuOperation::force_close_sales_order, force_close_sales_order},
        {MenuOperation::add_line, add_order_lines},
        {MenuOperation::change_line, change_order_lines},
        {MenuOperation::delete_line, delete_order_lines},
    };
}

}  // namespace qk
