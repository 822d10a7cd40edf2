// SHIPPING "Ship a Sales Order" run as the real module from the suite's
// menu: the records the shipments leave, byte for byte, and the ways out
// that leave every file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/shipping/shipping_fixture.h"
#include "tests/support/program_run.h"

namespace qk::e2e {
namespace {

using test::ShippingFixture;

// "03/15/96" is shop day 55 of a calendar of 1996 whose first weekday is day 1.
constexpr std::int16_t march_15 = 55;
// 03/15/96 is a Friday, so the next shop day is Monday the 18th: the weekend takes no number and
// 55 is followed by 56.
constexpr std::int16_t march_18 = 56;

// The date field comes up already filled with today's date, "03/15/96" in these runs. Eight of
// these keys empty it, so that another date can be typed or an empty one entered.
std::string backspaces(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Bksp>";
    return keys;
}

class ShippingMenu : public ::testing::Test, public ShippingFixture {
protected:
    void SetUp() override {
        // The work order setting is made before write(), so that the files the module reads
        // already carry it.
        install().work_orders_for_so();
        write();
    }

    // The module from the suite's menu, SHIPPING / Ship a Sales Order,
    // the keys, and the end of the keys (at the menu).
    test::RunResult ship(const std::string& keys) {
        test::RunOptions options;
        options.directory = main_dir();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        // A printer named in the environment of whoever starts the tests must not reach the
        // module.
        options.unset_env = {"QK_PRINTER"};
        last_ = test::run_script("qkmkt", {"1", "0", "QK"}, "SS" + keys, options);
        return last_;
    }
    // The answers to the three questions asked before "complete or by line". order("A100", "12.5")
    // gives "A100<Enter>12.5<Enter><Enter>": the last Enter takes the date offered. Without
    // charges that question gets a bare Enter. A date passed in has to bring its own Enter.
    static std::string order(const std::string& so_no, const std::string& charges = "",
                             const std::string& date = "<Enter>") {
        return so_no + "<Enter>" + charges + "<Enter>" + date;
    }

    // The files of the data directory and QKCFG.BIN of the main directory.
    Files all_files() const {
        Files files = snapshot();
        files["QKCFG.BIN"] = test::read_file(install().main_file("QKCFG.BIN"));
        return files;
    }

