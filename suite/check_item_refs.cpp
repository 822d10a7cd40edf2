// The single links of items: a sales order item and its order name each
// other, an item's work order is a live one of its own, and an item and
// its volume discount table name each other.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orders/sales_order_item.h"
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

using Header = SalesOrderHeader;

const ItemFacts& item_at(const CheckData& d, std::int32_t n) { return d.item_table[static_cast<std::size_t>(n)]; }
const Header& order_at(const CheckData& d, std::int32_t n) { return d.orders.records[static_cast<std::size_t>(n)]; }
bool live_item_at(const CheckData& d, std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) < d.item_table.size() && item_at(d, n).live;
}
// An item's number as text.
std::string number_of(const CheckData& d, std::int32_t n) {
    return text_of(d.item_table.number(static_cast<std::size_t>(n)));
}
bool live_order_at(const CheckData& d, std::int32_t n) { return d.orders.in_range(n) && !order_at(d, n).is_free(); }

constexpr std::string_view so_link_field = field_name<ItemRecord>("so_link");
constexpr std::string_view so_item_rec_field = field_name<Header>("so_item_rec");

// Each order's so_item_rec names the live item "SO-" and its number, whose
// so_link names the order. Returns, for each item, the order that names it
// so (0 = none).
std::vector<std::int32_t> check_orders_to_items(const CheckData& d, Problems& problems) {
    std::vector<std::int32_t> claimed_by(d.item_table.size(), 0);
    for (std::int32_t h = 1; h < d.orders.count(); ++h) {
        const Header& order = order_at(d, h);
        const std::int32_t n = order.so_item_rec();
        if (order.is_free() || n == 0) continue;
        const std::string number = so_item_number(order.so_no());
        if (!live_item_at(d, n)) {
            problems.add({Header::file_name, h, std::string(so_item_rec_field),
                          "is " + std::to_string(n) + ", not a live record of " + ItemRecord::file_name,
                          "0 or the record of the item " + quoted(number)});
        } else if (number_of(d, n) != number) {
            problems.add({Header::file_name, h, std::string(so_item_rec_field),
                          "is " + std::to_string(n) + ", the item " + quoted(number_of(d, n)) +
                              ", not the order's item " + quoted(number),
                          "0 or the record of the item " + quoted(number)});
        } else {
            claimed_by[static_cast<std::size_t>(n)] = h;
            if (item_at(d, n).so_link != h)
                problems.add({ItemRecord::file_name, n, std::string(so_link_field),
                              "is " + std::to_string(item_at(d, n).so_link) + ", but " + Header::file_name +
                                  " record " + std::to_string(h) + " names this item as its sales order item",
                              std::to_string(h)});
        }
    }
    return claimed_by;
}

// An item's so_link that no order's so_item_rec answers: the order has lost
// its link when the item bears the order's number, else the item's link
// is wrong.
void check_items_to_orders(const CheckData& d, const ItemTable& items, const std::vector<std::int32_t>& claimed_by,
                           Problems& problems) {
    for (const std::int32_t n : items.linked()) {
        const ItemFacts& facts = items[static_cast<std::size_t>(n)];
        const std::int32_t h = facts.so_link;
        if (!facts.live || h == 0 || claimed_by[static_cast<std::size_t>(n)] != 0) continue;
        const std::string item_no = number_of(d, n);
        // An order and item that name each other, the item under another
        // number: reported with the order.
        if (live_order_at(d, h) && order_at(d, h).so_item_rec() == n) continue;
        if (!live_order_at(d, h)) {
            problems.add({ItemRecord::file_name, n, std::string(so_link_field),
                          "is " + std::to_string(h) + ", not a live record of " + Header::file_name,
                          "0 or the record of the order the item stands for"});
        } else if (const Header& order = order_at(d, h); item_no == so_item_number(order.so_no())) {
            problems.add({Header::file_name, h, std::string(so_item_rec_field),
                          "is " + std::to_string(order.so_item_rec()) + ", but " + ItemRecord::file_name + " record " +
                              std::to_string(n) + " " + quoted(item_no) + " names this order in so_link",
                          std::to_string(n)});
        } else {
            problems.add({ItemRecord::file_name, n, std::string(so_link_field),
                          "is " + std::to_string(h) + ", an order whose item would be " +
                              quoted(so_item_number(order.so_no())) + ", not " + quoted(item_no),
                          "0 or the record of the order the item stands for"});
        }
    }
}

// Each item's work order is a live record of QKWO.DAT that no other item
// names.
void check_work_order_links(const CheckData& d, const ItemTable& items, Problems& problems) {
    if (!d.work_orders.present) return;
    const std::string field(field_name<ItemRecord>("work_order_link"));
    std::vector<std::int32_t> built_by(d.work_orders.records.size(), 0);
    for (const std::int32_t n : items.linked()) {
        const ItemFacts& facts = items[static_cast<std::size_t>(n)];
        const std::int32_t w = facts.work_order_link;
        if (!facts.live || w == 0) continue;
        if (!d.work_orders.in_range(w) || d.work_orders.records[static_cast<std::size_t>(w)].is_free()) {
            problems.add({ItemRecord::file_name, n, field,
                          "is " + std::to_string(w) + ", not a live record of " + WorkOrderRecord::file_name,
                          "0 or the item's work order"});
        } else if (const std::int32_t other = built_by[static_cast<std::size_t>(w)]; other != 0) {
            problems.add({ItemRecord::file_name, n, field,
                          "is " + std::to_string(w) + ", the work order of " + ItemRecord::file_name + " record " +
                              std::to_string(other) + " already",
                          "0 or a work order of its own"});
        } else {
            built_by[static_cast<std::size_t>(w)] = n;
        }
    }
}

