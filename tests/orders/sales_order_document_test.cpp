// The printed sales order, compared byte for byte with golden files: plain
// paper under a billing address with and without its second name line, the
// pre-printed form, and a shipped order with its shipped and backordered
// quantities, tax and shipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orders/print_sales_orders.h"
#include "tests/huepick/golden_screen.h"
#include "tests/orders/order_module_rig.h"

namespace qk {
namespace {

using test::OrderInstallation;
using test::OrderModuleRig;

// SO1001 for FIFTEEN LTD (a bill-to name 2, no ship-to name 2), not shipped,
// 10 % discount: a line the discount reaches, one it does not ('*'), a
// credit of -2 and a non-inventory line of quantity 0 (both '&'); no tax and
// no shipping.
void add_marked_order(OrderInstallation& install) {
    SalesOrderHeader h = install.header("SO1001", test::fifteen_ltd, 10, {1996, 5, 31});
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
    install.orders().order(h, {test::item_line(test::bolt, 10, 1.50f), test::item_line(test::nut, 5, 0.20f, 0, 'N'),
                               test::item_line(test::washer, -2, 0.50f),
                               test::text_line("FREIGHT", "RETURN HANDLING", 0, 5.00f)});
}

// SO2002 for TWELVE INC (no second names), partially shipped: 10 ordered 4
// shipped, 5 ordered 5 shipped; tax and shipping charges.
void add_shipped_order(OrderInstallation& install) {
    SalesOrderHeader h = install.header("SO2002", test::twelve_inc, 20, {1996, 5, 20});
    h.set_price(16.00);
    h.set_sales_tax(0.96);
    h.set_shipping(4.50);
    h.set_total(21.46);
    h.set_ship_via("TRUCK");
    h.set_customer_po_no("778-B");
    install.orders().order(h, {test::item_line(test::bolt, 10, 1.50f, 4), test::item_line(test::nut, 5, 0.20f, 5)});
}

std::string print_by_number(OrderInstallation& install, bool shipped, const std::string& so_no) {
    OrderModuleRig rig(install, std::string(test::printer_ready_keys) + "N" + so_no + "<Enter><Enter>");
    print_sales_orders(rig.m(), shipped);
    return rig.printed();
}

int line_feeds(const std::string& bytes) { return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')); }

class SalesOrderDocument : public ::testing::Test {
protected:
    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

TEST_F(SalesOrderDocument, PlainPaperUnderABillingAddressWithASecondNameLine) {
    add_marked_order(install_);
    install_.write();
    test::expect_golden(test::order_golden_dir(), "document_plain_name2.prn", print_by_number(install_, false, "SO1001"));
}

TEST_F(SalesOrderDocument, ABillingAddressWithoutSecondNameKeepsTheHeightOfTheHeading) {
    add_marked_order(install_);
    install_.location_name2("").write();
    const std::string without = print_by_number(install_, false, "SO1001");
    test::expect_golden(test::order_golden_dir(), "document_plain_no_name2.prn", without);

    test::TempDir other;
    OrderInstallation with(other.path());
    add_marked_order(with);
    with.write();
    EXPECT_EQ(line_feeds(without), line_feeds(print_by_number(with, false, "SO1001")));
}

TEST_F(SalesOrderDocument, PreprintedFormPrintsTheDataAloneWithoutALocation) {
    add_marked_order(install_);
    install_.no_location().suite().preprinted_so_form();
    install_.write();
    const std::string printed = print_by_number(install_, false, "SO1001");
    test::expect_golden(test::order_golden_dir(), "document_preprinted.prn", printed);
    EXPECT_EQ(printed.find(std::string(83, '_')), std::string::npos);
    EXPECT_EQ(printed.find("SALES ORDER#"), std::string::npos);
}

TEST_F(SalesOrderDocument, ShippedOrderShowsShippedAndBackorderedQuantitiesTaxAndShipping) {
    add_shipped_order(install_);
    install_.write();
    test::expect_golden(test::order_golden_dir(), "document_shipped.prn", print_by_number(install_, true, "SO2002"));
}

}  // namespace
}  // namespace qk
