// The sales order costs report: the whole file of shipped orders or orders
// picked by number, with totals rounded to cents after every order.

#include <gtest/gtest.h>

#include <string>

#include "reports/sales_order_costs.h"
#include "tests/huepick/golden_screen.h"
#include "tests/reports/report_rig.h"

namespace qk {
namespace {

using test::ReportRig;

// S1040 is open (status 10); the others are shipped, each with costs of
// 1.004 that show as 1.00.
void write_orders(const ReportRig& rig) {
    test::write_fixture_masters(rig.dir());
    test::write_open_orders(rig.dir(),
                            {{"S1040", 1, 1, 1, "05/01/96", "06/03/96", "", 1200, 0, 0, 10, 9, 9, 9},
                             {"S1030", 1, 1, 1, "04/22/96", "05/15/96", "05/14/96", 150, 0, 0, 60, 1.004, 2.5, 0.25},
                             {"S1020", 2, 2, 2, "04/15/96", "05/20/96", "05/10/96", 500, 0, 0, 20, 1.004, 1.004, 0},
                             {"S1010", 2, 2, 2, "03/04/96", "04/01/96", "03/29/96", 800, 0, 0, 60, 1.004, 0, 1.004}});
}

TEST(SalesOrderCosts, WholeFilePrintedInNumberOrderWithTotalsOfTheRoundedFigures) {
    ReportRig rig(std::string(test::to_printer_keys) + "F");
    write_orders(rig);
    sales_order_costs(rig.m());
    const std::string printed = rig.printed();
    test::expect_golden(test::reports_golden_dir(), "sales_order_costs.prn", printed);
    // Three materials of 1.004 add up to 3.00, not 3.01: the total is
    // rounded after every order.
    EXPECT_NE(printed.find("             TOTAL       3.00     3.50      1.25     7.75"), std::string::npos);
    EXPECT_EQ(printed.find("S1040"), std::string::npos);
}

TEST(SalesOrderCosts, ByNumberRefusesAnOrderNotShippedAndAsksAgain) {
    // Screen, by number; S1040 is open, X9 no order; S1020; the end.
    ReportRig rig("<Enter>NS1040<Enter>X9<Enter>S1020<Enter><Enter><Enter>");
    write_orders(rig);
    sales_order_costs(rig.m());
    const test::Trace trace = rig.trace();
    const test::Snapshot* refused = trace.first_with("This S/O has not been shipped");
    ASSERT_NE(refused, nullptr);
    test::expect_golden_screen(test::reports_golden_dir(), "costs_not_shipped_screen.txt", *refused);
    EXPECT_NE(trace.first_with(" This is not a valid Sales Order number."), nullptr);
    const test::Snapshot& end = trace.last();
    EXPECT_TRUE(end.contains(" S1020           20      1.00     1.00      0.00     2.01"));
    EXPECT_TRUE(end.contains("             TOTAL       1.00     1.00      0.00     2.00"));
    EXPECT_FALSE(end.contains("Number of Items"));
    EXPECT_FALSE(end.contains("This S/O has not been shipped"));
}

TEST(SalesOrderCosts, NoOrderAskedForShowsNoRecordsFound) {
    ReportRig rig("<Enter>N<Enter><Enter>");
    write_orders(rig);
    sales_order_costs(rig.m());
    EXPECT_TRUE(rig.trace().last().contains("NO RECORDS FOUND"));
}

TEST(SalesOrderCosts, AFileWithoutShippedOrdersShowsNoRecordsFound) {
    ReportRig rig("<Enter>F<Enter>");
    test::write_fixture_masters(rig.dir());
    test::write_open_orders(rig.dir(), {{"S1040", 1, 1, 1, "05/01/96", "06/03/96", "", 1200, 0, 0, 10, 9, 9, 9}});
    sales_order_costs(rig.m());
    EXPECT_TRUE(rig.trace().last().contains("NO RECORDS FOUND"));
}

}  // namespace
}  // namespace qk
