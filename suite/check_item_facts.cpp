// The one pass over QKITEM.DAT that feeds the rules reading the items.
#include "suite/check_item_facts.h"

namespace qk::suite {

namespace {

constexpr Field item_no_field = field_named(ItemRecord::fields, "item_no");
static_assert(item_no_field.width == sizeof(TextKey));

// Written field by field where the facts are kept, and never read back
// here: facts made apart and copied in, or fields read back just after
// they were written, are read in wider words than they were written in,
// which the processor serves slowly, once for each of the 30,000 items.
// The facts and number are fresh (all fields 0) and only the fields of
// a live item are written. True for a live item that holds a link to a
// record of another file.
bool fill_facts(ItemFacts& facts, TextKey& number, const ItemRecord& item) {
    facts.first_byte = item.item_no_first_byte();
    if (!live_item(item)) return false;
    facts.live = true;
    number = key_in(item, item_no_field);
    facts.qty_on_sales_orders = item.qty_on_sales_orders();
    facts.first_so_line_link = item.first_so_line_link();
    facts.class_no = item.class_no();
    facts.prev_in_class = item.prev_in_class();
    facts.next_in_class = item.next_in_class();
    const std::int16_t links[] = {item.first_structure_link(),  item.first_where_used_link(),
                                  item.first_allocation_link(), item.so_link(),
                                  item.work_order_link(),       item.volume_discount_link()};
    facts.first_structure_link = links[0];
    facts.first_where_used_link = links[1];
    facts.first_allocation_link = links[2];
    facts.so_link = links[3];
    facts.work_order_link = links[4];
    facts.volume_discount_link = links[5];
    return (links[0] | links[1] | links[2] | links[3] | links[4] | links[5]) != 0;
}

}  // namespace

void ItemTable::add(std::span<const ItemRecord> items) {
    const std::size_t from = facts_.size();
    facts_.resize(from + items.size());
    numbers_.resize(from + items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const bool linked = fill_facts(facts_[from + k], numbers_[from + k], items[k]);
        live_count_ += live_item(items[k]) ? 1 : 0;
        if (linked) linked_.push_back(static_cast<std::int32_t>(from + k));
    }
}

ItemTable item_facts(std::span<const ItemRecord> items) {
    ItemTable table;
    table.add(items);
    return table;
}

std::string text_of(const TextKey& key) {
    std::string text;
    for (const std::uint64_t half : {key.high, key.low})
        for (int shift = 56; shift >= 0; shift -= 8) {
            const auto c = static_cast<char>((half >> shift) & 0xff);
            if (c == 0) return text;
            text += c;
        }
    return text;
}

}  // namespace qk::suite
