/*
 * Drives the entry of new and changed order headers, added lines and changed lines. Control goes
 * from set_up, which prepares the form, to check, which converts the fields into the record held
 * by the entry, to store, which writes only when the check gave 0. The held records carry the
 * choice and the typed values from step to step. Store takes the lock in an inner block and shows
 * its refusals after that block, so no lock is held while a message waits for a key.
 */
#include "orders/order_entry_screens.h"

#include <utility>

#include "frame/data_lock_section.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/linked_records.h"
#include "orders/order_chains.h"
#include "orders/order_checks.h"
#include "orders/order_number.h"
#include "orders/sales_order_files.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

using entry::AfterCheck;
using entry::Next;
using entry::SetUp;
using entry::Showing;

namespace {

// A message after the locked section: the standard beep, the text at the
// cursor and a key.
void tell(Module& m, std::string_view text) {
    ui::beep(m.display, 500, ui::refused_beep_ms);
    ui::put_text(m.display, text);
    ui::press_any_key(m.display, false);
}

// Shipped in the meantime by another clerk.
constexpr std::string_view shipped_refusal_text = "    Shipped Sales Orders cannot be changed.";

// The header read afresh is still the open order that was chosen.
bool still_open(const SalesOrderHeader& fresh, const SalesOrderHeader& known) {
    // The number is compared as well because a freed record can be taken by another order in
    // between. A header that was never read is still in its empty state, which is also what a
    // deletion writes, and counts as free.
    return !fresh.is_free() && fresh.so_no() == known.so_no();
}

}  // namespace

// --- Order header --------------------------------------------------------

OrderHeaderEntry::OrderHeaderEntry(bool adding, std::int16_t header_rec, const SalesOrderHeader& header,
                                   Plugins plugins)
    : adding_(adding), header_rec_(header_rec), header_(header), plugins_(std::move(plugins)) {
    // Revision, status and printed are not offered on a new order.
    limit_ = adding ? 14 : 17;
}

OrderHeaderEntry OrderHeaderEntry::for_new_order(std::int16_t header_rec, const SalesOrderHeader& header) {
    return OrderHeaderEntry(true, header_rec, header, {});
}

OrderHeaderEntry OrderHeaderEntry::for_change(Plugins plugins) {
    return OrderHeaderEntry(false, 0, SalesOrderHeader{}, std::move(plugins));
}

SetUp OrderHeaderEntry::set_up(Module& m, Showing showing) {
    if (!adding_ && !plugins_.choose_order) return entry::finish(0);
    // Rejected input stays in the form; loading it again here would put the record's values over
    // what was typed.
    if (showing == Showing::again) return entry::show_form;
    if (adding_) {
        title_ = entry::coded_title("OPEN SALES ORDER", header_.so_no());
    } else {
        const SetUp chosen = choose_order_to_change(m);
        if (!chosen.show_form) return chosen;
    }
    load_order_header_form(m, form_, header_, customer_, adding_);
    return entry::show_form;
}

// An order that has been shipped is refused and the question asked again.
SetUp OrderHeaderEntry::choose_order_to_change(Module& m) {
    ui::title_line(m.display, false, "CHANGE SALES ORDER");
    for (;;) {
        // The hook fills header_ and number_text_ itself, so the status test and the title below
        // already see the chosen order.
        const std::int16_t rec = plugins_.choose_order(m, *this);
        if (rec == 0) return entry::finish(0);
        if (header_.status() > status_value(SalesOrderStatus::open)) {
            ui::put_text(m.display, "    Shipped Sales Orders cannot be changed.");
            continue;
        }
        header_rec_ = rec;
        title_ = entry::coded_title("CHANGE SALES ORDER", number_text_);
        return entry::show_form;
    }
}

int OrderHeaderEntry::check(Module& m) { return check_order_header_form(m, form_, header_, customer_, adding_); }

AfterCheck OrderHeaderEntry::store(Module& m, int check) {
    if (check < 0) return {Next::finish, 1};
    if (check > 0) return {Next::show_again};
    return adding_ ? store_new(m) : store_change(m);
}

