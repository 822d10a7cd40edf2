// The one pass over QKITEM.DAT that feeds the rules reading every item.
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

constexpr Field item_no_field = field_named(ItemRecord::fields, "item_no");
static_assert(item_no_field.width == sizeof(TextKey));

}  // namespace

ItemTable item_facts(const Loaded<ItemRecord>& items) {
    ItemTable table(items.records.size());
    for (std::size_t n = 1; n < table.size(); ++n) {
        const ItemRecord& item = items.records[n];
        if (!live_item(item)) continue;
        ItemFacts& facts = table[n];
        facts.live = true;
        facts.number = key_in(item, item_no_field);
        facts.qty_on_sales_orders = item.qty_on_sales_orders();
        facts.first_so_line_link = item.first_so_line_link();
        facts.first_structure_link = item.first_structure_link();
        facts.first_where_used_link = item.first_where_used_link();
        facts.first_allocation_link = item.first_allocation_link();
        facts.so_link = item.so_link();
        facts.work_order_link = item.work_order_link();
        facts.volume_discount_link = item.volume_discount_link();
        facts.class_no = item.class_no();
        facts.prev_in_class = item.prev_in_class();
        facts.next_in_class = item.next_in_class();
    }
    return table;
}

}  // namespace qk::suite
