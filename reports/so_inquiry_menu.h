#pragma once

// "A Sales Ord. wo/Price" and "B Sales Ord.  w/Price": the sales order
// inquiry. The kind of order is chosen once; then the inquiry's list offers
// the order displays, listings and reports until "Main S/O Menu".

#include "frame/module.h"

namespace qk {

void so_inquiry_menu(Module& m, bool with_prices);

}  // namespace qk
