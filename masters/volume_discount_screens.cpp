/*
 * Runs the screens that add, change, delete and list volume discount tables. Each of them gets its
 * item through select_volume_discount_item, except the listing of the whole file, which loads the
 * sorted tables. Add and change share one entry: set-up chooses the item and fills the form, the
 * check moves the typed texts into the entry's table, and the store writes that table. The data
 * lock is taken only around the write itself, not while an item is chosen or a form is filled in.
 */
#include "masters/volume_discount_screens.h"

#include <string>
#include <vector>

#include "frame/data_lock_section.h"
#include "frame/memory_check.h"
#include "masters/volume_discount_store.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

constexpr int screen_items_per_page = 5;
constexpr int printed_items_per_page = 12;

// Asks for no key press, since the selection loop goes straight on to its next item prompt.
void refuse(Module& m, const char* text) {
    ui::put_text(m.display, text);
    ui::beep(m.display, 500, ui::refused_beep_ms);
}

// One table as the listing prints it.
void print_table_block(ui::Display& d, bool to_printer, const VolumeDiscountRecord& table) {
    ui::set_text_color(d, d.text_color(ui::input_text));
    ui::out_text(d, to_printer, "\n\n\r Item Number ");
    ui::set_text_color(d, d.text_color(ui::main_text));
    ui::out_text(d, to_printer, ui::printf_text("  %-15s \n\r", table.item_no().c_str()));
    // The breaks stay in the label colour: only the item number stands out.
    ui::set_text_color(d, d.text_color(ui::input_text));
    // All five breaks are printed, the unused ones with quantity 0. Labels and columns are 13
    // characters wide in both rows (7 blanks and 6 digits here, 3 and 10 below), which keeps each
    // price under its quantity.
    ui::out_text(d, to_printer, " Quantity    ");
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k)
        ui::out_text(d, to_printer, ui::printf_text("       %6ld", static_cast<long>(table.break_qty(k))));
    ui::out_text(d, to_printer, "\n\r Price       ");
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k)
        ui::out_text(d, to_printer, ui::printf_text("   %10.3f", static_cast<double>(table.break_price(k))));
}

// Ends a report only if at least one table was printed. The count handed on is d.report.count, not
// `listed`: for the whole file it is the number of tables loaded, even when the listing was
// stopped early.
void finish_listing(ui::Display& d, bool to_printer, int listed, int stopped) {
    if (listed == 0) return;
    ui::out_text(d, to_printer, "\n\r");
    ui::report_end(d, to_printer, d.report.count, stopped != 0, false);
}

void list_whole_file(Module& m, bool to_printer) {
    ui::Display& d = m.display;
    // The list also holds its memory budget, so it has to live until the last table is printed.
    VolumeDiscountList list = load_volume_discounts_sorted(m);
    d.report.count = static_cast<std::int16_t>(list.records.size());
    if (list.records.empty()) {
        ui::show_message(d, true, "", "");
        return;
    }
    int listed = 0;
    int stopped = 0;
    for (const VolumeDiscountRecord& table : list.records) {
        // Runs before each block with the number of tables printed so far; a result other than 0
        // ends the listing before that block.
        stopped = ui::report_line(d, to_printer, true, listed, screen_items_per_page, printed_items_per_page, "", "");
        if (stopped != 0) break;
        print_table_block(d, to_printer, table);
        ++listed;
    }
    finish_listing(d, to_printer, listed, stopped);
}

// Prints one table per item chosen until the selection returns 0 or report_line stops it. The
// title is shown before the first prompt, so the caller must have set d.report.title by then.
void list_by_item(Module& m, bool to_printer) {
    ui::Display& d = m.display;
    auto working = allocate_working(m, volume_discount_memory_name, VolumeDiscountRecord::size);
    WorkingItemRecord item(m);
    // How many items will be chosen is not known in advance, so the count stays 0 and does not
    // keep a value from an earlier report.
    d.report.count = 0;
    ui::title_line(d, false, d.report.title);
    int listed = 0;
    int stopped = 0;
    for (;;) {
        std::int16_t item_rec = 0;
        VolumeDiscountRecord table;
        if (select_volume_discount_item(m, false, item.record, item_rec, table) == 0) break;
        // On the screen every item stands alone on a fresh page.
        const int index = to_printer ? listed : 0;
        stopped = ui::report_line(d, to_printer, false, index, screen_items_per_page, printed_items_per_page, "", "");
        if (stopped != 0) break;
        print_table_block(d, to_printer, table);
        ++listed;
    }
    finish_listing(d, to_printer, listed, stopped);
}

}  // namespace

