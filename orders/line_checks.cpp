#include "orders/line_checks.h"

#include <cmath>
#include <optional>
#include <string>

#include "entry/entry_numbers.h"
#include "frame/item_file.h"
#include "masters/volume_discount.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/linked_records.h"
#include "orders/quantities.h"
#include "records/item_index.h"
#include "ui/dates.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

using entry::reject;
using entry::value_of;

// A price typed at the unit price question that the line can hold: the
// question takes any text, and a number written with an exponent ("1E38",
// "2E1") is refused before it gets here; every price is multiplied by
// quantities into the order's totals. The form's number fields take digits
// only.
constexpr double largest_price = 1e9;
bool usable_price(double v) { return std::isfinite(v) && std::fabs(v) < largest_price; }

// A quantity or price of the form, held by the line as a float: one
// written with an exponent or beyond the largest float marks its field and
// gives 0.
double float_field(LineForm& form, int field, bool& rejected) {
    const std::optional<double> value = entry::typed_decimal(value_of(form, field));
    if (!value) reject(form, field, rejected);
    return value.value_or(0.0);
}

void clear_marks(LineForm& form, int first, int last) {
    for (int f = first; f <= last; ++f) form[static_cast<std::size_t>(f)].error_mark = 0;
}

std::int16_t first_character(const std::string& text) {
    return text.empty() ? 0 : static_cast<std::int16_t>(static_cast<unsigned char>(text.front()));
}

// The price of an inventory line's item: its volume discount table for the
// quantity, else its own price, else the question (offering to store the
// answer in the item).
float item_price(Module& m, const ItemRecord& item, double qty, LineAddCheck& result) {
    const std::int16_t table_rec = item.volume_discount_link();
    if (table_rec != 0) {
        const VolumeDiscountRecord table = read_volume_discount(m, table_rec);
        // A link past the end of QKVD.DAT, or to another item's table.
        if (!volume_discount_exists(m, table_rec) || table.is_free() || table.item_no() != item.item_no())
            chain_damaged(m, VolumeDiscountRecord::file_name, table_rec);
        return table_price(table, qty);
    }
    if (item.unit_price() != 0) return item.unit_price();
    const UnitPrice asked = ask_unit_price(m, true);
    if (asked.to_item) result.item_price = asked.price;
    return asked.price;
}

// The item of an inventory line: found by the number in the item index and
// holding that number; 0 when there is none.
std::int16_t line_item(OpenFiles& files, const std::string& number, ItemRecord& item) {
    const std::int16_t rec = find_item(files.read<ItemTreeNode>(), number);
    // Record 0 is not an item, and a node pointing past the end of the item
    // file finds nothing.
    if (rec <= 0) return 0;
    const std::optional<ItemRecord> found = files.record<ItemRecord>(rec);
    if (!found || found->item_no() != number) return 0;
    item = *found;
    return rec;
}

}  // namespace

PriceSource price_source(const ConfigRecord& config, bool inventory_order, bool inventory_line) {
    // Rows: the order's kind and the line's; columns: price_from_item_file
    // 'Y' or not. A non-inventory order has only non-inventory lines.
    struct Row {
        bool inventory_order;
        bool inventory_line;
        PriceSource from_item_file;
        PriceSource otherwise;
    };
    static constexpr Row table[] = {
        {true, true, PriceSource::item, PriceSource::form},
        {true, false, PriceSource::asked, PriceSource::form},
        {false, false, PriceSource::form, PriceSource::form},
    };
    const bool from_item_file = config.price_from_item_file() == 'Y';
    for (const Row& row : table)
        if (row.inventory_order == inventory_order && row.inventory_line == (inventory_order && inventory_line))
            return from_item_file ? row.from_item_file : row.otherwise;
    return PriceSource::form;
}

UnitPrice ask_unit_price(Module& m, bool offer_to_item) {
    ui::Display& d = m.display;
    UnitPrice answer;
    for (;;) {
        std::string text;
        ui::input_field(d, "\n\n\r Unit price", text, 8, true);
        const std::optional<double> price = entry::typed_decimal(text);
        if (price && usable_price(*price)) {
            answer.price = static_cast<float>(*price);
            break;
        }
        ui::beep(d, 500, ui::refused_beep_ms);
    }
    if (offer_to_item) answer.to_item = ui::ask_choice(d, "Add Price to Item file (Y/n)", 'Y', 'N') == 0;
    return answer;
}

