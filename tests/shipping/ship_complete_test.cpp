// Shipping an order complete: only the open quantities move, costs are the
// items' two-part unit costs, an item of type 3 gets costs but keeps its
// stock, and a return moves nothing.

#include <gtest/gtest.h>

#include "tests/shipping/shipping_run.h"
#include "ui/dates.h"

namespace qk {
namespace {

class ShipComplete : public test::ShippingRun {
protected:
    void SetUp() override { write(); }
};

TEST_F(ShipComplete, AfterAPartialShipmentOnlyTheOpenQuantitiesMove) {
    const ItemRecord bolt_before = item(bolt);
    const ItemRecord setup_before = item(setup);
    const SalespersonRecord salesperson_before = salesperson_on_file();
    // Enter answers C.
    ASSERT_TRUE(run(shipment("A200", "5") + "<Enter><Enter>"));

    const SalesOrderHeader h = header(a200);
    EXPECT_EQ(h.status(), 60);
    EXPECT_EQ(h.shipping(), 10 + 5);
    EXPECT_EQ(h.total(), 510 + 5);
    // 3 BOLT at 1.5 / 2.25 / 0.625 and 1 SETUP at 4 / 8 / 2, on top of
    // the 1.5 material of the first shipment.
    EXPECT_EQ(h.material_cost(), 1.5 + 3 * 1.5 + 4);
    EXPECT_EQ(h.labor_cost(), 3 * 2.25 + 8);
    EXPECT_EQ(h.overhead_cost(), 3 * 0.625 + 2);

    EXPECT_EQ(line(line_rec(a200, 1)).qty_shipped(), 4);
    EXPECT_EQ(line(line_rec(a200, 2)).qty_shipped(), 1);
    EXPECT_EQ(line(line_rec(a200, 3)).qty_shipped(), -2) << "the return is shipped complete too";
    const ShopDay today = ui::text_to_shop_day(m().display, "03/15/96");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(line(line_rec(a200, k)).shipped_day(), today) << k;

    // The BOLT of line 1 moves 3; the return of line 3 moves nothing.
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand() - 3);
    EXPECT_EQ(item(bolt).qty_used(), bolt_before.qty_used() + 3);
    EXPECT_EQ(item(bolt).qty_on_sales_orders(), bolt_before.qty_on_sales_orders() - 3);
    // Type 3: the costs only, and its quantity on sales orders still drops.
    EXPECT_EQ(item(setup).qty_on_hand(), setup_before.qty_on_hand());
    EXPECT_EQ(item(setup).qty_used(), setup_before.qty_used());
    EXPECT_EQ(item(setup).qty_on_sales_orders(), setup_before.qty_on_sales_orders() - 1);
    // Not the order's first shipment: no credit.
    EXPECT_EQ(salesperson_on_file(), salesperson_before);
}

TEST_F(ShipComplete, FirstShipmentCreditsThePriceAndShipsEverything) {
    const ItemRecord nut_before = item(nut);
    ASSERT_TRUE(run(shipment("A100") + "C<Enter>"));
    const SalesOrderHeader h = header(a100);
    EXPECT_EQ(h.status(), 60);
    EXPECT_EQ(h.shipping(), 0);
    EXPECT_EQ(h.total(), 1275);
    EXPECT_EQ(h.material_cost(), 10 * 1.5 + 5 * 0.25);
    EXPECT_EQ(line(line_rec(a100, 3)).qty_shipped(), 2) << "the non-inventory line";
    EXPECT_EQ(item(nut).qty_on_hand(), nut_before.qty_on_hand() - 5);
    EXPECT_EQ(salesperson_on_file().shipments(), 100 + 1200);
}

TEST_F(ShipComplete, FractionsOfTheOrderedQuantityMoveNoStock) {
    SalesOrderLine l = line(line_rec(a100, 1));
    l.set_qty_ordered(10.75f);
    l.set_qty_shipped(0.5f);
    put(SalesOrderLine::file_name,
        file(SalesOrderLine::file_name).replace(static_cast<std::size_t>(line_rec(a100, 1)) * 48, 48, test::bytes_of(l)));
    const ItemRecord bolt_before = item(bolt);
    ASSERT_TRUE(run(shipment("A100") + "C<Enter>"));
    // trunc(10.75) - 0.5 = 9.5, truncated: 9.
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand() - 9);
    EXPECT_EQ(line(line_rec(a100, 1)).qty_shipped(), 10.75f);
}

}  // namespace
}  // namespace qk
