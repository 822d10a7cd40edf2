// The listing of orders without lines, the order-by-number display on
// paper, and the listing of orders with their lines on the screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "reports/order_listing.h"
#include "reports/orders_by_number.h"
#include "reports/orders_by_so_report.h"
#include "tests/huepick/golden_screen.h"
#include "tests/masters/listing_rig.h"
#include "tests/orders/order_module_rig.h"
#include "tests/reports/report_orders.h"

namespace qk {
namespace {

using test::OrderInstallation;
using test::OrderModuleRig;
using test::padded;

// Moves on one character after each match, so overlapping matches count too. "part" must not be
// empty: an empty string is found at every position and would give the text's length plus one.
int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each test adds its orders to install_, calls write(), and only then builds the rig whose module
// reads those files. Orders added after write() would not be in the files the report sees.
class OrderListing : public ::testing::Test {
protected:
    // Orders L01 .. Ln, every third for FIFTEEN LTD, with prices n + 0.25.
    void add_numbered_orders(int n) {
        // The two-digit number keeps text order equal to numeric order up to L99, which the paging
        // tests rely on when they expect L06 on one page and L07 on the next.
        for (int i = 1; i <= n; ++i) {
            char so_no[16];
            std::snprintf(so_no, sizeof so_no, "L%02d", i);
            SalesOrderHeader h =
                install_.header(so_no, i % 3 == 0 ? test::fifteen_ltd : test::twelve_inc, 10, test::order_today);
            // The amounts are chosen to agree with each other: for L04, 4.25 less 0.25 discount,
            // plus 0.50 tax and 1.00 shipping, is the total of 5.50. They do not come from the
            // order's one BOLT line, which is 1 at 1.00 in every order.
            h.set_price(i + 0.25);
            h.set_discount(0.25);
            h.set_sales_tax(0.5);
            h.set_shipping(1);
            h.set_total(i + 1.5);
            h.set_customer_po_no("PO" + std::to_string(i));
            h.set_entered_by("MARY");
            h.set_revision(static_cast<std::int8_t>(i % 4));
            install_.orders().order(h, {test::item_line(test::bolt, 1, 1)});
        }
    }

