#include "orders/order_entry_screens.h"

#include <utility>

#include "orders/order_checks.h"
#include "orders/order_chains.h"
#include "orders/sales_order_files.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

using entry::AfterCheck;
using entry::Next;
using entry::SetUp;
using entry::Showing;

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
    write_so_header(m, header_rec_, header_);
    if (adding_) return {Next::finish, 0};
    if (plugins_.update_order) plugins_.update_order(m, *this, header_rec_);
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
        line_count_ = count_lines(m, header_);
    }
    // A non-inventory order starts at the item number.
    lowest_ = header_.inventory_so() == 'Y' ? 1 : 2;
    if (line_count_ > 24) {
        ui::Display& d = m.display;
        ui::title_line(d, false, "ADD LINE TO SO");
        ui::put_text(d, "\n\n\r This SO has 25 Lines, the maximum.");
        ui::press_any_key(d, false);
        return entry::finish(0);
    }
    if (showing == Showing::again) return entry::show_form;
    return start_line(m);
}

SetUp LineAddEntry::start_line(Module& m) {
    const bool inventory_order = header_.inventory_so() == 'Y';
    entry::clear_values(form_, 1, line_field_count);
    form_[line_field::discount_applies].set_value("Y");
    title_ = "ADD S/O LINE: " + header_.so_no();
    limit_ = 7;
    if (inventory_order) {
        form_[line_field::inventory_item].set_value("Y");
        if (m.config.price_from_item_file() == 'Y') limit_ = 6;
    }
    form_[line_field::item_number].set_prompt(" Line# " + std::to_string(line_count_ + 1) + ", Item Number");
    line_.clear();
    line_.set_so_rec(header_rec_);
    return entry::show_form;
}

int LineAddEntry::check(Module& m) {
    const LineAddCheck result = check_(m, *this);
    item_rec_ = result.item_rec;
    return result.result;
}

AfterCheck LineAddEntry::store(Module& m, int check) {
    if (check < 0) return {Next::finish, 0};
    if (check > 0) return {Next::show_again};
    if (item_rec_ != 0)
        append_line(m, header_rec_, header_, item_rec_, item_, line_);
    else
        append_line(m, header_rec_, header_, line_);
    ++line_count_;
    return {Next::next_record};
}

// --- Changing a line ---------------------------------------------------------

LineChangeEntry::LineChangeEntry(const SalesOrderHeader& header, Plugins plugins)
    : header_(header), plugins_(std::move(plugins)) {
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
    write_line(m, line_rec_, line_);
    return {Next::next_record};
}

}  // namespace qk
