#pragma once

// The release 1.2 installation of the upgrade tests, in the old formats
// written by the suite's stand-in.

#include "suite/old_release_files.h"

namespace qk::test {

// Two orders: A100 with a discount and tax, B200 with neither, so that
// nothing of the first may show in the second; and one closed order.
inline suite::Release12Files release12_files() {
    suite::Release12OrderSpec a;
    a.so_no = "A100";
    a.customer_rec = 3;
    a.account_rec = 2;
    a.salesperson_rec = 1;
    a.so_item_rec = 9;
    a.ship_via = "UPS";
    a.remarks = "FIRST ORDER";
    a.booked_day = 200;
    a.due_day = 210;
    a.discount_pct = 10;
    a.tax_rate = 5;
    a.material_cost = 4.5f;
    a.flags = {'Y', 'Y', 2, 20};
    a.lines = {{5, 10, 2, 0, true}, {6, 5, 1, 0, false}};
    suite::Release12OrderSpec b;
    b.so_no = "B200";
    b.shipping = 3.25f;
    b.lines = {{0, 7, 1, 0, true}};
    suite::Release12HistorySpec h;
    h.so_no = "H1";
    h.customer_rec = 3;
    h.terms_text = " 2.0% 10 NET 30";
    h.discount_pct = 10;
    h.tax_rate = 5;
    h.price = 100;
    h.shipping = 3;
    h.labor_cost = 12.5f;
    h.inventory_so = 'Y';
    h.revision = 1;
    return suite::Release12Files().order(a).order(b).history(h);
}

}  // namespace qk::test