VolumeDiscountForm volume_discount_form() {
    // Slot 0 stays value-initialized because fields are numbered from 1. Spec 5, the price of
    // break 3, therefore becomes form field 6.
    VolumeDiscountForm form{};
    const std::vector<VolumeDiscountFieldSpec> specs = volume_discount_field_specs();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        form[i + 1] = entry::make_field(specs[i].prompt, specs[i].width,
                                        specs[i].decimal ? entry::FieldType::decimal_number
                                                         : entry::FieldType::whole_number);
    }
    return form;
}

// Asks until an item fits the purpose or none is given. Returns 0 for no item, 1 when an item may
// get a new table, and otherwise the record number of the item's own table. The 1 for an add is
// only a yes and must not be used as a record number. For a change, deletion or listing, `table`
// holds the item's table on return.
std::int16_t select_volume_discount_item(Module& m, bool for_add, ItemRecord& item, std::int16_t& item_rec,
                                         VolumeDiscountRecord& table) {
    std::string buffer;
    for (;;) {
        buffer.clear();
        const auto found = ask_item_number(m, volume_discount_item_prompt, buffer);
        item_rec = found ? found->rec : 0;
        if (item_rec == 0) return 0;
        item = found->record;
        // A link outside the file is treated as no table: changing or
        // deleting it would write past the end of QKVD.DAT, and adding a
        // table mends the link. A link to another item's table (or a free
        // record) is damaged: it is never written through, and an add
        // gives the item a table of its own.
        const TableLink link = table_link(m, item, table);
        if (for_add && link == TableLink::own) {
            refuse(m, has_volume_discount_text);
            continue;
        }
        if (for_add) return 1;
        if (link == TableLink::none) {
            refuse(m, has_no_volume_discount_text);
            continue;
        }
        if (link == TableLink::damaged) {
            tell_refusal(m, Written::refused(volume_discount_link_damaged_text));
            continue;
        }
        // Only an item linked to its own table gets this far, so the link can serve as the table's
        // record number.
        return item.volume_discount_link();
    }
}

// The memory is held as a member, so the budget for the working table stays taken as long as the
// entry exists.
VolumeDiscountEntry::VolumeDiscountEntry(Module& m, bool adding)
    : adding(adding), item(m), memory_(allocate_working(m, volume_discount_memory_name, VolumeDiscountRecord::size)) {}

// Prepares an entry in a fixed order: choose the item, fill e.table, then load the form from it.
// Returns false, with the form not loaded, when no item was chosen or an add finds the file full.
bool volume_discount_setup(Module& m, VolumeDiscountEntry& e, std::span<entry::FieldDescriptor> form) {
    ui::Display& d = m.display;
    const char* heading = e.adding ? "ADD VOLUME DISCOUNT" : "CHANGE VOLUME DISCOUNT";
    ui::title_line(d, false, heading);
    const std::int16_t chosen = select_volume_discount_item(m, e.adding, e.item.record, e.item_rec, e.table);
    if (chosen == 0) return false;
    if (e.adding) {
        // Looks for a number now so that a full file is reported before anything is typed. The
        // store does not hand this number to add_item_table; only a change passes table_rec on.
        e.table_rec = allocate_volume_discount_record(m);
        if (!volume_discount_number_usable(e.table_rec)) {
            ui::beep(d, 500, ui::error_beep_ms);
            ui::put_text(d, "\n\n\r QKVD.DAT is full (32767 records); no table can be added.");
            ui::press_any_key(d, false);
            return false;
        }
        // The selection may have left another record in e.table, for example through a damaged
        // link, so it is cleared before the item number and the first quantity are set.
        e.table.clear();
        e.table.set_item_no(e.item.record.item_no());
        e.table.set_break_qty(1, 1);
    } else {
        e.table_rec = chosen;
    }
    e.title = ui::printf_text("%s FOR %s", heading, e.item.record.item_no().c_str());
    load_volume_discount_form(e.table, form);
    return true;
}

// Text 0 goes to form slot 1, and the loop ends at the shorter of the two, so a small form is not
// overrun.
void load_volume_discount_form(const VolumeDiscountRecord& table, std::span<entry::FieldDescriptor> form) {
    const std::vector<std::string> texts = volume_discount_field_texts(table);
    for (std::size_t i = 0; i < texts.size() && i + 1 < form.size(); ++i) form[i + 1].set_value(texts[i]);
}