LineAddCheck check_line_add(OpenFiles& files, LineAddEntry& entry) {
    Module& m = files.module();
    LineForm& form = entry.form();
    SalesOrderLine& line = entry.line();
    const SalesOrderHeader& header = entry.header();
    LineAddCheck result;
    const std::string number = value_of(form, line_field::item_number);
    if (number.empty()) {
        result.result = -1;
        return result;
    }
    clear_marks(form, 1, line_field_count);
    bool rejected = false;

    const double qty = float_field(form, line_field::qty_ordered, rejected);
    const double typed_price = float_field(form, line_field::unit_price, rejected);
    const bool inventory_order = header.inventory_so() == 'Y';
    const bool inventory_line = inventory_order && value_of(form, line_field::inventory_item) == "Y";
    const PriceSource source = price_source(m.config, inventory_order, inventory_line);

    if (inventory_line) {
        const std::int16_t rec = line_item(files, number, entry.item());
        if (rec == 0) {
            reject(form, line_field::item_number, rejected);
        } else {
            result.item_rec = rec;
            line.set_unit_price(source == PriceSource::item ? item_price(m, entry.item(), qty, result)
                                                            : static_cast<float>(typed_price));
        }
    } else {
        line.set_unit_price(source == PriceSource::asked ? ask_unit_price(m, false).price
                                                         : static_cast<float>(typed_price));
        NonInventoryRecord nonstock;
        nonstock.set_item_no(number);
        nonstock.set_description(value_of(form, line_field::description));
        result.nonstock = nonstock;
    }

    line.set_due_day(header.due_day());
    line.set_qty_ordered(static_cast<float>(qty));
    if (qty == 0) {
        reject(form, line_field::qty_ordered, rejected);
    } else if (result.item_rec != 0 && qty > 0) {
        result.qty_on_orders = static_cast<std::int32_t>(qty);
    }
    line.set_discount_applies(first_character(value_of(form, line_field::discount_applies)));
    if (rejected) {
        result.result = 1;
        result.item_rec = 0;
    }
    return result;
}

int check_line_change(Module& m, LineChangeEntry& entry) {
    LineForm& form = entry.form();
    SalesOrderLine& line = entry.line();
    clear_marks(form, 0, line_field_count);
    bool rejected = false;
    const double ordered = float_field(form, line_field::qty_ordered, rejected);
    const double price = float_field(form, line_field::unit_price, rejected);
    const double shipped = float_field(form, line_field::qty_shipped, rejected);
    line.set_qty_ordered(static_cast<float>(ordered));
    line.set_discount_applies(first_character(value_of(form, line_field::discount_applies)));
    line.set_unit_price(static_cast<float>(price));
    line.set_qty_shipped(static_cast<float>(shipped));
    const std::string date = value_of(form, line_field::date_shipped);
    ShopDay day = 0;
    if (!date.empty()) {
        day = ui::text_to_shop_day(m.display, date);
        if (day == 0) reject(form, line_field::date_shipped, rejected);
    }
    line.set_shipped_day(day);
    return rejected ? 1 : 0;
}

std::int32_t qty_on_orders_change(const SalesOrderLine& was, const SalesOrderLine& now) {
    double change = 0;
    if (now.qty_ordered() > 0 && was.qty_ordered() > 0)
        change = static_cast<double>(now.qty_ordered()) - was.qty_ordered();
    if (now.qty_shipped() > 0 && was.qty_shipped() > 0)
        change += static_cast<double>(was.qty_shipped()) - now.qty_shipped();
    // The line as it was comes from the file, where a damaged record may
    // hold any number.
    return whole_units(change);
}

void adjust_item_for_line_change(OpenFiles& files, const SalesOrderLine& was, const SalesOrderLine& now) {
    const std::int32_t change = qty_on_orders_change(was, now);
    if (was.item_rec() == 0 || change == 0) return;
    ItemRecord item = read_linked_item(files, was.item_rec());
    item.set_qty_on_sales_orders(add_units(item.qty_on_sales_orders(), change));
    orders_detail::write_item(files, was.item_rec(), item);
}

}  // namespace qk
