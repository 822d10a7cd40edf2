#pragma once

// The orders of the printed sales order tests.

#include "tests/orders/order_data.h"

namespace qk::test {

// SO1001 for FIFTEEN LTD (a bill-to name 2, no ship-to name 2), not shipped,
// 10 % discount: a line the discount reaches, one it does not ('*'), a
// credit of -2 and a non-inventory line of quantity 0 (both '&'); no tax and
// no shipping.
inline void add_marked_order(OrderInstallation& install) {
    SalesOrderHeader h = install.header("SO1001", fifteen_ltd, 10, {1996, 5, 31});
    h.set_discount_pct(10);
    h.set_price(15.00);
    h.set_discount(1.40);
    h.set_total(13.60);
    h.set_ship_via("UPS GROUND");
    h.set_fob("DAYTON");
    h.set_customer_po_no("PO-778");
    h.set_our_order_no("OUR-1");
    h.set_entered_by("MARY");
    h.set_remarks("RUSH");
    h.set_revision(2);
    install.orders().order(h, {item_line(bolt, 10, 1.50f), item_line(nut, 5, 0.20f, 0, 'N'),
                               item_line(washer, -2, 0.50f), text_line("FREIGHT", "RETURN HANDLING", 0, 5.00f)});
}

// SO2002 for TWELVE INC (no second names), partially shipped: 10 ordered 4
// shipped, 5 ordered 5 shipped; tax and shipping charges.
inline void add_shipped_order(OrderInstallation& install) {
    SalesOrderHeader h = install.header("SO2002", twelve_inc, 20, {1996, 5, 20});
    h.set_price(16.00);
    h.set_sales_tax(0.96);
    h.set_shipping(4.50);
    h.set_total(21.46);
    h.set_ship_via("TRUCK");
    h.set_customer_po_no("778-B");
    install.orders().order(h, {item_line(bolt, 10, 1.50f, 4), item_line(nut, 5, 0.20f, 5)});
}

}  // namespace qk::test