// Takes the typed texts over into `table` even when some are rejected, marks the rejected fields
// and returns 1 if there is at least one, else 0. Slot 0 is skipped, so rejected[i] belongs to
// form[i + 1].
int check_volume_discount_form(std::span<entry::FieldDescriptor> form, VolumeDiscountRecord& table) {
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < form.size() && texts.size() < volume_discount_field_count; ++i)
        texts.emplace_back(form[i].value_text());
    const std::vector<bool> rejected = store_volume_discount_fields(texts, table);
    int result = 0;
    for (std::size_t i = 0; i < rejected.size() && i + 1 < form.size(); ++i) {
        // Every field is cleared first.
        form[i + 1].error_mark = rejected[i] ? 1 : 0;
        if (rejected[i]) result = 1;
    }
    return result;
}

Written store_volume_discount(Module& m, VolumeDiscountEntry& e) {
    Written written;
    {
        // The inner block releases the lock before tell_refusal runs, so no message is shown while
        // the data is locked. Without the lock nothing is written and a default Written is
        // returned.
        const auto section = lock_data(m);
        if (!section) return {};
        written = e.adding ? add_item_table(m, e.item_rec, e.item.record, e.table)
                           : change_item_table(m, e.item_rec, e.item.record, e.table_rec, e.table);
    }
    tell_refusal(m, written);
    return written;
}

VolumeDiscountEntryScreen::VolumeDiscountEntryScreen(Module& m, bool adding)
    : form_(volume_discount_form()), entry_(m, adding) {
    // One past the last field number, as fields start at 1.
    limit_ = volume_discount_field_count + 1;
}

entry::SetUp VolumeDiscountEntryScreen::set_up(Module& m, entry::Showing showing) {
    // A repeated showing keeps the chosen item and the typed values. Running the set-up again
    // would ask for the item once more and load the form anew.
    if (showing == entry::Showing::again) return entry::show_form;
    if (!volume_discount_setup(m, entry_, form_)) return entry::finish(0);
    title_ = entry_.title;
    return entry::show_form;
}

int VolumeDiscountEntryScreen::check(Module&) { return check_volume_discount_form(form_, entry_.table); }

// Writes only after a clean check result of 0; otherwise the form comes back with its marked
// fields. A successful write moves on to the next record.
entry::AfterCheck VolumeDiscountEntryScreen::store(Module& m, int check) {
    if (check != 0) return {entry::Next::show_again};
    // A table that could not be written is shown again as typed: F1 tries
    // again, Esc gives it up.
    if (!store_volume_discount(m, entry_)) return {entry::Next::show_as_typed};
    return {entry::Next::next_record};
}

// Deletes the table of one item after another until the selection returns 0.
void delete_volume_discounts(Module& m) {
    ui::Display& d = m.display;
    auto working = allocate_working(m, volume_discount_memory_name, VolumeDiscountRecord::size);
    WorkingItemRecord item(m);
    ui::title_line(d, false, "DELETE VOLUME DISCOUNT");
    for (;;) {
        std::int16_t item_rec = 0;
        VolumeDiscountRecord table;
        const std::int16_t n = select_volume_discount_item(m, false, item.record, item_rec, table);
        if (n == 0) return;
        Written written;
        {
            const auto section = lock_data(m);
            // Without the lock nothing is deleted, and the loop returns to the item prompt.
            if (!section) continue;
            written = delete_item_table(m, item_rec, item.record, n);
        }
        // Runs after the lock is released, and "DELETED" appears only if the deletion went
        // through.
        tell_refusal(m, written);
        if (written) ui::put_text(d, "   DELETED");
    }
}

void list_volume_discounts(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, "VOLUME DISCOUNT LIST");
    // 2 leaves without a listing, 1 chooses the printer, and any other result means the screen.
    const int output = ui::screen_or_printer(d);
    if (output == 2) return;
    const bool to_printer = output == 1;
    const bool whole_file = ui::ask_choice(d, "By item Number or File (N/f)", 'N', 'F') == 1;
    // The report settings live in the module's display and outlast this call, so old headings are
    // dropped and the title is set before either listing starts.
    d.report.headings.clear();
    if (whole_file) {
        d.report.title = "VOLUME DISCOUNT LIST";
        list_whole_file(m, to_printer);
    } else {
        d.report.title = "VOLUME DISC. by ITEM #";
        list_by_item(m, to_printer);
    }
}

}  // namespace qk
