#include "orders/order_deletion.h"

#include <cstdio>

#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/order_chains.h"
#include "orders/sales_order_files.h"
#include "platform/chain_walk.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Empties the non-inventory record of a line. A link outside the file (read
// as an empty record) or to a free record has nothing left to free.
void free_nonstock(Module& m, std::int16_t rec) {
    if (rec <= 0) return;
    NonInventoryRecord probe;
    read_nonstock(m, rec, probe);
    if (probe.is_free()) return;
    if (write_nonstock(m, rec, NonInventoryRecord{}) == 0) write_failed(m, NonInventoryRecord::file_name);
}

// Takes the lines off one by one from the front of the order's chain, each
// read afresh: removing a line relinks its neighbours on file. A line that
// is not this order's (free, another order's, or past the end of the file,
// which reads as an empty line) means the chain is damaged.
void remove_all_lines(Module& m, std::int16_t header_rec, SalesOrderHeader& header) {
    ChainWalk walk(max_record_number + 1);
    for (std::int16_t r = header.first_line_link(); walk.follow(r); r = header.first_line_link()) {
        SalesOrderLine line;
        read_line(m, r, line);
        if (line.so_rec() != header_rec) chain_damaged(m, SalesOrderLine::file_name, r);
        free_nonstock(m, line.nonstock_rec());
        ItemRecord item;
        remove_line(m, r, line, header, item);
    }
    if (walk.damaged()) chain_damaged(m, SalesOrderLine::file_name, header.first_line_link());
}

// The order's sales order item keeps its structure for the manufacturing
// module; only its link back to this order goes. An item that points at
// another order by now is left alone.
void unlink_so_item(Module& m, std::int16_t header_rec, std::int16_t item_rec) {
    if (item_rec <= 0 || item_rec >= orders_detail::item_count(m)) return;
    ItemRecord item;
    orders_detail::read_item(m, item_rec, item);
    if (item.so_link() != header_rec) return;
    item.set_so_link(0);
    orders_detail::write_item(m, item_rec, item);
}

}  // namespace

void delete_closed_order(Module& m, std::int16_t header_rec) {
    if (header_rec < 1) return;
    SalesOrderHeader header;
    if (read_so_header(m, header_rec, header) != header_rec || header.is_free()) return;
    remove_all_lines(m, header_rec, header);
    unlink_so_item(m, header_rec, header.so_item_rec());
    // Told deleted only once the header is gone.
    if (write_so_header(m, header_rec, SalesOrderHeader{}) == 0) write_failed(m, SalesOrderHeader::file_name);
    char text[64];
    std::snprintf(text, sizeof text, order_deleted_text, header.so_no().c_str());
    ui::put_text(m.display, text);
}

}  // namespace qk
