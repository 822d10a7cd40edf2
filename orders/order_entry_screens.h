#pragma once

// The entries of the sales order forms: the header of a new or a changed
// order, adding lines to an order and changing a line. Each holds the
// records it edits; the order operations plug in the steps that are theirs
// (choosing an order or a line, checking a line, updating the order after
// its header was changed) and read the records back afterwards. An entry
// whose steps are not plugged in shows nothing and ends at once with 0.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "entry/record_entry.h"
#include "orders/order_forms.h"
#include "records/customer.h"
#include "records/item.h"
#include "records/sales_order.h"

namespace qk {

// The header entry. A new order is entered once: it ends with 0 once the
// header is written, or 1 when the form was left with Esc or the credit
// check refused the order. Changing repeats until no order is chosen.
class OrderHeaderEntry : public entry::EntryScreen {
public:
    struct Plugins {
        // Changing: asks for an existing order; returns its record number
        // with the order in header() and the number typed in number_text(),
        // or 0 when the entry was left empty.
        std::function<std::int16_t(Module&, OrderHeaderEntry&)> choose_order;
        // Changing: the order update after the header was written (totals
        // and the sales order item, without rebuilding its structure).
        // Without it the header is only written.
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

private:
    OrderHeaderEntry(bool adding, std::int16_t header_rec, const SalesOrderHeader& header, Plugins plugins);
    entry::SetUp choose_order_to_change(Module& m);

    bool adding_;
    std::int16_t header_rec_;
    SalesOrderHeader header_;
    CustomerRecord customer_;
    std::string number_text_;
    Plugins plugins_;
    OrderHeaderForm form_ = order_header_form();
};

// What the check of a new order line gives: -1 no item number (line entry
// is finished), 0 accepted, 1 fields rejected; and the record number of the
// line's item (0 for a non-inventory line), the item then in item().
struct LineAddCheck {
    int result = 0;
    std::int16_t item_rec = 0;
};

// Adding lines to the order in header record header_rec, up to 25 lines.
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

private:
    entry::SetUp start_line(Module& m);

    std::int16_t header_rec_;
    SalesOrderHeader header_;
    Check check_;
    SalesOrderLine line_;
    ItemRecord item_;
    std::int16_t item_rec_ = 0;
    std::int16_t line_count_ = 0;
    LineForm form_ = line_form();
};

// Changing fields 4 to 8 of the lines of an order, one chosen line after
// the other.
class LineChangeEntry : public entry::EntryScreen {
public:
    struct Plugins {
        // Chooses a line of the order into line(); its record number, 0
        // when the entry was left empty.
        std::function<std::int16_t(Module&, LineChangeEntry&)> choose_line;
        // The check of fields 4 to 8 (0 accepted, 1 rejected).
        std::function<int(Module&, LineChangeEntry&)> check_line;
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

private:
    SalesOrderHeader header_;
    Plugins plugins_;
    SalesOrderLine line_;
    std::int16_t line_rec_ = 0;
    LineForm form_ = line_form();
};

}  // namespace qk
