#pragma once

// The entries of the sales order forms: the header of a new or a changed
// order, adding lines to an order and changing a line. Each holds the
// records it edits; the order operations plug in the steps that are theirs
// (choosing an order or a line, checking a line, updating the order after
// its header was changed, the item of a changed line) and read the records
// back afterwards. An entry whose steps are not plugged in shows nothing and
// ends at once with 0.
//
// The checks only convert and ask; every record is written by the entry's
// store, in one locked section of the data directory, from records read
// afresh inside it (another clerk may have changed the order meanwhile).
// When the lock cannot be had the busy message is shown and nothing is
// written. An entry given the files of its menu operation (use_files)
// reads and writes through them; otherwise it opens its files for each
// record it stores.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "entry/record_entry.h"
#include "frame/open_files.h"
#include "orders/order_forms.h"
#include "records/customer.h"
#include "records/item.h"
#include "records/sales_order.h"

namespace qk {

// The header entry. A new order is entered once: it ends with 0 once the
// header is written, or 1 when the form was left with Esc, the credit check
// refused the order, or the header could not be written (the lock was busy,
// or another clerk opened an order of the same number meanwhile). The new
// header goes into the record given or, when that one was taken meanwhile,
// into the next free one: header_rec() tells which. Changing repeats until
// no order is chosen; the form's fields are stored over the order as it is
// on file when F1 is pressed.
class OrderHeaderEntry : public entry::EntryScreen {
public:
    struct Plugins {
        // Changing: asks for an existing order; returns its record number
        // with the order in header() and the number typed in number_text(),
        // or 0 when the entry was left empty.
        std::function<std::int16_t(Module&, OrderHeaderEntry&)> choose_order;
        // Changing: the order update after the header was written (totals
        // and the sales order item, without rebuilding its structure), in
        // the same locked section. Without it the header is only written.
        // What it puts into note() is shown once the section is over.
        std::function<void(Module&, OrderHeaderEntry&, std::int16_t header_rec)> update_order;
    };

    // A new order: header (its number set) is written at header_rec.
    static OrderHeaderEntry for_new_order(std::int16_t header_rec, const SalesOrderHeader& header);
    // Changing the orders that plugins.choose_order gives.
    static OrderHeaderEntry for_change(Plugins plugins);

    entry::SetUp set_up(Module& m, entry::Showing showing) override;
    std::span<entry::FieldDescriptor> table() override { return form_; }
    int check(Module& m) override;
    entry::AfterCheck store(Module& m, int check) override;
    // Leaving the customer number brings its defaults.
    void field_left(Module& m, int field, std::string_view text) override;

    SalesOrderHeader& header() { return header_; }
    // The order's customer: read by the header's check and the customer
    // defaults.
    CustomerRecord& customer() { return customer_; }
    std::string& number_text() { return number_text_; }
    std::int16_t header_rec() const { return header_rec_; }
    OrderHeaderForm& form() { return form_; }
    std::string& note() { return note_; }
    void use_files(OpenFiles& files) { files_ = &files; }

private:
    OrderHeaderEntry(bool adding, std::int16_t header_rec, const SalesOrderHeader& header, Plugins plugins);
    entry::SetUp choose_order_to_change(Module& m);
    entry::AfterCheck store_new(Module& m);
    entry::AfterCheck store_change(Module& m);

