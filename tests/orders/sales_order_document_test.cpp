// The printed sales order, compared byte for byte with golden files: plain
// paper under a billing address with and without its second name line, the
// pre-printed form, and a shipped order with its shipped and backordered
// quantities, tax and shipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "orders/print_sales_orders.h"
#include "orders/sales_order_document.h"
#include "tests/huepick/golden_screen.h"
#include "tests/orders/document_orders.h"
#include "tests/orders/order_module_rig.h"

namespace qk {
namespace {

using test::OrderInstallation;
using test::OrderModuleRig;

// Runs the printing module on scripted keys and returns the bytes the rig caught as printed. The
// callers write the installation's files first, since the module works from those.
std::string print_by_number(OrderInstallation& install, bool shipped, const std::string& so_no) {
    OrderModuleRig rig(install, std::string(test::printer_ready_keys) + "N" + so_no + "<Enter><Enter>");
    print_sales_orders(rig.m(), shipped);
    return rig.printed();
}

// The height of a printout, taken as its number of line feed bytes.
int line_feeds(const std::string& bytes) { return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')); }

class SalesOrderDocument : public ::testing::Test {
protected:
    // Must stay declared before install_, which is built from its path; the reverse order of
    // destruction also keeps the folder until the installation is gone.
    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

TEST_F(SalesOrderDocument, PlainPaperUnderABillingAddressWithASecondNameLine) {
    test::add_marked_order(install_);
    install_.write();
    test::expect_golden(test::order_golden_dir(), "document_plain_name2.prn",
                        print_by_number(install_, false, "SO1001"));
}

TEST_F(SalesOrderDocument, ABillingAddressWithoutSecondNameKeepsTheHeightOfTheHeading) {
    test::add_marked_order(install_);
    install_.location_name2("").write();
    const std::string without = print_by_number(install_, false, "SO1001");
    test::expect_golden(test::order_golden_dir(), "document_plain_no_name2.prn", without);

    // The same order again with the second name line kept, in a folder of its own so that the two
    // sets of files do not mix. Equal line feeds show that an empty second name still takes up its
    // line.
    test::TempDir other;
    OrderInstallation with(other.path());
    test::add_marked_order(with);
    with.write();
    EXPECT_EQ(line_feeds(without), line_feeds(print_by_number(with, false, "SO1001")));
}

TEST_F(SalesOrderDocument, PreprintedFormPrintsTheDataAloneWithoutALocation) {
    test::add_marked_order(install_);
    install_.no_location().suite().preprinted_so_form().omit("QKRL.DAT");
    install_.write();
    const std::string printed = print_by_number(install_, false, "SO1001");
    test::expect_golden(test::order_golden_dir(), "document_preprinted.prn", printed);
    // The golden file already fixes every byte; these two checks keep the point of the test, no
    // ruled line and no heading, even if that file is written anew.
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

namespace qk {
namespace {

// The document text of one order with one line, built directly.
struct OneLineOrder {
    SalesOrderHeader header;
    // One default line, so that the tests can set lines[0] directly.
    std::vector<OrderLineEntry> lines{1};
    CustomerRecord customer;
    SalesTaxRecord tax;
    TermsRecord terms;
    SalespersonRecord salesperson;
    MarketingAccountRecord account;

    // Builds the text afresh from the members as they stand, so a test may change a field and call
    // it again.
    std::string text() const {
        return sales_order_document(
            {header, lines, customer, tax, terms, salesperson, account, nullptr, "05/14/96", "05/31/96", "05/14/96"});
    }
};

TEST(SalesOrderDocumentMarks, EveryLineTheDiscountDoesNotReachIsMarked) {
    // With a discount of 10, any answer but 'Y' gets the mark, an unset 0 included. With no
    // discount nothing is marked, not even a line answered 'N'.
    struct Case {
        float order_pct;
        std::int16_t applies;
        char mark;
    };
    // The discount reaches only lines answered 'Y'.
    for (const Case& c : {Case{10, 'Y', ' '}, Case{10, 'N', '*'}, Case{10, 'X', '*'}, Case{10, 0, '*'},
                          Case{0, 'N', ' '}, Case{0, 'X', ' '}}) {
        OneLineOrder order;
        order.header.set_discount_pct(c.order_pct);
        // Kept in step with the percentage: zero when that is zero, otherwise just some amount
        // that is not.
        order.header.set_discount(c.order_pct != 0 ? 1 : 0);
        order.lines[0].qty_ordered = 1;
        order.lines[0].unit_price = 10;
        order.lines[0].discount_applies = c.applies;
        const std::string text = order.text();
        // One unit at 10 gives the price 10.000 and the amount 10.00. Searching for both with the
        // mark between them also fixes the column of the mark.
        EXPECT_NE(text.find(std::string("   10.000") + c.mark + "     10.00"), std::string::npos)
            << c.order_pct << " " << c.applies;
        // The footnote must be there exactly when the line is marked, so one comparison covers
        // both directions.
        EXPECT_EQ(text.find("\"*\" Discount does not apply.") != std::string::npos, c.mark == '*')
            << c.order_pct << " " << c.applies;
    }
}

TEST(SalesOrderDocumentMarks, TheTermsPrintedAreTheCustomersNotTheOrders) {
    OneLineOrder order;
    order.header.set_terms_rec(7);  // the order's own terms are not read
    order.terms.set_discount_pct(2);
    order.terms.set_discount_days(10);
    order.terms.set_net_days(30);
    // All three figures come from the terms record handed to the document: 2 percent, 10 days, net
    // 30. The line ends with the line feed before the carriage return.
    EXPECT_NE(order.text().find("         2.0% 10 NET 30\n\r"), std::string::npos);
}

TEST(SalesOrderDocumentMarks, ShippingAndTaxLinesOnlyWhenNotZero) {
    OneLineOrder order;
    order.header.set_price(10);
    order.header.set_total(10);
    std::string text = order.text();
    EXPECT_EQ(text.find("TAX("), std::string::npos);
    EXPECT_EQ(text.find("SHIPPING"), std::string::npos);
    // 66 spaces, TOTAL and ten characters of amount make 81, as do 63 spaces, SHIPPING and ten
    // below, so the two amounts line up on the right.
    EXPECT_NE(text.find(std::string(66, ' ') + "TOTAL     10.00"), std::string::npos);
    order.header.set_shipping(2.5);
    // Set by hand as 10 + 2.5, to agree with the price and the shipping.
    order.header.set_total(12.5);
    text = order.text();
    EXPECT_NE(text.find(std::string(63, ' ') + "SHIPPING      2.50"), std::string::npos);
    EXPECT_EQ(text.find("TAX("), std::string::npos);
}

}  // namespace
}  // namespace qk
