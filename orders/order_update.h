#pragma once

// The order update that every change of an order ends with: the totals
// recomputed from the lines, the change of price booked on the salesperson,
// the sales order item kept for an inventory order, and the header
// written. And the reverse of the booking, when an order is taken out.
// Both run inside the caller's locked section: they read every record they
// change afresh and ask nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "frame/module.h"
#include "frame/open_files.h"
#include "records/sales_order.h"
#include "ui/dates.h"

namespace qk {

struct OrderUpdate {
    // The header as written.
    SalesOrderHeader header;
    // What to tell the user once the locked section is over; empty for
    // nothing.
    std::string note;
};

// Updates the order in header record header_rec. With rebuild the sales
// order item's structure is built anew from the lines. Nothing when the
// header is free by now (the order was taken out meanwhile).
std::optional<OrderUpdate> update_order(OpenFiles& files, std::int16_t header_rec, bool rebuild, ShopDay today);

// update_order in a locked section of its own; what it has to say is shown
// once the section is over. Nothing when the lock could not be had (the
// busy message was shown) or the order is gone.
std::optional<OrderUpdate> update_order_locked(OpenFiles& files, std::int16_t header_rec, bool rebuild, ShopDay today);

// Takes the order's price off its salesperson's bookings.
void reverse_bookings(OpenFiles& files, const SalesOrderHeader& header, ShopDay today);

// Today's shop day for the salesperson's last activity (0 outside the
// calendar), taken before a locked section starts.
ShopDay activity_day(Module& m);

}  // namespace qk
