#pragma once

// The two chains of order lines: the lines of one order (from the header's
// first_line_link along next_line_link) and the inventory lines of one item
// over all orders (from the item's first_so_line_link along
// next_item_line_link). Every walk is bounded: a link outside QKSOLN.DAT or
// a chain that never ends shows the damage and leaves the module
// (chain_damaged) before anything more is written. Each operation comes in
// two forms: on the files of a menu operation (each file opened once for
// it) and on the module (the files opened for the call).

#include <cstdint>
#include <vector>

#include "frame/module.h"
#include "frame/open_files.h"
#include "records/item.h"
#include "records/sales_order.h"

namespace qk {

// A line as read, with its record number.
struct OrderLine {
    std::int16_t rec = 0;
    SalesOrderLine line;
};

// The lines of the order in chain order.
std::vector<OrderLine> order_lines(Module& m, const SalesOrderHeader& header);
std::vector<OrderLine> order_lines(OpenFiles& files, const SalesOrderHeader& header);
// The lines of the item over all orders, in chain order.
std::vector<OrderLine> item_lines(Module& m, const ItemRecord& item);

// The number of lines of the order, counted along its chain; last is left
// holding the last line (unchanged when there are none).
std::int16_t count_lines(Module& m, const SalesOrderHeader& header, SalesOrderLine& last);
std::int16_t count_lines(Module& m, const SalesOrderHeader& header);
std::int16_t count_lines(OpenFiles& files, const SalesOrderHeader& header);

// Adds line (its fields filled, links 0) as the last line of the order in
// header record header_rec and, for an inventory line (item_rec not 0, item
// holding that item), as the last line of the item. Gives it its record
// number (take_free_record on QKSLNPTR.DAT), its chain fields and line_no,
// updates header and item (in memory and on file) where a chain starts, and
// writes the line. Returns its record number.
std::int16_t append_line(Module& m, std::int16_t header_rec, SalesOrderHeader& header, std::int16_t item_rec,
                         ItemRecord& item, SalesOrderLine& line);
// The same for a non-inventory line.
std::int16_t append_line(Module& m, std::int16_t header_rec, SalesOrderHeader& header, SalesOrderLine& line);
std::int16_t append_line(OpenFiles& files, std::int16_t header_rec, SalesOrderHeader& header, std::int16_t item_rec,
                         ItemRecord& item, SalesOrderLine& line);
std::int16_t append_line(OpenFiles& files, std::int16_t header_rec, SalesOrderHeader& header, SalesOrderLine& line);

// Takes line (record r, as read) out of both its chains and frees it
// (so_rec and item_rec 0, the rest as it was). Where the line started a
// chain, the item is read into item (and written) or the order's header into
// header (and written); otherwise they are left as they are. A line that
// is free already is left alone.
void remove_line(Module& m, std::int16_t r, SalesOrderLine& line, SalesOrderHeader& header, ItemRecord& item);
void remove_line(OpenFiles& files, std::int16_t r, SalesOrderLine& line, SalesOrderHeader& header, ItemRecord& item);

}  // namespace qk
