// The item question of the reports by item: only an item with order lines
// is taken.

#include <gtest/gtest.h>

#include "orders/item_with_orders.h"
#include "tests/orders/order_module_rig.h"

namespace qk {
namespace {

TEST(SelectItemWithOrders, AnItemWithoutOrderLinesIsRefusedAndAskedAgain) {
    test::TempDir dir;
    test::OrderInstallation install(dir.path());
    install.orders().order(install.header("S1", test::twelve_inc, 10, test::order_today),
                           {test::item_line(test::nut, 1, 1)});
    install.write();
    // NONE and GEAR are each refused with their own message and one beep, and the question comes
    // back; NUT, which has the only order line, ends the first call.
    test::OrderModuleRig rig(install, "NONE<Enter>GEAR<Enter>NUT<Enter><Enter>");
    const auto nut = select_item_with_orders(rig.m());
    ASSERT_TRUE(nut);
    EXPECT_EQ(nut->rec, test::nut);
    EXPECT_EQ(nut->record.item_no(), "NUT");
    EXPECT_TRUE(rig.showed(" Item number <NONE   This is not a valid Item number."));
    EXPECT_TRUE(rig.showed(" Item number <GEAR   This item has no open Sales Orders."));
    EXPECT_EQ(rig.trace().count_events("BEEP 500 15"), 2);
    // The script's last Enter is still unread, so this second call gets an empty answer and
    // returns no item.
    EXPECT_FALSE(select_item_with_orders(rig.m()));
}

}  // namespace
}  // namespace qk