// The number was free when it was typed; it is looked for again, with the
// free record, under the lock.
AfterCheck OrderHeaderEntry::store_new(Module& m) {
    {
        // Held to the end of this block, so no other clerk can take the number or the record
        // between the claim and the write.
        const auto section = lock_data(m);
        if (!section) return {Next::finish, 1};
        // Gives 0 when the number is in use by now; otherwise the record may differ from the one
        // passed in, so header_rec_ follows it.
        const std::int16_t rec = claim_new_header(m, header_.so_no(), header_rec_);
        if (rec != 0) {
            header_rec_ = rec;
            OpenFiles own(m);
            if (write_so_header(files_ ? *files_ : own, rec, header_) == 0)
                write_failed(m, SalesOrderHeader::file_name);
            return {Next::finish, 0};
        }
    }
    tell(m, number_in_use_text);
    return {Next::finish, 1};
}

AfterCheck OrderHeaderEntry::store_change(Module& m) {
    // Otherwise the note of the previous order would be shown again when this one is refused or
    // has no note.
    note_.clear();
    std::string_view refusal;
    {
        const auto section = lock_data(m);
        if (!section) return {Next::next_record};
        OpenFiles own(m);
        OpenFiles& files = files_ ? *files_ : own;
        SalesOrderHeader fresh;
        // A record number outside the file leaves fresh empty, and still_open then refuses it.
        if (header_rec_ >= 1 && header_rec_ < count_so_records(files)) read_so_header(files, header_rec_, fresh);
        if (!still_open(fresh, header_)) {
            refusal = number_not_valid_text;
        } else if (fresh.is_shipped()) {
            refusal = shipped_refusal_text;
        } else {
            // The header goes in with its new totals, or not at all.
            const WriteJournal::Unit unit(m.journal);
            // Only the form's fields go onto the fresh record. If another clerk added a line
            // meanwhile, the chain links on file survive, whereas writing header_ directly would
            // bring back the old ones.
            copy_header_form_fields(header_, fresh);
            header_ = fresh;
            if (write_so_header(files, header_rec_, header_) == 0) write_failed(m, SalesOrderHeader::file_name);
            // Runs after the write and after header_ took the merged record, so the hook starts
            // from what is on file.
            if (plugins_.update_order) plugins_.update_order(m, *this, header_rec_);
        }
    }
    if (!refusal.empty()) tell(m, refusal);
    if (!note_.empty()) tell(m, note_);
    return {Next::next_record};
}

void OrderHeaderEntry::field_left(Module& m, int field, std::string_view text) {
    customer_defaults(m, form_, customer_, field, text);
}

// --- Adding lines ----------------------------------------------------------

LineAddEntry::LineAddEntry(std::int16_t header_rec, const SalesOrderHeader& header, Check check)
    : header_rec_(header_rec), header_(header), check_(std::move(check)) {
    limit_ = line_field_count + 1;
}

SetUp LineAddEntry::set_up(Module& m, Showing showing) {
    if (!check_) return entry::finish(0);
    if (showing == Showing::first) {
        entry::clear_error_marks(form_, line_field_count);
        OpenFiles own(m);
        line_count_ = count_lines(files_ ? *files_ : own, header_);
    }
    // A non-inventory order starts at the item number.
    lowest_ = header_.inventory_so() == 'Y' ? 1 : 2;
    if (line_count_ > 24) return show_maximum(m);
    if (showing == Showing::again) return entry::show_form;
    return start_line(m);
}

SetUp LineAddEntry::show_maximum(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, "ADD LINE TO SO");
    ui::put_text(d, "\n\n\r This SO has 25 Lines, the maximum.");
    ui::press_any_key(d, false);
    return entry::finish(0);
}

SetUp LineAddEntry::start_line(Module& m) {
    const bool inventory_order = header_.inventory_so() == 'Y';
    entry::clear_values(form_, 1, line_field_count);
    form_[line_field::discount_applies].set_value("Y");
    title_ = "ADD S/O LINE: " + header_.so_no();
    // limit_ is one past the last field offered: 7 stops after the unit price (field 6), and 6
    // stops after the discount question (field 5), so the price is not asked.
    limit_ = 7;
    if (inventory_order) {
        form_[line_field::inventory_item].set_value("Y");
        if (m.config.price_from_item_file() == 'Y') limit_ = 6;
    }
    form_[line_field::item_number].set_prompt(" Line# " + std::to_string(line_count_ + 1) + ", Item Number");
    line_.clear();
    // Must follow the clear. Deletion treats a line whose so_rec is not its order's as chain
    // damage.
    line_.set_so_rec(header_rec_);
    return entry::show_form;
}

int LineAddEntry::check(Module& m) {
    // Kept whole because store receives only the result number, yet append_checked_line needs the
    // item record, quantity and price found here.
    checked_ = check_(m, *this);
    return checked_.result;
}

