// Adding, changing and deleting the lines of an order from ORDER ENTRY, run
// as the real module: the items' quantities on sales orders, the lines and
// the order's totals as the files hold them afterwards.

#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/order_fixture.h"

namespace qk::e2e {
namespace {

using test::RunResult;

// Inventory lines on the order's form (the unit price is typed: the
// configuration does not take prices from the item file).
std::string item_line(const std::string& item, const std::string& qty, const std::string& price) {
    // The first Down passes the form's first field, and F1 ends the line. With prices from the
    // item file the form has no price field, so those tests type their keys themselves.
    return "<Down>" + item + "<Down><Down>" + qty + "<Down><Down>" + price + "<F1>";
}
// The warning of "5 Change Line" takes a key.
const std::string change_warning = "x";

// One row of the table: the lines the order has before the run, the keys that work on them, and
// the expected effect on WIDGET. The name becomes the last part of the test's name.
struct QuantityCase {
    const char* name;
    std::vector<LineSpec> lines;
    std::string keys;
    int change;  // of WIDGET's qty_on_sales_orders
};

class QuantityOnOrders : public OrderRun, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(QuantityOnOrders, FollowTheLinesQuantities) {
    const QuantityCase& c = GetParam();
    write_files();
    put_order(1, "Q1", c.lines);
    // Read after put_order, so that the change counts only what the module does and not how the
    // order was set up.
    const std::int32_t before = item(widget).qty_on_sales_orders();
    const RunResult r = run(c.keys);
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // The beep that goes with an error screen, as in the printer failure tests; none may come up
    // on the way.
    EXPECT_EQ(r.trace.count_events("BEEP 500 200"), 0);
    EXPECT_EQ(item(widget).qty_on_sales_orders(), before + c.change);
    // The totals are those of the lines now, with the tax of the order's
    // customer (6 %), which the line operations read.
    double price = 0;
    // The expected price is added up from the chain as the file holds it now, so a deleted line
    // drops out and an added one counts without a figure in the table.
    for (int rec = header(1).first_line_link(); rec != 0; rec = line(rec).next_line_link())
        price += static_cast<double>(line(rec).unit_price()) * line(rec).qty_ordered();
    EXPECT_DOUBLE_EQ(header(1).price(), price);
    // The tax is rounded to whole cents: a price of 75 gives 450 / 100 = 4.50.
    EXPECT_DOUBLE_EQ(header(1).sales_tax(), std::round(price * 6) / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuantityOnOrders,
    ::testing::Values(
        QuantityCase{"add_7_5", {}, add_line_keys + "Q1<Enter>" + item_line("WIDGET", "7.5", "10") + "<F1><Enter>", 7},
        QuantityCase{"change_10_to_12",
                     {{widget, 10, 0}},
                     change_line_keys + change_warning + "Q1<Enter>1<Enter><F2>12<F1><Enter><Enter>",
                     2},
        QuantityCase{"change_10_to_0",
                     {{widget, 10, 0}},
                     change_line_keys + change_warning + "Q1<Enter>1<Enter><F2>0<F1><Enter><Enter>",
                     0},
        QuantityCase{"shipped_4_to_6",
                     {{widget, 10, 4}},
                     change_line_keys + change_warning + "Q1<Enter>1<Enter><Down><Down><Down><F2>6<F1><Enter><Enter>",
                     -2},
        QuantityCase{"delete_7_5_with_2_shipped",
                     {{gadget, 1, 0}, {widget, 7.5f, 2}},
                     delete_line_keys + "Q1<Enter>2<Enter><Enter><Enter>",
                     -5},
        // A damaged line shipped beyond any number: its open quantity is held
        // within int32 (the largest), and so is the item's quantity.
        QuantityCase{"delete_a_line_shipped_beyond_any_number",
                     {{gadget, 1, 0}, {widget, 7.5f, -1e30f}},
                     delete_line_keys + "Q1<Enter>2<Enter><Enter><Enter>",
                     -2147483647},
        QuantityCase{
            "add_a_return", {}, add_line_keys + "Q1<Enter>" + item_line("WIDGET", "-2", "10") + "<F1><Enter>", 0}),
    [](const ::testing::TestParamInfo<QuantityCase>& info) { return std::string(info.param.name); });

TEST_F(OrderRun, AnAddedLineIsChainedToItsOrderAndItsItem) {
    write_files();
    put_order(1, "Q1", {{widget, 3, 0}});
    const RunResult r = run(add_line_keys + "Q1<Enter>" + item_line("WIDGET", "7.5", "10") + "<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_TRUE(r.trace.first_with("ADD A S/O LINE") != nullptr);
    EXPECT_TRUE(r.trace.first_with(" Line# 2, Item Number") != nullptr);
    const SalesOrderLine added = line(2);
    EXPECT_EQ(added.so_rec(), 1);
    EXPECT_EQ(added.item_rec(), widget);
    EXPECT_EQ(added.line_no(), 2);
    EXPECT_EQ(added.prev_line_link(), 1);
    EXPECT_EQ(added.prev_item_line_link(), 1);
    EXPECT_EQ(line(1).next_line_link(), 2);
    EXPECT_EQ(line(1).next_item_line_link(), 2);
    EXPECT_EQ(added.qty_ordered(), 7.5f);
    EXPECT_EQ(added.unit_price(), 10.0f);
    // The line already there counts 3 x 10 and the new one 7.5 x 10, together 105; 6 % of it is
    // 6.30.
    EXPECT_EQ(header(1).price(), 105.0);
    EXPECT_EQ(header(1).sales_tax(), 6.3);
}

TEST_F(OrderRun, The25thLineIsAcceptedAndThe26thRefused) {
    write_files();
    // The 24 lines have item record 0, so they belong to no item and only fill the order up to one
    // below the maximum.
    put_order(1, "Q1", std::vector<LineSpec>(24, LineSpec{0, 1, 0}));
    const RunResult r = run(add_line_keys + "Q1<Enter>" + item_line("CRATE", "1", "20") + "x" + "Q1<Enter>x<Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    int lines = 0;
    for (int rec = header(1).first_line_link(); rec != 0; rec = line(rec).next_line_link()) ++lines;
    EXPECT_EQ(lines, 25);
    EXPECT_EQ(line(25).line_no(), 25);
    EXPECT_EQ(line(25).item_rec(), crate);
    // Record 0 and the 25 lines: the refused line left no record behind.
    EXPECT_EQ(records(SalesOrderLine::file_name, SalesOrderLine::size), 26);
    int maximum = 0;
    for (const test::Snapshot& s : r.trace.snapshots)
        if (s.contains("This SO has 25 Lines, the maximum.") && s.contains("ADD LINE TO SO")) ++maximum;
    // The message comes once when the 25th line is stored and again when Q1 is entered anew; an x
    // in the keys answers it each time.
    EXPECT_EQ(maximum, 2);
}

TEST_F(OrderRun, ALineChangeWithADateThatGivesNoDayChangesNothingWhenLeftWithEsc) {
    write_files();
    put_order(1, "Q1", {{widget, 10, 0}});
    // Both files are kept, because a change of a line writes to the line and to its item. The 12
    // typed before the bad date must reach neither of them.
    const std::string lines_before = file(SalesOrderLine::file_name);
    const std::string items_before = file(item_file);
    const RunResult r =
        run(change_line_keys + change_warning + "Q1<Enter>1<Enter><F2>12<Down><Down><Down><Down>13/45/96<F1><Esc>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with("DATA INPUT ERROR"), nullptr);
    EXPECT_EQ(file(SalesOrderLine::file_name), lines_before);
    EXPECT_EQ(file(item_file), items_before);
}

TEST_F(OrderRun, ALineChangeStoresTheFiveFieldsAndTheShippedDay) {
    write_files();
    put_order(1, "Q1", {{widget, 10, 0}});
    const RunResult r = run(change_line_keys + change_warning +
                            "Q1<Enter>1<Enter><F2>12<Down>N<Down><F2>2.5<Down><F2>3<Down>03/20/96<F1><Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_TRUE(r.trace.first_with("WARNING: Inventory is not adjusted.") != nullptr);
    EXPECT_TRUE(r.trace.first_with("CHANGE S/O LINE: Q1") != nullptr);
    // The fields follow each other on the form as in the keys: quantity, discount, price, quantity
    // shipped, day shipped. F2 goes before each new number.
    const SalesOrderLine l = line(1);
    EXPECT_EQ(l.qty_ordered(), 12.0f);
    EXPECT_EQ(l.discount_applies(), 'N');
    EXPECT_EQ(l.unit_price(), 2.5f);
    EXPECT_EQ(l.qty_shipped(), 3.0f);
    // The date typed, 03/20/96, is held in the line as the number of a day.
    EXPECT_EQ(l.shipped_day(), 58);
    EXPECT_EQ(l.line_no(), 1);
    // The price counts the quantity ordered, 12 x 2.5 = 30, and not the 9 still open.
    EXPECT_EQ(header(1).price(), 30.0);
}

TEST_F(OrderRun, ALineNumberTheOrderDoesNotHaveIsRefused) {
    write_files();
    put_order(1, "Q1", {{widget, 10, 0}});
    const RunResult r = run(delete_line_keys + "Q1<Enter>7<Enter><Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // The message follows the number typed, as the cursor stands.
    const test::Snapshot* s = r.trace.last_with("This is not a valid line number.");
    ASSERT_NE(s, nullptr);
    // The 21 spaces fill the row up to the 80 columns of the screen, since row gives its full
    // width.
    EXPECT_EQ(s->row(5), " Line number <7            This is not a valid line number." + std::string(21, ' '));
    // The number is asked for again two rows further down, in an empty field.
    EXPECT_EQ(s->row(7).substr(0, 18), " Line number <   >");
    EXPECT_EQ(r.trace.count_events("BEEP 500 15"), 1);
    // The order's only line still belongs to it, so the refused number deleted nothing.
    EXPECT_EQ(line(1).so_rec(), 1);
}

TEST_F(OrderRun, LinesOfAShippedOrderCannotBeChanged) {
    write_files();
    // The 20 marks the order itself as shipped, which is what the three operations refuse.
    put_order(1, "Q1", {{widget, 10, 10}}, 20);
    const std::string before = file(SalesOrderLine::file_name);
    // Only the change shows a warning first, so only its keys carry the extra key. The runs share
    // the same files, and one comparison at the end covers all three.
    for (const std::string& keys : {add_line_keys, change_line_keys + change_warning, delete_line_keys}) {
        const RunResult r = run(keys + "Q1<Enter>x");
        EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
        EXPECT_NE(r.trace.last_with("Shipped Sales Orders cannot be changed."), nullptr) << keys;
    }
    EXPECT_EQ(file(SalesOrderLine::file_name), before);
}

TEST_F(OrderRun, AddPriceToItemFileYStoresThePriceWhateverTheQuantity) {
    // Has to come before write_files, or the module would start without the option and show the
    // price field on the form.
    install_.price_from_item_file();
    write_files();
    put_order(1, "Q1", {});
    // WIDGET has no price: the price is asked, and offered to the item.
    const RunResult r = run(add_line_keys + "Q1<Enter><Down>WIDGET<Down><Down>-2<F1>7.5<Enter>Y<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with("Add Price to Item file (Y/n)"), nullptr);
    EXPECT_EQ(item(widget).unit_price(), 7.5f);
    // A return does not count as a quantity on order, though its price was stored in the item.
    EXPECT_EQ(item(widget).qty_on_sales_orders(), 0);
    EXPECT_EQ(line(1).unit_price(), 7.5f);
    EXPECT_EQ(line(1).qty_ordered(), -2.0f);
    // The quantity keeps its sign in the total: -2 x 7.5 = -15.
    EXPECT_EQ(header(1).price(), -15.0);
}

TEST_F(OrderRun, AddPriceToItemFileNKeepsTheItemWithoutAPrice) {
    install_.price_from_item_file();
    write_files();
    put_order(1, "Q1", {});
    const RunResult r = run(add_line_keys + "Q1<Enter><Down>WIDGET<Down><Down>4<F1>7.5<Enter>N<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // The answer N keeps the typed price to the line alone; the item stays without one and would
    // be asked about again.
    EXPECT_EQ(item(widget).unit_price(), 0.0f);
    EXPECT_EQ(item(widget).qty_on_sales_orders(), 4);
    EXPECT_EQ(line(1).unit_price(), 7.5f);
}

TEST_F(OrderRun, PricesComeFromTheVolumeDiscountTableAndTheItemFile) {
    install_.price_from_item_file();
    write_files();
    put_order(1, "Q1", {});
    // BOLT: 0.50 from 1, 0.40 from 100 (a return is priced by its size);
    // GADGET: its own 50.
    const RunResult r = run(add_line_keys +
                            "Q1<Enter><Down>BOLT<Down><Down>150<F1><Down>BOLT<Down><Down>-150<F1>"
                            "<Down>BOLT<Down><Down>20<F1><Down>GADGET<Down><Down>2<F1><F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // 150 reaches the step at 100, and so does -150 by its size, so both cost 0.40. The 20 stays
    // below it and costs 0.50.
    EXPECT_EQ(line(1).unit_price(), 0.4f);
    EXPECT_EQ(line(2).unit_price(), 0.4f);
    EXPECT_EQ(line(3).unit_price(), 0.5f);
    EXPECT_EQ(line(4).unit_price(), 50.0f);
    // 150 + 20: the return of 150 is not taken off.
    EXPECT_EQ(item(bolt).qty_on_sales_orders(), 170);
    // No " Unit Price" field on the form.
    EXPECT_EQ(r.trace.first_with(" Unit Price"), nullptr);
}

}  // namespace
}  // namespace qk::e2e
