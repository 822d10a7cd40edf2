// The release of the work order an order's item was built on, at the
// order's first shipment: the work order emptied and detached, the issued
// components' costs charged, the unissued quantities given back, every
// allocation unlinked and freed, and the guards against links that cannot
// be followed.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tests/shipping/shipping_run.h"

namespace qk {
namespace {

class WorkOrderRelease : public test::ShippingRun {
protected:
    void SetUp() override { install().work_orders_for_so(); }

    bool ship_a300() { return run(shipment("A300") + "C<Enter>"); }

    // The allocations freed by the shipment, of records 1-5.
    std::set<int> freed_allocations() const {
        std::set<int> freed;
        for (int a = 1; a <= 5; ++a)
            if (allocation(a).item_rec() == 0 && allocation(a).wo_rec() == 0) freed.insert(a);
        return freed;
    }
};

TEST_F(WorkOrderRelease, ThreeAllocationsAreReleased) {
    write();
    const std::string free_list = file("QKALPTR.DAT");
    const ItemRecord bolt_before = item(bolt);
    const ItemRecord steel_before = item(steel);
    const ItemRecord paint_before = item(paint);
    const ItemRecord wire_before = item(wire);
    const WorkOrderRecord wo_before = work_order(2);
    ASSERT_EQ(item(so_a300).work_order_link(), 2);
    ASSERT_EQ(allocation(3).prev_in_item(), 1);  // in the middle of PAINT's list
    ASSERT_EQ(allocation(3).next_in_item(), 5);

    ASSERT_TRUE(ship_a300());

    EXPECT_EQ(freed_allocations(), (std::set<int>{2, 3, 4}));
    // PAINT's list now runs 1 -> 5.
    EXPECT_EQ(allocation(1).next_in_item(), 5);
    EXPECT_EQ(allocation(5).prev_in_item(), 1);
    EXPECT_EQ(item(paint).first_allocation_link(), 1);
    EXPECT_EQ(item(steel).first_allocation_link(), 0);
    EXPECT_EQ(item(wire).first_allocation_link(), 0);
    // Only the partly issued WIRE gives back what it had allocated (5 - 2).
    EXPECT_EQ(item(steel).qty_allocated(), steel_before.qty_allocated());
    EXPECT_EQ(item(paint).qty_allocated(), paint_before.qty_allocated());
    EXPECT_EQ(item(wire).qty_allocated(), wire_before.qty_allocated() - 3);
    // The issued quantities at their unit costs: STEEL 5 x (3 / 1 / 0),
    // PAINT 4 x (2 / 0 / 0.5), WIRE 2 x (1.5 / 0.5 / 0).
    const SalesOrderHeader h = header(a300);
    EXPECT_EQ(h.material_cost(), 5 * 3 + 4 * 2 + 2 * 1.5);
    EXPECT_EQ(h.labor_cost(), 5 * 1 + 2 * 0.5);
    EXPECT_EQ(h.overhead_cost(), 4 * 0.5);
    EXPECT_EQ(h.status(), 60);
    // The work order is emptied, its other bytes kept.
    WorkOrderRecord wo = work_order(2);
    EXPECT_EQ(wo.first_byte(), 0);
    EXPECT_EQ(wo.first_allocation_link(), 0);
    for (std::size_t i = 1; i < WorkOrderRecord::size; ++i) {
        if (i == 87 || i == 88) continue;  // the list head
        EXPECT_EQ(wo.bytes()[i], wo_before.bytes()[i]) << i;
    }
    EXPECT_EQ(work_order(1).first_byte(), 'O');
    // The sales order item is detached.
    EXPECT_EQ(item(so_a300).work_order_link(), 0);
    EXPECT_EQ(item(so_a300).qty_on_work_orders(), 0);
    // The line moves no stock and adds no item costs; it still comes off
    // the quantity on sales orders.
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand());
    EXPECT_EQ(item(bolt).qty_used(), bolt_before.qty_used());
    EXPECT_EQ(item(bolt).qty_on_sales_orders(), bolt_before.qty_on_sales_orders() - 2);
    EXPECT_EQ(file("QKALPTR.DAT"), free_list) << "freed allocations are not listed";
}

TEST_F(WorkOrderRelease, AWorkOrderWithoutAllocationsIsEmptiedAndDetached) {
    write();
    patch<WorkOrderRecord>("QKWO.DAT", 2, [](WorkOrderRecord& w) { w.set_first_allocation_link(0); });
    ASSERT_TRUE(ship_a300());
    EXPECT_EQ(work_order(2).first_byte(), 0);
    EXPECT_EQ(item(so_a300).work_order_link(), 0);
    EXPECT_EQ(header(a300).material_cost(), 0);
    EXPECT_EQ(header(a300).labor_cost(), 0);
    EXPECT_TRUE(freed_allocations().empty());
}

TEST_F(WorkOrderRelease, AnOverIssuedAllocationGivesNothingBack) {
    write();
    patch<AllocationRecord>("QKAL.DAT", 4, [](AllocationRecord& a) { a.set_qty_issued(7); });
    const ItemRecord wire_before = item(wire);
    ASSERT_TRUE(ship_a300());
    EXPECT_EQ(item(wire).qty_allocated(), wire_before.qty_allocated());
    EXPECT_EQ(header(a300).material_cost(), 5 * 3 + 4 * 2 + 7 * 1.5);
}

TEST_F(WorkOrderRelease, WithoutWorkOrdersForSalesOrdersNothingIsReleased) {
    install().work_orders_for_so(false);
    write();
    const ItemRecord bolt_before = item(bolt);
    const std::string work_orders = file("QKWO.DAT");
    const std::string allocations = file("QKAL.DAT");
    ASSERT_TRUE(ship_a300());
    EXPECT_EQ(file("QKWO.DAT"), work_orders);
    EXPECT_EQ(file("QKAL.DAT"), allocations);
    EXPECT_EQ(item(so_a300).work_order_link(), 2);
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand() - 2);
}

