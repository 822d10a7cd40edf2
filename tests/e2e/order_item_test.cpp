// The sales order item of an inventory order ("SO-" and the number) with its
// product structure, force closing, and changing an order's header, run as
// the real module through ORDER ENTRY.

#include <string>
#include <vector>

#include "tests/e2e/order_fixture.h"

namespace qk::e2e {
namespace {

using test::RunResult;

// The leading Down leaves the form's first field as offered, the one where service_line types N.
// Two Downs lead from the item to the quantity and two more to the price, and F1 ends the line. A
// further F1 on the next, untouched form ends the entry of lines.
std::string item_line(const std::string& item, const std::string& qty, const std::string& price) {
    return "<Down>" + item + "<Down><Down>" + qty + "<Down><Down>" + price + "<F1>";
}
std::string service_line(const std::string& item, const std::string& qty, const std::string& price) {
    return "N<Down>" + item + "<Down><Down>" + qty + "<Down><Down>" + price + "<F1>";
}

class SalesOrderItem : public OrderRun {
protected:
    // The options are set before write_files, so that the files the module starts from hold them.
    // The lead time of 10 comes back as the lead time of the item made for the order.
    void SetUp() override {
        install_.work_orders_for_so().so_lead_time(10);
        write_files();
    }
    StructureLinkRecord link(int n) const { return record_at<StructureLinkRecord>(file("QKPS.DAT"), n); }
    // The structure of the parent: component and qty_per of each link.
    std::vector<std::pair<int, float>> structure_of(int parent) const {
        std::vector<std::pair<int, float>> out;
        int prev = 0;
        // Record 0 ends the chain. The limit of 30 links stops the walk if the chain runs in a
        // circle, so that a test fails on its comparison instead of hanging.
        for (int rec = item(parent).first_structure_link(); rec != 0 && out.size() < 30;
             rec = link(rec).next_in_parent()) {
            EXPECT_EQ(link(rec).parent_item_rec(), parent);
            // The first link must have 0 before it and each later one the link just visited, so a
            // chain that is right forwards but broken backwards fails too.
            EXPECT_EQ(link(rec).prev_in_parent(), prev);
            prev = rec;
            out.emplace_back(link(rec).component_item_rec(), link(rec).qty_per());
        }
        return out;
    }
};

TEST_F(SalesOrderItem, OneLinkForThePositiveInventoryLineThenTwoWhenTheOtherLineGetsAQuantity) {
    // WIDGET 2, GADGET -1 (a return) and a service line.
    RunResult r = run(open_order_keys + "S1<Enter>" + header_keys("1001") + item_line("WIDGET", "2", "10") +
                      item_line("GADGET", "-1", "50") + service_line("SETUP", "1", "45") + "<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // The item file has five records before the run, 0 to 4, so the item made for the order is
    // appended as record 5 and the count becomes 6.
    const int so_item = 5;
    ASSERT_EQ(records(item_file, ItemRecord::size), 6);
    const ItemRecord made = item(so_item);
    EXPECT_EQ(made.item_no(), "SO-S1");
    EXPECT_EQ(made.description(), "Sales Order Number");
    EXPECT_EQ(made.unit_of_measure(), "EA");
    EXPECT_EQ(made.source_code(), 'A');
    EXPECT_EQ(made.class_no(), 980);
    EXPECT_EQ(made.item_type(), 2);
    EXPECT_EQ(made.lead_time(), 10);
    EXPECT_EQ(made.so_item_flag(), 1);
    // Item and order point at each other: so_link holds the order's header record, 1, and the
    // header's so_item_rec holds the item's record, 5.
    EXPECT_EQ(made.so_link(), 1);
    // The order's price: 20 - 50 + 45.
    EXPECT_EQ(made.unit_price(), 15.0f);
    EXPECT_EQ(header(1).so_item_rec(), so_item);
    // Only WIDGET's line becomes a link. GADGET's quantity is negative and SETUP is no inventory
    // item, yet both count in the price of 15.
    EXPECT_EQ(structure_of(so_item), (std::vector<std::pair<int, float>>{{widget, 2.0f}}));
    EXPECT_EQ(item(widget).first_where_used_link(), 1);
    EXPECT_EQ(made.structure_level(), 1);

    // GADGET's line gets 3: the structure is built anew.
    r = run(change_line_keys + "xS1<Enter>2<Enter><F2>3<F1><Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(structure_of(so_item), (std::vector<std::pair<int, float>>{{widget, 2.0f}, {gadget, 3.0f}}));
    // The first link was freed; the new ones are added at the end.
    EXPECT_EQ(link(1).component_item_rec(), 0);
    // Record 0, the freed record 1 and the two new links, 2 and 3, make four. The freed record is
    // not taken again while the structure is rebuilt.
    EXPECT_EQ(records("QKPS.DAT", StructureLinkRecord::size), 4);
    // The price follows the changed line: 2 x 10 + 3 x 50 + 45 = 215.
    EXPECT_EQ(item(so_item).unit_price(), 215.0f);
    EXPECT_EQ(item(so_item).so_link(), 1);
    // Still six records: the change updates the item the order already has and makes no second
    // one.
    EXPECT_EQ(records(item_file, ItemRecord::size), 6);
}

TEST_F(SalesOrderItem, AnItemOfTheNumberThatIsNoSalesOrderItemIsLeftAloneWithAMessage) {
    // CRATE renamed SO-F1 by the suite, without the sales order flag.
    ItemRecord other = item(crate);
    other.set_item_no("SO-F1");
    put_record(item_file, crate, other);
    std::vector<ItemRecord> items;
    // Record 0 is copied too, so that every item keeps its record number when the files are
    // written again from the list.
    for (int n = 0; n < records(item_file, ItemRecord::size); ++n) items.push_back(item(n));
    suite::write_item_files(install_.data_path(), items);
    // Taken after the renaming, so that the comparison below shows only what the run itself
    // changed.
    const std::string before = file(item_file);
    const RunResult r =
        run(open_order_keys + "F1<Enter>" + header_keys("1001") + item_line("WIDGET", "2", "10") + "<F1>x<Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with("Item SO-F1 is not a Sales Order item; this order keeps none."), nullptr);
    EXPECT_EQ(header(1).so_item_rec(), 0);
    // The order is stored all the same, with its price of 2 x 10; it only goes without an item of
    // its own.
    EXPECT_EQ(header(1).price(), 20.0);
    // Only WIDGET's own line fields changed.
    ItemRecord widget_now = item(widget);
    EXPECT_EQ(widget_now.qty_on_sales_orders(), 2);
    // The record is cut out of the old file at its number times the record size and compared
    // whole, so a change in any of its fields would show.
    EXPECT_EQ(bytes_of(item(crate)), before.substr(crate * ItemRecord::size, ItemRecord::size));
    // Record 0 alone: no structure link was written for the order.
    EXPECT_EQ(records("QKPS.DAT", StructureLinkRecord::size), 1);
}

TEST_F(SalesOrderItem, AnEmptiedItemOfTheNumberIsMadeTheOrdersItemAgainInItsRecord) {
    // The order was closed and its item emptied by the suite; the index still
    // holds the number.
    ItemRecord old = item(crate);
    old.set_item_no("SO-E1");
    put_record(item_file, crate, old);
    std::vector<ItemRecord> items;
    for (int n = 0; n < records(item_file, ItemRecord::size); ++n) items.push_back(item(n));
    suite::write_item_files(install_.data_path(), items);
    ItemRecord emptied = item(crate);
    // The item is emptied only after write_item_files has run with SO-E1 in the record. In the
    // other order the number would not be there for the index to hold.
    emptied.bytes()[12] = 0;
    put_record(item_file, crate, emptied);
    const RunResult r =
        run(open_order_keys + "E1<Enter>" + header_keys("1001") + item_line("WIDGET", "2", "10") + "<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // No record is appended, unlike for a number the files do not know: the emptied record is
    // filled again, and the order points at it.
    EXPECT_EQ(records(item_file, ItemRecord::size), 5);
    EXPECT_EQ(header(1).so_item_rec(), crate);
    EXPECT_EQ(item(crate).item_no(), "SO-E1");
    EXPECT_EQ(item(crate).so_link(), 1);
    EXPECT_EQ(item(crate).so_item_flag(), 1);
    EXPECT_EQ(structure_of(crate), (std::vector<std::pair<int, float>>{{widget, 2.0f}}));
}

TEST_F(OrderRun, ForceClosingAShippedOrderIsRefused) {
    write_files();
    // The last argument, 20, makes the order a shipped one. A shipped quantity in a line is not
    // enough: order_lines_test changes a line with 4 of 10 shipped.
    put_order(1, "P1", {{widget, 10, 4}}, 20);
    const std::string before = file(SalesOrderHeader::file_name) + file(SalesOrderLine::file_name);
    const RunResult r = run(force_close_keys + "P1<Enter>x");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    const test::Snapshot* s = r.trace.last_with("Shipped Sales Orders cannot be force closed.");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->contains("FORCE CLOSE A SALES ORDER"));
    EXPECT_EQ(file(SalesOrderHeader::file_name) + file(SalesOrderLine::file_name), before);
    // Back at the menu.
    EXPECT_TRUE(r.trace.last().contains("1 Open   Sales Ord."));
}

TEST_F(OrderRun, ForceClosingAnOpenOrderFreesItsRecordsAndTakesItsPriceOffTheBookings) {
    install_.work_orders_for_so();
    write_files();
    RunResult r = run(open_order_keys + "K1<Enter>" + header_keys("1001") + item_line("WIDGET", "3", "10") +
                      service_line("SETUP", "1", "45") + "<F1><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    // The checks after the closing need the item made for the order, so the test stops here if it
    // is not record 5.
    ASSERT_EQ(header(1).so_item_rec(), 5);
    // The price, 3 x 10 + 45 = 75, and the other values are kept now, because the closing clears
    // the header they would be read from or changes their records.
    const double price = header(1).price();
    const float booked = salesperson_on_file().bookings();
    const ItemRecord so_item = item(5);
    const std::int32_t on_orders = item(widget).qty_on_sales_orders();

    r = run(force_close_keys + "K1<Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with("Sales Order K1 deleted"), nullptr);
    // A freed header equals a newly constructed one in every byte, so no field of the closed order
    // stays behind.
    EXPECT_EQ(bytes_of(header(1)), bytes_of(SalesOrderHeader{}));
    EXPECT_EQ(line(1).so_rec(), 0);
    EXPECT_EQ(line(1).item_rec(), 0);
    EXPECT_EQ(line(2).so_rec(), 0);
    EXPECT_EQ(bytes_of(record_at<NonInventoryRecord>(file(NonInventoryRecord::file_name), 1)),
              bytes_of(NonInventoryRecord{}));
    EXPECT_EQ(item(widget).first_so_line_link(), 0);
    // The sales order item stays, with its structure, without its order.
    ItemRecord kept = so_item;
    // The expected record is the one from before with so_link alone cleared, so the comparison of
    // bytes also proves that nothing else in the item changed.
    kept.set_so_link(0);
    EXPECT_EQ(bytes_of(item(5)), bytes_of(kept));
    // The subtraction is done in double and narrowed once, since the bookings are held as a float.
    EXPECT_EQ(salesperson_on_file().bookings(), static_cast<float>(booked - price));
    // Force closing leaves the items' quantities on sales orders as they are.
    EXPECT_EQ(item(widget).qty_on_sales_orders(), on_orders);
}

TEST_F(OrderRun, ChangingAHeaderStoresItsFieldsOverTheOrderAndRecomputesItsTotals) {
    write_files();
    put_order(1, "G1", {{widget, 10, 0}});
    // Page 1 down to the remarks (field 10), then page 2: the discount
    // (field 12) becomes 5.
    const RunResult r = run(change_order_keys +
                            "G1<Enter><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                            "RUSH<PgDn><Down><F2>5<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.first_with("CHANGE SALES ORDER  G1"), nullptr);
    const SalesOrderHeader h = header(1);
    EXPECT_EQ(h.remarks(), "RUSH");
    EXPECT_EQ(h.discount_pct(), 5.0f);
    // The links are not typed on the form and must come through the change: without
    // first_line_link the order would lose its line.
    EXPECT_EQ(h.first_line_link(), 1);
    EXPECT_EQ(h.price(), 100.0);
    EXPECT_EQ(h.discount(), 5.0);
    // The tax is taken after the discount: 6 % of 100 - 5 is 5.70, and 95 + 5.70 gives the total
    // of 100.70.
    EXPECT_EQ(h.sales_tax(), 5.7);
    EXPECT_EQ(h.total(), 100.7);
    EXPECT_EQ(h.self_rec(), 1);
    EXPECT_EQ(salesperson_on_file().bookings(), 1100.0f);
}

TEST_F(OrderRun, AnUnknownNumberIsNotAValidSalesOrderNumber) {
    // No order is put into the files, so Z9 cannot be found.
    write_files();
    const RunResult r = run(change_order_keys + "Z9<Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with(" This is not a valid Sales Order number."), nullptr);
}

}  // namespace
}  // namespace qk::e2e