    bool adding_;
    std::int16_t header_rec_;
    SalesOrderHeader header_;
    CustomerRecord customer_;
    std::string number_text_;
    std::string note_;
    Plugins plugins_;
    OpenFiles* files_ = nullptr;
    OrderHeaderForm form_ = order_header_form();
};

// What the check of a new order line gives: -1 no item number (line entry
// is finished), 0 accepted, 1 fields rejected; and the record number of the
// line's item (0 for a non-inventory line), the item then in item(). The
// line itself is in line(). The rest is written with the line.
struct LineAddCheck {
    int result = 0;
    std::int16_t item_rec = 0;
    // An inventory line: what it adds to its item's qty_on_sales_orders, and
    // the unit price the user gave the item ("Add Price to Item file").
    std::int32_t qty_on_orders = 0;
    std::optional<float> item_price = std::nullopt;
    // A non-inventory line: its item number and description, written as a
    // new record that the line names.
    std::optional<NonInventoryRecord> nonstock = std::nullopt;
};

// Adding lines to the order in header record header_rec, up to 25 lines.
// Each accepted line is appended to the order as it is on file then; an
// order that is gone by then (taken out by another clerk) ends the entry
// with 1 after the message.
class LineAddEntry : public entry::EntryScreen {
public:
    using Check = std::function<LineAddCheck(Module&, LineAddEntry&)>;

    LineAddEntry(std::int16_t header_rec, const SalesOrderHeader& header, Check check);

    entry::SetUp set_up(Module& m, entry::Showing showing) override;
    std::span<entry::FieldDescriptor> table() override { return form_; }
    int check(Module& m) override;
    entry::AfterCheck store(Module& m, int check) override;

    // The order, with its chain as the added lines left it.
    SalesOrderHeader& header() { return header_; }
    // The line being added, and the item of an inventory line.
    SalesOrderLine& line() { return line_; }
    ItemRecord& item() { return item_; }
    // The lines the order has.
    std::int16_t line_count() const { return line_count_; }
    LineForm& form() { return form_; }
    void use_files(OpenFiles& files) { files_ = &files; }

private:
    entry::SetUp start_line(Module& m);
    // The order's 25 lines are there already.
    entry::SetUp show_maximum(Module& m);
    void append_checked_line(OpenFiles& files);

    std::int16_t header_rec_;
    SalesOrderHeader header_;
    Check check_;
    SalesOrderLine line_;
    ItemRecord item_;
    LineAddCheck checked_;
    std::int16_t line_count_ = 0;
    OpenFiles* files_ = nullptr;
    LineForm form_ = line_form();
};

// A line number that the order does not have.
inline constexpr std::string_view not_a_line_text = "            This is not a valid line number.";

// Changing fields 4 to 8 of the lines of an order, one chosen line after
// the other. The five fields are stored over the line as it is on file
// when F1 is pressed; a line that is no longer the order's by then is left
// alone after the message.
class LineChangeEntry : public entry::EntryScreen {
public:
    struct Plugins {
        // Chooses a line of the order into line(); its record number, 0
        // when the entry was left empty.
        std::function<std::int16_t(Module&, LineChangeEntry&)> choose_line;
        // The check of fields 4 to 8 (0 accepted, 1 rejected): converts them
        // into line(), writing nothing.
        std::function<int(Module&, LineChangeEntry&)> check_line;
        // Inside the locked section, before the line is written: what the
        // change of the line (from was, as on file, to now) does to its
        // item. Without it the item is left alone.
        std::function<void(OpenFiles&, const SalesOrderLine& was, const SalesOrderLine& now)> adjust_item;
    };

    LineChangeEntry(const SalesOrderHeader& header, Plugins plugins);

    entry::SetUp set_up(Module& m, entry::Showing showing) override;
    std::span<entry::FieldDescriptor> table() override { return form_; }
    int check(Module& m) override;
    entry::AfterCheck store(Module& m, int check) override;

    SalesOrderHeader& header() { return header_; }
    SalesOrderLine& line() { return line_; }
    std::int16_t line_rec() const { return line_rec_; }
    LineForm& form() { return form_; }
    void use_files(OpenFiles& files) { files_ = &files; }

private:
    SalesOrderHeader header_;
    Plugins plugins_;
    SalesOrderLine line_;
    std::int16_t line_rec_ = 0;
    OpenFiles* files_ = nullptr;
    LineForm form_ = line_form();
};

}  // namespace qk