constexpr Field table_item_no = field_named(VolumeDiscountRecord::fields, "item_no");
static_assert(table_item_no.width == sizeof(TextKey));

// The table an item's volume_discount_link names is a table of the item.
// Returns, for each table, the item that links to it (0 = none); a link to
// a table of another item is reported here, and the table is not blamed.
std::vector<std::int32_t> check_items_to_tables(const CheckData& d, const ItemTable& items, Problems& problems) {
    std::vector<std::int32_t> linked_from(d.volume_discounts.records.size(), 0);
    const std::string field(field_name<ItemRecord>("volume_discount_link"));
    for (const std::int32_t n : items.linked()) {
        const ItemFacts& item = items[static_cast<std::size_t>(n)];
        const std::int32_t link = item.volume_discount_link;
        if (!item.live || link == 0) continue;
        const bool fits = d.volume_discounts.in_range(link) &&
                          key_in(d.volume_discounts.records[static_cast<std::size_t>(link)], table_item_no) ==
                              items.number(static_cast<std::size_t>(n));
        if (d.volume_discounts.in_range(link)) linked_from[static_cast<std::size_t>(link)] = n;
        if (!fits)
            problems.add({ItemRecord::file_name, n, field,
                          "is " + std::to_string(link) + ", not a table of the item " + quoted(number_of(d, n)),
                          "0 or the " + std::string(VolumeDiscountRecord::file_name) + " record of the item"});
    }
    return linked_from;
}

// The first live item of each number.
std::unordered_map<std::string, std::int32_t> items_by_number(const CheckData& d) {
    std::unordered_map<std::string, std::int32_t> by_number;
    for (auto n = static_cast<std::int32_t>(d.item_table.size()) - 1; n >= 1; --n)
        if (item_at(d, n).live) by_number[number_of(d, n)] = n;
    return by_number;
}

// A live table that no item links to: its item is not on file, or the
// item's link is 0 (the item is to blame), or the item has another table.
void check_unlinked_table(const CheckData& d, std::int32_t t,
                          const std::unordered_map<std::string, std::int32_t>& items, Problems& problems) {
    const std::string item_no = d.volume_discounts.records[static_cast<std::size_t>(t)].item_no();
    const auto found = items.find(item_no);
    if (found == items.end()) {
        problems.add({VolumeDiscountRecord::file_name, t, std::string(field_name<VolumeDiscountRecord>("item_no")),
                      quoted(item_no) + " is not the number of a live item of " + ItemRecord::file_name,
                      "the number of the item whose table it is, or a free record"});
        return;
    }
    const std::int32_t n = found->second;
    const std::string link_field(field_name<ItemRecord>("volume_discount_link"));
    if (problems.reported(ItemRecord::file_name, n, link_field)) return;
    const std::int32_t link = item_at(d, n).volume_discount_link;
    if (link == 0)
        problems.add({ItemRecord::file_name, n, link_field,
                      "is 0, but " + std::string(VolumeDiscountRecord::file_name) + " record " + std::to_string(t) +
                          " is the table of the item " + quoted(item_no),
                      std::to_string(t)});
    else
        problems.add({VolumeDiscountRecord::file_name, t, std::string(field_name<VolumeDiscountRecord>("item_no")),
                      quoted(item_no) + " is the item of " + ItemRecord::file_name + " record " + std::to_string(n) +
                          ", whose table is record " + std::to_string(link),
                      "a free record (the item has one table)"});
}

void check_volume_discount_links(const CheckData& d, const ItemTable& items, Problems& problems) {
    if (!d.volume_discounts.present) return;
    const std::vector<std::int32_t> linked_from = check_items_to_tables(d, items, problems);
    std::optional<std::unordered_map<std::string, std::int32_t>> by_number;
    for (std::int32_t t = 1; t < d.volume_discounts.count(); ++t) {
        if (d.volume_discounts.records[static_cast<std::size_t>(t)].is_free() ||
            linked_from[static_cast<std::size_t>(t)] != 0)
            continue;
        // Built only when a table is found without its item: sound files never need it.
        if (!by_number) by_number = items_by_number(d);
        check_unlinked_table(d, t, *by_number, problems);
    }
}

}  // namespace

void check_item_references(const CheckData& d, const ItemTable& items, Problems& problems) {
    if (!d.items.present) return;
    if (d.orders.present) {
        check_items_to_orders(d, items, check_orders_to_items(d, problems), problems);
    }
    check_work_order_links(d, items, problems);
    check_volume_discount_links(d, items, problems);
}

}  // namespace qk::suite