    test::RunResult last_;
};

TEST_F(ShippingMenu, ByLineTenZeroTwoThenFiveMore) {
    const std::string headers = file(SalesOrderHeader::file_name);
    const std::string lines = file(SalesOrderLine::file_name);
    const std::string items = file("QKITEM.DAT");
    const SalespersonRecord salesperson_before = salesperson_on_file();
    const Files before = snapshot();

    const test::RunResult r = ship(order("A100", "12.5") + "L<Down><F2>0<F1><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    ASSERT_NE(r.trace.first_with("S/O # A100 SHIPPING ENTRY"), nullptr);

    // Each expected record starts as the bytes from before the run and changes only in the fields
    // a shipment may set. Comparing all the bytes then also catches a write to any other field.
    SalesOrderHeader h = test::record_in<SalesOrderHeader>(headers, a100);
    h.set_status(SalesOrderStatus::partially_shipped);
    h.set_shipping(12.5);
    h.set_total(1275 + 12.5);
    h.set_shipped_day(march_15);
    h.set_printed('N');
    h.set_material_cost(10 * 1.5);
    h.set_labor_cost(10 * 2.25);
    h.set_overhead_cost(10 * 0.625);
    EXPECT_EQ(test::bytes_of(header(a100)), test::bytes_of(h));

    SalesOrderLine l1 = test::record_in<SalesOrderLine>(lines, line_rec(a100, 1));
    l1.set_qty_shipped(10);
    l1.set_shipped_day(march_15);
    EXPECT_EQ(test::bytes_of(line(line_rec(a100, 1))), test::bytes_of(l1));
    EXPECT_EQ(test::bytes_of(line(line_rec(a100, 2))),
              test::bytes_of(test::record_in<SalesOrderLine>(lines, line_rec(a100, 2))))
        << "line 2 keeps its old ship date and quantity";
    SalesOrderLine l3 = test::record_in<SalesOrderLine>(lines, line_rec(a100, 3));
    l3.set_qty_shipped(2);
    l3.set_shipped_day(march_15);
    EXPECT_EQ(test::bytes_of(line(line_rec(a100, 3))), test::bytes_of(l3));

    ItemRecord bolt_item = test::record_in<ItemRecord>(items, bolt);
    // The 10 shipped leave the stock, are counted as used and no longer stand as ordered. All
    // three counts have to move by the same quantity.
    bolt_item.set_qty_on_hand(bolt_item.qty_on_hand() - 10);
    bolt_item.set_qty_used(bolt_item.qty_used() + 10);
    bolt_item.set_qty_on_sales_orders(bolt_item.qty_on_sales_orders() - 10);
    EXPECT_EQ(test::bytes_of(item(bolt)), test::bytes_of(bolt_item));

    SalespersonRecord s = salesperson_before;
    s.set_shipments(100 + 1200);
    s.recompute_commission();
    s.set_last_activity_day(march_15);
    EXPECT_EQ(test::bytes_of(salesperson_on_file()), test::bytes_of(s));
    // The delivered module has the accounting link off: no invoice file changes.
    const Files after = snapshot();
    for (const char* name : {"QKINV.DAT", "QKINVLN.DAT", "QKILNPTR.DAT", "QKACCFG.DAT"})
        EXPECT_EQ(after.at(name), before.at(name)) << name;

    // 5 more on line 2, on 03/18/96: the order is shipped complete.
    ASSERT_EQ(ship(order("A100", "7.25", backspaces(8) + "03/18/96<Enter>") + "L<F1><Enter>").exit_code, 3);
    h.set_status(SalesOrderStatus::shipped_complete);
    h.set_shipping(12.5 + 7.25);
    h.set_total(1275 + 12.5 + 7.25);
    h.set_shipped_day(march_18);
    h.set_material_cost(10 * 1.5 + 5 * 0.25);
    h.set_labor_cost(10 * 2.25 + 5 * 0.5);
    EXPECT_EQ(test::bytes_of(header(a100)), test::bytes_of(h));
    EXPECT_EQ(line(line_rec(a100, 2)).qty_shipped(), 5);
    EXPECT_EQ(line(line_rec(a100, 2)).shipped_day(), march_18);
    // The second run stamps its date on the line it ships; a line finished earlier keeps its own.
    EXPECT_EQ(line(line_rec(a100, 1)).shipped_day(), march_15);
    // The order's price went into the shipments once.
    EXPECT_EQ(test::bytes_of(salesperson_on_file()), test::bytes_of(s));
}

TEST_F(ShippingMenu, CompleteAfterAPartialShipmentWithACostOnlyItemAndAReturn) {
    const std::string headers = file(SalesOrderHeader::file_name);
    const std::string items = file("QKITEM.DAT");
    ASSERT_EQ(ship(order("A200", "5") + "C<Enter>").exit_code, 3);

    SalesOrderHeader h = test::record_in<SalesOrderHeader>(headers, a200);
    h.set_status(SalesOrderStatus::shipped_complete);
    // The order already carries charges of 10 from its earlier shipment. The new 5 is added to
    // them, and the total grows by that 5 alone.
    h.set_shipping(10 + 5);
    h.set_total(510 + 5);
    h.set_shipped_day(march_15);
    h.set_printed('N');
    // The first 1.5 is material already on the order. Three bolts add 4.5 and the setup item 4,
    // which makes 10. Labor is 6.75 + 8 = 14.75 and overhead 1.875 + 2 = 3.875; the return takes
    // no cost back.
    h.set_material_cost(1.5 + 3 * 1.5 + 4);
    h.set_labor_cost(3 * 2.25 + 8);
    h.set_overhead_cost(3 * 0.625 + 2);
    EXPECT_EQ(test::bytes_of(header(a200)), test::bytes_of(h));

    ItemRecord bolt_item = test::record_in<ItemRecord>(items, bolt);
    bolt_item.set_qty_on_hand(bolt_item.qty_on_hand() - 3);
    bolt_item.set_qty_used(bolt_item.qty_used() + 3);
    bolt_item.set_qty_on_sales_orders(bolt_item.qty_on_sales_orders() - 3);
    EXPECT_EQ(test::bytes_of(item(bolt)), test::bytes_of(bolt_item)) << "the -2 return moves no stock";
    ItemRecord setup_item = test::record_in<ItemRecord>(items, setup);
    // Only the ordered count is lowered. The quantities on hand and used stay as they were in the
    // expected record, so taking stock for this item would fail the comparison.
    setup_item.set_qty_on_sales_orders(setup_item.qty_on_sales_orders() - 1);
    EXPECT_EQ(test::bytes_of(item(setup)), test::bytes_of(setup_item)) << "type 3: costs only";
    EXPECT_EQ(line(line_rec(a200, 3)).qty_shipped(), -2);
}

TEST_F(ShippingMenu, TwoPointNineInTheGridShipsTwo) {
    ASSERT_EQ(ship(order("A100") + "L<F2>2.9<Down><F2><Down><F2><F1><Enter>").exit_code, 3);
    EXPECT_EQ(line(line_rec(a100, 1)).qty_shipped(), 2);
    EXPECT_EQ(item(bolt).qty_on_hand(), 100 - 2);
}

TEST_F(ShippingMenu, AWorkOrderIsReleasedWithItsThreeAllocations) {
    const ItemRecord wire_before = item(wire);
    const ItemRecord bolt_before = item(bolt);
    ASSERT_EQ(ship(order("A300") + "C<Enter>").exit_code, 3);
    // A released allocation names neither an item nor a work order.
    for (int a : {2, 3, 4}) {
        EXPECT_EQ(allocation(a).item_rec(), 0) << a;
        EXPECT_EQ(allocation(a).wo_rec(), 0) << a;
    }
    // Records 1 and 5 stay in use and must now name each other. Were only one side relinked, a
    // walk in the other direction would still reach a released record.
    EXPECT_EQ(allocation(1).next_in_item(), 5);
    EXPECT_EQ(allocation(5).prev_in_item(), 1);
    EXPECT_EQ(item(wire).qty_allocated(), wire_before.qty_allocated() - 3);
    // The three allocations bring the material cost of the order: 15 + 8 + 3 = 26.
    EXPECT_EQ(header(a300).material_cost(), 5 * 3 + 4 * 2 + 2 * 1.5);
    EXPECT_EQ(work_order(2).bytes()[0], 0);
    EXPECT_EQ(item(so_a300).work_order_link(), 0);
    EXPECT_EQ(item(so_a300).qty_on_work_orders(), 0);
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand());
}

TEST_F(ShippingMenu, AnOrderShippedCompleteIsClosedIntoTheHistory) {
    // Ship A100 complete, then Close Completed Orders from the same column
    // (A500 was shipped complete before): Y, and a key for the end.
    const test::RunResult r = ship(order("A100", "12.5") + "C<Enter>CY ");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const auto history = test::records_in<SalesOrderHistoryRecord>(path(SalesOrderHistoryRecord::file_name));
    // A100 and A500 are closed in the order of their records, behind the record at index 0.
    ASSERT_EQ(history.size(), 3u);
    const SalesOrderHistoryRecord& closed = history[1];
    EXPECT_EQ(closed.so_no(), "A100");
    EXPECT_EQ(closed.shipped_day(), march_15);
    EXPECT_EQ(closed.shipping(), 12.5);
    EXPECT_EQ(closed.total(), 1275 + 12.5);
    EXPECT_EQ(closed.material_cost(), 10 * 1.5 + 5 * 0.25);
    EXPECT_EQ(closed.labor_cost(), 10 * 2.25 + 5 * 0.5);
    EXPECT_EQ(history[2].so_no(), "A500");
    EXPECT_TRUE(header(a100).is_free());
    // A200 is only partly shipped, so closing has to pass it by.
    EXPECT_FALSE(header(a200).is_free());
}

struct UntouchedCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string keys;
};

// ShippingMenu already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NothingWritten : public ShippingMenu, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(NothingWritten, EveryFileStaysByteForByte) {
    const Files before = all_files();
    const test::RunResult r = ship(GetParam().keys);
    // A run that broke off early would leave the files alone too, so the exit code is checked
    // first.
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(changed_files(before, all_files()), std::vector<std::string>{});
}