// Built as the rules stand, and to be confirmed: the stock flag is cleared
// only by the shipment that releases the work order (the order's first,
// below status 20). A later shipment of the same order, at status 20,
// moves stock and adds the item costs of its lines again, although the
// order's item was built on the work order whose issued components were
// already charged.
TEST_F(WorkOrderRelease, ALaterShipmentOfAWorkOrderOrderMovesStockAndCostsAgain) {
    write();
    const ItemRecord bolt_before = item(bolt);
    // 1 of the 2 BOLT: the release, no stock moved.
    ASSERT_TRUE(run(shipment("A300") + "L<F2>1<F1><Enter>"));
    EXPECT_EQ(header(a300).status(), 20);
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand());
    const double issued_material = 5 * 3 + 4 * 2 + 2 * 1.5;
    EXPECT_EQ(header(a300).material_cost(), issued_material);
    // The other BOLT at status 20: stock and item costs move.
    ASSERT_TRUE(run(shipment("A300") + "L<F1><Enter>"));
    EXPECT_EQ(header(a300).status(), 60);
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand() - 1);
    EXPECT_EQ(item(bolt).qty_used(), bolt_before.qty_used() + 1);
    EXPECT_EQ(header(a300).material_cost(), issued_material + 1.5);
    EXPECT_EQ(header(a300).labor_cost(), 5 * 1 + 2 * 0.5 + 2.25);
}

// A work order that is not there to release: the release is skipped, but
// the item still names a work order, so the lines move no stock.
struct MissingWorkOrder {
    const char* name;
    std::function<void(const test::ShippingFixture&)> damage;
};

class NoWorkOrderToRelease : public WorkOrderRelease, public ::testing::WithParamInterface<MissingWorkOrder> {};

TEST_P(NoWorkOrderToRelease, IsSkipped) {
    write();
    GetParam().damage(*this);
    const std::string work_orders = file("QKWO.DAT");
    const std::string allocations = file("QKAL.DAT");
    const ItemRecord so_item = item(so_a300);
    const ItemRecord bolt_before = item(bolt);
    ASSERT_TRUE(ship_a300());
    EXPECT_EQ(file("QKWO.DAT"), work_orders);
    EXPECT_EQ(file("QKAL.DAT"), allocations);
    EXPECT_EQ(item(so_a300), so_item);
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand());
    EXPECT_EQ(header(a300).status(), 60);
}

