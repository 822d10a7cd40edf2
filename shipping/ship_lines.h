#pragma once

// The steps of a shipment that follow the order's lines: every open
// quantity shipped at once, or the quantities typed per line, with their
// items, the order's costs and the salesperson's shipment credit.

#include <cstdint>
#include <vector>

#include "records/item.h"
#include "records/sales_order.h"
#include "shipping/shipment.h"

namespace qk {

// Ships every line's open quantity; the order becomes shipped complete.
void ship_complete(Shipment& s, std::vector<OrderLine>& lines);

// Ships the quantities typed per line (shipped[i] for lines[i]); the order
// becomes shipped complete when every line is, partially shipped otherwise.
void ship_by_line(Shipment& s, std::vector<OrderLine>& lines, const std::vector<std::int32_t>& shipped);

// The item side of one shipped line: q off the item's quantity on sales
// orders and, with the stock flag set, its unit costs x q onto the order
// and (unless the item is of type 3) q from stock on hand to usage.
void ship_item_quantity(Shipment& s, std::int32_t q, std::int16_t item_rec);

// Adds the item's unit costs, both parts of each, times q to the order's
// material, labour and overhead costs.
void add_shipped_costs(SalesOrderHeader& header, const ItemRecord& item, double q);

// Credits the order's whole price to its salesperson's shipments, with the
// commission worked out again and today as the last activity.
void credit_salesperson_shipment(Shipment& s);

}  // namespace qk
