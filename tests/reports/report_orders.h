#pragma once

// The orders of the open, overdue and backorder report tests (today is
// 05/14/96):
//
//   A100  TWELVE INC   partially shipped (20), due yesterday, 10 % discount
//         chain: BOLT 10 ordered 4 shipped (line 3), NUT 5/5 (line 1),
//                BOLT -3, a credit (line 2)
//   B200  FIFTEEN LTD  open (10), due today
//         chain: WASHER 8 (line 2), BOLT 2 (line 1)
//   C300  TWELVE INC   shipped complete (60), due yesterday
//         chain: GEAR 4/4 (line 1), NUT 3 ordered 1 shipped (line 2)
//   D400  FIFTEEN LTD  non-inventory, open, due yesterday: SERVICE 1 (line 1)
//   E500  TWELVE INC   open, due yesterday, no lines
//
// So the 5/5 line and the credit are on an overdue backorder, B200 is due
// today (not overdue), C300 is overdue by its day but shipped complete, and
// by item BOLT's lines come as B200 line 1 before A100 line 3.

#include <filesystem>

#include "tests/orders/order_data.h"

namespace qk::test {

// The golden files of the report tests.
inline std::filesystem::path report_golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

inline void add_report_orders(OrderInstallation& install) {
    SalesOrderHeader a = install.header("A100", twelve_inc, 20, order_yesterday);
    a.set_discount_pct(10);
    install.orders().order(a, {item_line(bolt, 10, 1.50f, 4, 'Y', 3), item_line(nut, 5, 0.20f, 5, 'N', 1),
                               item_line(bolt, -3, 1.50f, 0, 'Y', 2)});
    install.orders().order(install.header("B200", fifteen_ltd, 10, order_today),
                           {item_line(washer, 8, 0.10f, 0, 'Y', 2), item_line(bolt, 2, 1.50f, 0, 'Y', 1)});
    install.orders().order(install.header("C300", twelve_inc, 60, order_yesterday),
                           {item_line(gear, 4, 7.25f, 4), item_line(nut, 3, 0.20f, 1)});
    install.orders().order(install.header("D400", fifteen_ltd, 10, order_yesterday, false),
                           {text_line("SERVICE", "ON-SITE SERVICE", 1, 95.0f)});
    install.orders().order(install.header("E500", twelve_inc, 10, order_yesterday), {});
}

}  // namespace qk::test
