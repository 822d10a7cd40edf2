#pragma once

// The item question of the open order reports by item: only an item that
// has lines on sales orders is taken.

#include <optional>

#include "records/item.h"
#include "frame/module.h"
#include "records/record.h"

namespace qk {

inline constexpr const char* no_open_orders_text = "   This item has no open Sales Orders.";

// Asks "\n\r Item number" until an item on file with order lines is typed
// (an item without any gets the message and a beep); nothing when the entry
// is left empty.
std::optional<Found<ItemRecord>> select_item_with_orders(Module& m);

}  // namespace qk