// Every way out before the shipment is confirmed: order numbers that are refused, then an empty
// one to end; a date left empty; and Ctrl-End at each question. By then charges may have been
// typed, and in the last case a quantity of 3 in the grid, and none of it may be saved.
INSTANTIATE_TEST_SUITE_P(
    Shipping, NothingWritten,
    ::testing::Values(UntouchedCase{"refused_orders", "XX<Enter>A400<Enter>A500<Enter><Enter>"},
                      UntouchedCase{"empty_date", "A100<Enter>12<Enter>" + backspaces(8) + "<Enter><Enter>"},
                      UntouchedCase{"ctrl_end_at_the_number", "A10<CtrlEnd>"},
                      UntouchedCase{"ctrl_end_at_the_charges", "A100<Enter>1<CtrlEnd>"},
                      UntouchedCase{"ctrl_end_at_the_date", "A100<Enter>1<Enter><CtrlEnd>"},
                      UntouchedCase{"ctrl_end_at_complete_or_by_line", "A100<Enter>1<Enter><Enter><CtrlEnd>"},
                      UntouchedCase{"ctrl_end_at_complete_or_by_line_of_a_work_order",
                                    "A300<Enter>1<Enter><Enter><CtrlEnd>"},
                      UntouchedCase{"ctrl_end_in_the_grid", "A100<Enter>1<Enter><Enter>L<F2>3<Down><CtrlEnd>"}),
    [](const ::testing::TestParamInfo<UntouchedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk::e2e
