/*
 * Builds open sales orders as linked records in memory and, in a separate step, writes them as the
 * order files. build_sales_orders numbers records by the size of the vector they are pushed to,
 * chains lines along their order and hands inventory lines to link_to_item, which chains them
 * along their item and adjusts its quantity on order. The items change in the caller's vector and
 * are not written here, so the caller has to store them for the files to agree.
 */
#include "suite/sales_order_files.h"

#include <cmath>
#include <map>

#include "suite/free_list_file.h"
#include "suite/record_io.h"

namespace qk::suite {

namespace {

// The line's item side: the item's chain and its quantity on sales orders.
void link_to_item(SalesOrderFiles& files, std::vector<ItemRecord>& items, std::map<std::int16_t, std::int16_t>& last,
                  std::int16_t rec, SalesOrderLine& line) {
    const std::int16_t item_rec = line.item_rec();
    if (item_rec < 1 || static_cast<std::size_t>(item_rec) >= items.size())
        throw SuiteError("order line of item record " + std::to_string(item_rec) + " not in the item file");
    ItemRecord& item = items[static_cast<std::size_t>(item_rec)];
    // `last` holds the latest line record of each item met so far. The first line of an item
    // replaces whatever head the item record had.
    if (auto at = last.find(item_rec); at == last.end()) {
        item.set_first_so_line_link(rec);
    } else {
        // The earlier line is already in files.lines and is changed there; the current one is not
        // pushed yet, so it is changed through the reference.
        line.set_prev_item_line_link(at->second);
        files.lines[static_cast<std::size_t>(at->second)].set_next_item_line_link(rec);
    }
    last[item_rec] = rec;
    if (line.qty_ordered() > 0) {
        // Truncation is toward zero: 10.5 ordered and 3 shipped add 7, while 2 ordered and 5
        // shipped take 3 off.
        const auto open = static_cast<std::int32_t>(std::trunc(line.qty_ordered() - line.qty_shipped()));
        item.set_qty_on_sales_orders(item.qty_on_sales_orders() + open);
    }
}

}  // namespace

SalesOrderFiles build_sales_orders(const std::vector<SalesOrderSpec>& specs, std::vector<ItemRecord>& items) {
    SalesOrderFiles files;
    files.headers.push_back(SalesOrderHeader::reserved());
    files.lines.push_back(SalesOrderLine::reserved());
    files.nonstock.push_back(NonInventoryRecord::reserved());
    std::map<std::int16_t, std::int16_t> last_of_item;
    for (const SalesOrderSpec& spec : specs) {
        const auto header_rec = static_cast<std::int16_t>(files.headers.size());
        SalesOrderHeader header = spec.header;
        header.set_self_rec(header_rec);
        // The given header may carry a link of its own; an order without lines has to end with 0.
        header.set_first_line_link(0);
        std::int16_t previous = 0;
        std::int16_t line_no = 0;
        for (const SalesOrderLineSpec& l : spec.lines) {
            const auto rec = static_cast<std::int16_t>(files.lines.size());
            SalesOrderLine line;
            line.set_so_rec(header_rec);
            line.set_item_rec(l.item_rec);
            line.set_line_no(++line_no);
            line.set_unit_price(l.unit_price);
            line.set_qty_ordered(l.qty_ordered);
            line.set_qty_shipped(l.qty_shipped);
            line.set_shipped_day(l.shipped_day);
            line.set_due_day(header.due_day());
            line.set_discount_applies(l.discount_applies);
            line.set_prev_line_link(previous);
            if (previous == 0)
                header.set_first_line_link(rec);
            else
                files.lines[static_cast<std::size_t>(previous)].set_next_line_link(rec);
            previous = rec;
            // Both branches still set links on the line, so they have to run before the push
            // below, which stores a copy.
            if (l.item_rec != 0) {
                link_to_item(files, items, last_of_item, rec, line);
            } else {
                NonInventoryRecord text;
                text.set_item_no(l.item_no);
                text.set_description(l.description);
                line.set_nonstock_rec(static_cast<std::int16_t>(files.nonstock.size()));
                files.nonstock.push_back(text);
            }
            files.lines.push_back(line);
        }
        files.headers.push_back(header);
    }
    return files;
}

void write_sales_order_files(const std::string& data_dir, const SalesOrderFiles& files) {
    write_records(in_dir(data_dir, SalesOrderHeader::file_name), files.headers);
    write_records(in_dir(data_dir, SalesOrderLine::file_name), files.lines);
    write_records(in_dir(data_dir, NonInventoryRecord::file_name), files.nonstock);
    write_free_list(in_dir(data_dir, SalesOrderLine::free_list_name), {});
}

}  // namespace qk::suite
