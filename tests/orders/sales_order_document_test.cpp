// The printed sales order, compared byte for byte with golden files: plain
// paper under a billing address with and without its second name line, the
// pre-printed form, and a shipped order with its shipped and backordered
// quantities, tax and shipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orders/print_sales_orders.h"
#include "tests/huepick/golden_screen.h"
#include "tests/orders/document_orders.h"
#include "tests/orders/order_module_rig.h"

namespace qk {
namespace {

using test::OrderInstallation;
using test::OrderModuleRig;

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
    test::add_marked_order(install_);
    install_.write();
    test::expect_golden(test::order_golden_dir(), "document_plain_name2.prn", print_by_number(install_, false, "SO1001"));
}

TEST_F(SalesOrderDocument, ABillingAddressWithoutSecondNameKeepsTheHeightOfTheHeading) {
    test::add_marked_order(install_);
    install_.location_name2("").write();
    const std::string without = print_by_number(install_, false, "SO1001");
    test::expect_golden(test::order_golden_dir(), "document_plain_no_name2.prn", without);

    test::TempDir other;
    OrderInstallation with(other.path());
    test::add_marked_order(with);
    with.write();
    EXPECT_EQ(line_feeds(without), line_feeds(print_by_number(with, false, "SO1001")));
}

TEST_F(SalesOrderDocument, PreprintedFormPrintsTheDataAloneWithoutALocation) {
    test::add_marked_order(install_);
    install_.no_location().suite().preprinted_so_form();
    install_.write();
    const std::string printed = print_by_number(install_, false, "SO1001");
    test::expect_golden(test::order_golden_dir(), "document_preprinted.prn", printed);
    EXPECT_EQ(printed.find(std::string(83, '_')), std::string::npos);
    EXPECT_EQ(printed.find("SALES ORDER#"), std::string::npos);
}

TEST_F(SalesOrderDocument, ShippedOrderShowsShippedAndBackorderedQuantitiesTaxAndShipping) {
    test::add_shipped_order(install_);
    install_.write();
    test::expect_golden(test::order_golden_dir(), "document_shipped.prn", print_by_number(install_, true, "SO2002"));
}

}  // namespace
}  // namespace qk
