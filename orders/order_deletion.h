#pragma once

// Taking an order out of the order files for good: after it was closed into
// the history, force closed, or refused at the credit check.

#include <cstdint>

#include "frame/module.h"

namespace qk {

inline constexpr const char* order_deleted_text = "\n\n\r Sales Order %s deleted";

// Frees the order in header record header_rec with its lines (each taken out
// of its order's and its item's chain) and their non-inventory records,
// clears the back link of the order's sales order item, shows "Sales Order
// ... deleted" and empties the header. Item quantities are left as they are.
// Record 0 and a free header are never deleted. The caller holds the data
// lock.
void delete_closed_order(Module& m, std::int16_t header_rec);

}  // namespace qk