AfterCheck LineAddEntry::store(Module& m, int check) {
    if (check < 0) return {Next::finish, 0};
    if (check > 0) return {Next::show_again};
    {
        const auto section = lock_data(m);
        if (!section) return {Next::finish, 1};
        OpenFiles own(m);
        OpenFiles& files = files_ ? *files_ : own;
        SalesOrderHeader fresh;
        if (header_rec_ >= 1 && header_rec_ < count_so_records(files)) read_so_header(files, header_rec_, fresh);
        if (still_open(fresh, header_)) {
            // append_line is given this header, so it has to be the one on file now and not the
            // copy from the start of the entry.
            header_ = fresh;
            // Another clerk may have added lines meanwhile.
            line_count_ = count_lines(files, header_);
            // Nothing is written, and the new count makes the next set_up show the maximum.
            if (line_count_ > 24) return {Next::next_record};
            append_checked_line(files);
            ++line_count_;
            return {Next::next_record};
        }
    }
    tell(m, number_not_valid_text);
    return {Next::finish, 1};
}

// The item is read again for its quantity on sales orders; a non-inventory
// line's record is written first, so the line can name it.
void LineAddEntry::append_checked_line(OpenFiles& files) {
    if (checked_.item_rec == 0) {
        if (checked_.nonstock) {
            // Record 0 asks for a new record; the number returned is 0 when the write failed.
            line_.set_nonstock_rec(write_nonstock(files, 0, *checked_.nonstock));
            if (line_.nonstock_rec() == 0) write_failed(files.module(), NonInventoryRecord::file_name);
        }
        append_line(files, header_rec_, header_, line_);
        return;
    }
    item_ = read_linked_item(files, checked_.item_rec);
    // With 10 on sales orders and a line adding 4, the item goes to 14. Adding to the item as read
    // during the check could undo another clerk's change.
    item_.set_qty_on_sales_orders(item_.qty_on_sales_orders() + checked_.qty_on_orders);
    if (checked_.item_price) item_.set_unit_price(*checked_.item_price);
    append_line(files, header_rec_, header_, checked_.item_rec, item_, line_);
    orders_detail::write_item(files, checked_.item_rec, item_);
}

// --- Changing a line ---------------------------------------------------------

LineChangeEntry::LineChangeEntry(const SalesOrderHeader& header, Plugins plugins)
    : header_(header), plugins_(std::move(plugins)) {
    // Fields 1 to 3 stay out of reach, so a line cannot be moved to another item here.
    lowest_ = line_field::qty_ordered;
    limit_ = line_field_count + 1;
}

SetUp LineChangeEntry::set_up(Module& m, Showing showing) {
    if (!plugins_.choose_line || !plugins_.check_line) return entry::finish(0);
    if (showing == Showing::again) return entry::show_form;
    title_ = "CHANGE S/O LINE: " + header_.so_no();
    ui::title_line(m.display, false, title_);
    line_rec_ = plugins_.choose_line(m, *this);
    if (line_rec_ == 0) return entry::finish(0);
    load_line_change_form(m, form_, line_);
    return entry::show_form;
}

int LineChangeEntry::check(Module& m) { return plugins_.check_line(m, *this); }

AfterCheck LineChangeEntry::store(Module& m, int check) {
    if (check != 0) return {Next::show_again};
    {
        const auto section = lock_data(m);
        if (!section) return {Next::next_record};
        OpenFiles own(m);
        OpenFiles& files = files_ ? *files_ : own;
        SalesOrderLine was;
        read_line(files, line_rec_, was);
        if (!was.is_free() && was.so_rec() == line_.so_rec()) {
            // Starts from the line on file, so its links and other fields outside the five below
            // keep their current values.
            SalesOrderLine now = was;
            now.set_qty_ordered(line_.qty_ordered());
            now.set_discount_applies(line_.discount_applies());
            now.set_unit_price(line_.unit_price());
            now.set_qty_shipped(line_.qty_shipped());
            now.set_shipped_day(line_.shipped_day());
            // Gets both states before the write: when 5 ordered becomes 8, the hook can work out
            // the difference of 3.
            if (plugins_.adjust_item) plugins_.adjust_item(files, was, now);
            if (write_line(files, line_rec_, now) == 0) write_failed(m, SalesOrderLine::file_name);
            line_ = now;
            return {Next::next_record};
        }
    }
    tell(m, not_a_line_text);
    return {Next::next_record};
}

}  // namespace qk