INSTANTIATE_TEST_SUITE_P(
    Shipping, NoWorkOrderToRelease,
    ::testing::Values(MissingWorkOrder{"outside_the_file",
                                       [](const test::ShippingFixture& f) {
                                           f.patch<ItemRecord>("QKITEM.DAT", test::ShippingFixture::so_a300,
                                                               [](ItemRecord& i) { i.set_work_order_link(99); });
                                       }},
                      MissingWorkOrder{"negative",
                                       [](const test::ShippingFixture& f) {
                                           f.patch<ItemRecord>("QKITEM.DAT", test::ShippingFixture::so_a300,
                                                               [](ItemRecord& i) { i.set_work_order_link(-3); });
                                       }},
                      MissingWorkOrder{"already_empty",
                                       [](const test::ShippingFixture& f) {
                                           f.patch<WorkOrderRecord>("QKWO.DAT", 2,
                                                                    [](WorkOrderRecord& w) { w.set_first_byte(0); });
                                       }}),
    [](const ::testing::TestParamInfo<MissingWorkOrder>& info) { return std::string(info.param.name); });

// A link of the work order's allocation list that cannot be followed: the
// walk stops at the allocation that has it, which stays as it is with the
// ones after it; nothing is written through the link, and item record 0 is
// never written.
struct BadAllocationLink {
    const char* name;
    std::function<void(const test::ShippingFixture&)> damage;
    std::set<int> released;
};

class AllocationWalk : public WorkOrderRelease, public ::testing::WithParamInterface<BadAllocationLink> {};

TEST_P(AllocationWalk, StopsAtALinkThatCannotBeFollowed) {
    write();
    GetParam().damage(*this);
    const std::string allocations = file("QKAL.DAT");
    const ItemRecord item_zero = item(0);
    ASSERT_TRUE(ship_a300());
    std::set<int> released;
    for (int a = 1; a <= 5; ++a) {
        const AllocationRecord was = test::record_in<AllocationRecord>(allocations, a);
        const AllocationRecord now = allocation(a);
        if (now.item_rec() == 0 && now.wo_rec() == 0 && !(was.item_rec() == 0 && was.wo_rec() == 0)) released.insert(a);
    }
    EXPECT_EQ(released, GetParam().released);
    EXPECT_EQ(item(0), item_zero);
    EXPECT_EQ(file("QKAL.DAT").size(), allocations.size());
    EXPECT_EQ(work_order(2).first_byte(), 0) << "the work order itself is released";
    EXPECT_EQ(item(so_a300).work_order_link(), 0);
}

template <typename Change>
std::function<void(const test::ShippingFixture&)> on_allocation(int a, Change change) {
    return [a, change](const test::ShippingFixture& f) { f.patch<AllocationRecord>("QKAL.DAT", a, change); };
}

INSTANTIATE_TEST_SUITE_P(
    Shipping, AllocationWalk,
    ::testing::Values(
        BadAllocationLink{"out_of_range", on_allocation(3, [](AllocationRecord& a) { a.set_next_in_wo(99); }), {2}},
        BadAllocationLink{"repeated", on_allocation(4, [](AllocationRecord& a) { a.set_next_in_wo(2); }), {2, 3}},
        BadAllocationLink{"free", on_allocation(4, [](AllocationRecord& a) { a.set_item_rec(0); }), {2}},
        BadAllocationLink{"of_another_work_order", on_allocation(3, [](AllocationRecord& a) { a.set_wo_rec(3); }), {}},
        BadAllocationLink{"first_not_the_work_orders",
                          [](const test::ShippingFixture& f) {
                              f.patch<WorkOrderRecord>("QKWO.DAT", 2,
                                                       [](WorkOrderRecord& w) { w.set_first_allocation_link(3); });
                          },
                          {}},
        BadAllocationLink{
            "item_outside_the_file", on_allocation(2, [](AllocationRecord& a) { a.set_item_rec(999); }), {}},
        BadAllocationLink{
            "item_neighbour_of_another_item", on_allocation(5, [](AllocationRecord& a) { a.set_item_rec(7); }), {2}}),
    [](const ::testing::TestParamInfo<BadAllocationLink>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk
