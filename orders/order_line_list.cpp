/*
 * Turns an order's line chain into a sorted list for display and printing. build_line_list gets
 * the lines from the reader, drops those that fail is_open_line on request, fills one entry per
 * remaining line and sorts last.
 */
#include "orders/order_line_list.h"

#include <utility>

namespace qk {

// 5 ordered with 2 shipped is open; 5 with 5 shipped is not, and neither is 0.5 ordered.
bool is_open_line(const SalesOrderLine& line) {
    return line.qty_ordered() != line.qty_shipped() && line.qty_ordered() >= 1.0f;
}

OrderLineList build_line_list(OrderReader& reader, std::int16_t header_rec, const SalesOrderHeader& header,
                              bool open_lines_only) {
    std::vector<OrderLine> lines = reader.order_lines(header_rec, header);
    // Done before the allocation, so the list is sized for the lines that stay and index i fits
    // both.
    if (open_lines_only) std::erase_if(lines, [](const OrderLine& l) { return !is_open_line(l.line); });
    OrderLineList list = allocate_line_list<OrderLineEntry>(reader.module(), static_cast<std::int32_t>(lines.size()));
    const std::string& due = reader.date_text(header.due_day());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SalesOrderLine& line = lines[i].line;
        OrderLineEntry& entry = list.items[i];
        entry.line_no = line.line_no();
        entry.unit_price = line.unit_price();
        entry.qty_ordered = line.qty_ordered();
        entry.qty_shipped = line.qty_shipped();
        entry.discount_applies = line.discount_applies();
        // 0 marks a non-inventory line, whose texts come from its own record.
        if (line.item_rec() != 0) {
            const ItemRecord& item = reader.item(line.item_rec());
            entry.item_no = item.item_no();
            entry.description = item.description();
        } else {
            const NonInventoryRecord& typed = reader.nonstock(line.nonstock_rec());
            entry.item_no = typed.item_no();
            entry.description = typed.description();
        }
        entry.due_date_text = due;
        entry.last_ship_date_text = reader.date_text(line.shipped_day());
    }
    sort_by_line_no(list);
    return list;
}

void sort_by_line_no(OrderLineList& list) {
    // An insertion sort: a list is short and mostly in order already, and
    // equal numbers keep their order.
    std::vector<OrderLineEntry>& items = list.items;
    // Everything before i is in order already: 3, 1, 2 becomes 1, 3, 2 and then 1, 2, 3. The
    // strict comparison keeps equal numbers from swapping.
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && items[j].line_no < items[j - 1].line_no) {
            std::swap(items[j], items[j - 1]);
            --j;
        }
    }
}

}  // namespace qk
