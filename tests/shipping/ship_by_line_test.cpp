// Shipping an order line by line through the shipping grid: quantities per
// line, line and order status, items, costs, the salesperson's credit and
// the shipping charges, over two shipments of the same order.

#include <gtest/gtest.h>

#include <string>

#include "tests/shipping/shipping_run.h"
#include "ui/dates.h"

namespace qk {
namespace {

using test::ShippingFixture;

// SetUp writes fresh files for each test, but runs within one test build on each other, which the
// second shipment below needs.
class ShipByLine : public test::ShippingRun {
protected:
    void SetUp() override { write(); }

    ShopDay day(const char* text) { return ui::text_to_shop_day(m().display, text); }
    // The date question comes with a date filled in, so that is erased before the other one is
    // typed.
    static std::string other_date(const char* text) { return bksp8() + text + "<Enter>"; }
    static std::string bksp8() {
        std::string keys;
        for (int i = 0; i < 8; ++i) keys += "<Bksp>";
        return keys;
    }
};

TEST_F(ShipByLine, TenZeroTwoThenFiveMore) {
    const ItemRecord bolt_before = item(bolt);
    const ItemRecord nut_before = item(nut);
    // Lines 10 / 5 / 2: the grid offers the open quantities; line 2 is
    // cleared to 0.
    ASSERT_TRUE(run(shipment("A100", "12.5") + "L<Down><F2>0<F1><Enter>"));
    const ShopDay first = day("03/15/96");
    ASSERT_GT(first, 0);

    SalesOrderHeader h = header(a100);
    EXPECT_EQ(h.status(), 20);
    EXPECT_EQ(h.shipping(), 12.5);
    // 1275 is the price of 1200 plus 75 tax; the charges come on top.
    EXPECT_EQ(h.total(), 1275 + 12.5);
    EXPECT_EQ(h.shipped_day(), first);
    EXPECT_EQ(h.printed(), 'N');
    // Only the 10 BOLT bring costs: 15, 22.50 and 6.25. NUT ships 0 in this run, and the FREIGHT
    // line is not an inventory item.
    EXPECT_EQ(h.material_cost(), 1.5 * 10);
    EXPECT_EQ(h.labor_cost(), 2.25 * 10);
    EXPECT_EQ(h.overhead_cost(), 0.625 * 10);
    EXPECT_EQ(line(line_rec(a100, 1)).qty_shipped(), 10);
    EXPECT_EQ(line(line_rec(a100, 1)).shipped_day(), first);
    EXPECT_EQ(line(line_rec(a100, 2)).qty_shipped(), 0);
    EXPECT_EQ(line(line_rec(a100, 2)).shipped_day(), 0) << "line 2 keeps its old ship date";
    EXPECT_EQ(line(line_rec(a100, 3)).qty_shipped(), 2);
    EXPECT_EQ(line(line_rec(a100, 3)).shipped_day(), first);
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand() - 10);
    EXPECT_EQ(item(bolt).qty_used(), bolt_before.qty_used() + 10);
    EXPECT_EQ(item(bolt).qty_on_sales_orders(), bolt_before.qty_on_sales_orders() - 10);
    // The whole record is compared, so a line with quantity 0 must leave its item untouched in
    // every field.
    EXPECT_EQ(item(nut), nut_before);

    SalespersonRecord s = salesperson_on_file();
    // 100 was on file before; the credit is the order's price without tax and charges.
    EXPECT_EQ(s.shipments(), 100 + 1200);
    // 250 + 32.50 = 282.50. The factors 0.05 and 0.025 have no exact binary form, hence the
    // comparison with tolerance; the costs above are exact and compared directly.
    EXPECT_FLOAT_EQ(s.commission(), 5000 * 0.05f + 1300 * 0.025f);
    EXPECT_EQ(s.last_activity_day(), first);

    // Again by line, 5 on line 2 (the grid offers 0, 5, 0), on another day.
    ASSERT_TRUE(run(shipment("A100", "7.25", other_date("03/18/96")) + "L<F1><Enter>"));
    const ShopDay second = day("03/18/96");
    h = header(a100);
    EXPECT_EQ(h.status(), 60);
    // Charges add up over the shipments, 19.75 in all, and the total follows to 1294.75.
    EXPECT_EQ(h.shipping(), 12.5 + 7.25);
    EXPECT_EQ(h.total(), 1275 + 12.5 + 7.25);
    EXPECT_EQ(h.shipped_day(), second);
    EXPECT_EQ(line(line_rec(a100, 2)).qty_shipped(), 5);
    EXPECT_EQ(line(line_rec(a100, 2)).shipped_day(), second);
    EXPECT_EQ(line(line_rec(a100, 1)).shipped_day(), first) << "nothing shipped on line 1 the second time";
    EXPECT_EQ(item(nut).qty_on_hand(), nut_before.qty_on_hand() - 5);
    EXPECT_EQ(item(nut).qty_on_sales_orders(), nut_before.qty_on_sales_orders() - 5);
    // Still 10 less than at the start: the second run offered 0 for this line and must not move
    // its stock again.
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand() - 10);
    // The order's price was credited at the first shipment only.
    EXPECT_EQ(salesperson_on_file(), s);
}

TEST_F(ShipByLine, GridRowsOfferTheOpenQuantities) {
    ASSERT_TRUE(run(shipment("A200") + "L<F1><Enter>"));
    const test::Trace t = trace();
    // The first screen with this title is the grid before any key is pressed in it, so it shows
    // the offered quantities.
    const test::Snapshot* grid = t.first_with("S/O # A200 SHIPPING ENTRY");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->contains(" L/N Item Number     QtyShp "));
    // 3 is what is still open on this line, not the quantity ordered. The -2 further down is a
    // return, offered with its sign.
    EXPECT_EQ(grid->text(1, 4, 29), "   1 BOLT           <3     > ");
    EXPECT_EQ(grid->text(1, 6, 29), "   2 SETUP          <1     > ");
    EXPECT_EQ(grid->text(1, 8, 29), "   3 BOLT           <-2    > ");
}

TEST_F(ShipByLine, TypedDecimalsShipWholeUnits) {
    const ItemRecord bolt_before = item(bolt);
    ASSERT_TRUE(run(shipment("A100") + "L<F2>2.9<Down><F2><Down><F2><F1><Enter>"));
    // The quantity is cut, not rounded: 2.9 ships 2, and the stock below drops by the same 2.
    EXPECT_EQ(line(line_rec(a100, 1)).qty_shipped(), 2);
    EXPECT_EQ(line(line_rec(a100, 2)).qty_shipped(), 0);
    EXPECT_EQ(line(line_rec(a100, 3)).qty_shipped(), 0);
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand() - 2);
    EXPECT_EQ(header(a100).status(), 20);
}

TEST_F(ShipByLine, NothingEnteredStillMakesTheOrderPartlyShipped) {
    const ItemRecord bolt_before = item(bolt);
    // All three quantities are cleared, so the item stays as it was while the status still goes to
    // 20.
    ASSERT_TRUE(run(shipment("A100") + "L<F2><Down><F2><Down><F2><F1><Enter>"));
    EXPECT_EQ(header(a100).status(), 20);
    EXPECT_EQ(item(bolt), bolt_before);
    // The first shipment of the order credits its price, whatever it ships.
    EXPECT_EQ(salesperson_on_file().shipments(), 100 + 1200);
}

}  // namespace
}  // namespace qk
