#pragma once

// Whether an open sales order still refers to a master record: the check
// before a customer, salesperson, account or terms code is deleted.

#include <cstdint>

#include "frame/module.h"
#include "orders/sales_order_files.h"

namespace qk {

// True when some open order has rec in the field the mode searches.
bool open_order_refers(Module& m, std::int16_t rec, SoSearchMode mode);

}  // namespace qk