    // dir_ must stay declared before install_, whose initializer uses its path.
    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

TEST_F(OrderListing, WithPricesOnPaperTwelveOrdersToAPageAndTheTotalsPage) {
    add_numbered_orders(13);
    install_.write();
    OrderModuleRig rig(install_, "");
    list_sales_orders(rig.m(), {true, SoTypeFilter::all, true});
    const std::string printed = rig.printed();
    test::expect_golden(test::report_golden_dir(), "listing_prices.prn", printed);
    // Thirteen orders at twelve to a page leave one for page 2. The two page headings are spaced
    // differently, so each needs its own search text.
    EXPECT_EQ(count_of(printed, "Page 1 of 2"), 1);
    EXPECT_EQ(count_of(printed, "Page  2 of  2"), 1);
    // The totals page numbers its own page.
    EXPECT_EQ(count_of(printed, "Page  1 of  1"), 1);
    // The count stands once at the end of the listing and once on the totals page.
    EXPECT_EQ(count_of(printed, " Number of Items  13"), 2);
}

TEST_F(OrderListing, OnTheScreenSixOrdersToAPageWithoutPrices) {
    add_numbered_orders(7);
    install_.write();
    // One key for each page's pause. Without prices no totals page follows, so seven orders give
    // exactly two snapshots.
    OrderModuleRig rig(install_, "xx");
    list_sales_orders(rig.m(), {false, SoTypeFilter::all, false});
    const test::Trace trace = rig.trace();
    ASSERT_EQ(trace.snapshots.size(), 2u);
    const test::Snapshot& first = trace.snapshots[0];
    EXPECT_NE(first.row(1).find("INV & NONINV S/O's - NO PRICES"), std::string::npos);
    EXPECT_EQ(first.row(3), padded(" SO Number  Customer                  Acct#   Entered by   BookedDt    DueDate "));
    // Each order takes two rows, so L01 fills rows 6 and 7.
    EXPECT_EQ(first.row(6), padded(" L01        TWELVE INC                 100    MARY         05/14/96   05/14/96"));
    EXPECT_EQ(first.row(7), padded("            PO1               2.0% 10 NET 30  SMITH            0.0  1   10   N"));
    EXPECT_TRUE(first.contains(" L06 "));
    EXPECT_FALSE(first.contains(" L07 "));
    const test::Snapshot& second = trace.snapshots[1];
    EXPECT_TRUE(second.contains(" L07 "));
    EXPECT_TRUE(second.contains(" Number of Items  7"));
}

TEST_F(OrderListing, EscAtAScreenPauseEndsTheListingWithTheTotalsOfTheOrdersShown) {
    add_numbered_orders(7);
    install_.write();
    // Esc answers the pause after the first page, which holds four orders when prices are shown,
    // not six.
    OrderModuleRig rig(install_, "<Esc>xx");
    list_sales_orders(rig.m(), {false, SoTypeFilter::all, true});
    const test::Trace trace = rig.trace();
    const test::Snapshot* totals = trace.first_with("SALES ORDER TOTAL PAGE");
    // The other columns add up over the same four orders: discount 4 x 0.25, tax 4 x 0.50,
    // shipping 4 x 1.00, and totals 2.50 + 3.50 + 4.50 + 5.50 = 16.00.
    ASSERT_NE(totals, nullptr);
    // L01 .. L04 were shown: 1.25 + 2.25 + 3.25 + 4.25.
    EXPECT_EQ(totals->row(5), padded("             TOTAL       11.00        1.00        2.00        4.00       16.00"));
    // The count is of the orders selected, not of those shown before Esc, so it stays at 7.
    EXPECT_TRUE(totals->contains(" Number of Items  7"));
}

TEST_F(OrderListing, ByNumberOnPaperWithAndWithoutLines) {
    add_numbered_orders(2);
    install_.write();
    {
        // An empty number ends the questions. The inner block destroys this rig before the next
        // one opens the same installation.
        OrderModuleRig rig(install_, "L01<Enter>L02<Enter><Enter>");
        show_sales_orders_by_number(rig.m(), {true, SoTypeFilter::all, true}, true);
        test::expect_golden(test::report_golden_dir(), "by_number_lines_prices.prn", rig.printed());
    }
    OrderModuleRig rig(install_, "L02<Enter><Enter>");
    show_sales_orders_by_number(rig.m(), {true, SoTypeFilter::all, false}, false);
    test::expect_golden(test::report_golden_dir(), "by_number.prn", rig.printed());
}

TEST_F(OrderListing, TheListingWithLinesKeepsItsTitleForItsNextRun) {
    test::add_report_orders(install_);
    install_.write();
    // The whole file on the screen: a key after each of the four orders and
    // at the totals page, twice.
    OrderModuleRig rig(install_, "FxxxxxFxxxxx");
    // Both runs share one rig and so one module; whatever the first run changes there is still in
    // place for the second. E500 has no lines, which is why only four of the five orders need a
    // key.
    orders_by_so_report(rig.m(), {false, SoTypeFilter::all, true}, OpenLinesKind::all);
    orders_by_so_report(rig.m(), {false, SoTypeFilter::all, true}, OpenLinesKind::all);
    int titled = 0;
    // A100's block comes once in each run, so a title lost in the second run would leave the count
    // at 1.
    for (const test::Snapshot& s : rig.trace().snapshots)
        if (s.contains(" S/O #: A100") && s.row(1).find("LINE NUMBERS BY SALES ORDER") != std::string::npos) ++titled;
    EXPECT_EQ(titled, 2);
}

TEST_F(OrderListing, ByNumberTheListingWithLinesPassesOverAnOrderWithout) {
    test::add_report_orders(install_);
    install_.write();
    // N picks orders by number, E500 is the order without lines, B200 has two, and the empty
    // answer ends the report.
    OrderModuleRig rig(install_, "NE500<Enter>B200<Enter><Enter>");
    orders_by_so_report(rig.m(), {false, SoTypeFilter::all, false}, OpenLinesKind::all);
    const test::Trace trace = rig.trace();
    const test::Snapshot* asked = trace.first_with("S/O number <E500      >");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->row(4), padded(" S/O number <E500      >"));
    const test::Snapshot& last = trace.last();
    EXPECT_TRUE(last.contains(" S/O #: B200"));
    // Searches every snapshot, not just the last, so a block for E500 that was later overwritten
    // would still be found.
    EXPECT_FALSE(trace.first_with(" S/O #: E500") != nullptr);
}

}  // namespace
}  // namespace qk
