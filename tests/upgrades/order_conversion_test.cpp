// Converting release 1.2 order headers and history records: the totals
// computed from the lines, the fields carried over, and the line walk.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "suite/old_release_files.h"
#include "suite/record_io.h"
#include "tests/support/case_name.h"
#include "tests/support/program_run.h"
#include "upgrades/order_conversion.h"

namespace qk {
namespace {

// Checks the conversion routines directly, without running the upgrade program: totals worked out
// from order lines, old headers and history records turned into new ones, and the walk along a
// chain of lines. Totals reach the header converter as an argument, so the header tests can pass
// made-up amounts, while a history record brings its own price. The totals cases and the walk
// tests build their lines with the same helper. Just the walk tests touch the disk, with a small
// line file in a temporary directory.
SalesOrderLine line(float unit_price, float qty, char discount_applies = 'Y') {
    SalesOrderLine l;
    l.set_so_rec(1);
    l.set_unit_price(unit_price);
    l.set_qty_ordered(qty);
    l.set_discount_applies(discount_applies);
    return l;
}

// One row of the table below: the inputs first, then the three expected amounts. Percentages are
// whole numbers, so 10 means ten percent. The name becomes part of the test's name and may hold
// letters, digits and underscores.
struct TotalsCase {
    std::string name;
    std::vector<SalesOrderLine> lines;
    float discount_pct;
    float tax_rate;
    double price;
    double discount;
    double sales_tax;
};

class OrderTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

// The double comparison allows a few units in the last place and no more, so a float carried
// through unrounded would fail: 33.33f widened to double is not close enough to 33.33.
TEST_P(OrderTotalsTest, PriceDiscountAndTaxInCents) {
    const TotalsCase& c = GetParam();
    const OrderTotals t = order_totals(c.lines, c.discount_pct, c.tax_rate);
    EXPECT_DOUBLE_EQ(t.price, c.price);
    EXPECT_DOUBLE_EQ(t.discount, c.discount);
    EXPECT_DOUBLE_EQ(t.sales_tax, c.sales_tax);
}

// The first case traced: the lines give 20 + 5 = 25, ten percent of the Y line alone is 2, and
// five percent tax on 25 - 2 = 23 is 1.15. Tax is thus taken after the discount. In the rounding
// case 33.33 x 7.5 % = 2.49975 becomes 2.50, then 30.83 x 8.25 % = 2.543475 becomes 2.54. The
// credit line takes part in both sums: 30 - 10 = 20 and 3 - 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderTotalsTest,
    ::testing::Values(
        TotalsCase{"discount_on_the_first_line_only", {line(10, 2, 'Y'), line(5, 1, 'N')}, 10, 5, 25, 2, 1.15},
        TotalsCase{"no_lines", {}, 10, 5, 0, 0, 0},
        TotalsCase{"no_discount_percent", {line(10, 2, 'Y')}, 0, 5, 20, 0, 1},
        TotalsCase{"no_tax_rate", {line(10, 2, 'Y')}, 10, 0, 20, 2, 0},
        TotalsCase{"no_line_marked_for_discount", {line(10, 2, 'N'), line(5, 1, 'N')}, 10, 5, 25, 0, 1.25},
        // Each amount is rounded before it is added: 3 x 0.335 is 1.005 -> 1.01 (float 0.335 is 0.33500001).
        TotalsCase{
            "line_amounts_rounded_before_adding", {line(0.335f, 3, 'Y'), line(0.335f, 3, 'Y')}, 0, 0, 2.02, 0, 0},
        TotalsCase{"discount_and_tax_rounded_to_cents", {line(33.33f, 1, 'Y')}, 7.5f, 8.25f, 33.33, 2.5, 2.54},
        TotalsCase{"a_credit_line_lowers_the_price", {line(10, 3, 'Y'), line(10, -1, 'Y')}, 10, 5, 20, 2, 0.9},
        // A lower-case answer to the discount question does not count as yes.
        TotalsCase{"only_upper_case_y_applies", {line(10, 1, 'y')}, 10, 0, 10, 0, 0}),
    [](const auto& info) { return info.param.name; });

// Links, days, texts and amounts of the same kind get different values, so a converter that swaps
// two of them is caught by the field checks.
Release12SalesOrderHeader old_order() {
    suite::Release12OrderSpec s;
    s.so_no = "A100";
    s.customer_rec = 4;
    s.account_rec = 5;
    s.salesperson_rec = 6;
    s.so_item_rec = 7;
    s.ship_via = "TRUCK";
    s.fob = "DOCK";
    s.customer_po_no = "PO-1";
    s.entered_by = "JANE";
    s.our_order_no = "OUR-1";
    s.remarks = "RUSH";
    s.booked_day = 100;
    s.due_day = 110;
    s.shipped_day = 120;
    s.discount_pct = 10;
    s.tax_rate = 5;
    // These four amounts are exact in binary, so widening them from float to double loses nothing
    // and the checks can compare them as doubles.
    s.shipping = 7.5f;
    s.material_cost = 1.25f;
    s.labor_cost = 2.5f;
    s.overhead_cost = 3.75f;
    s.flags = {'Y', 'N', 3, 20};
    Release12SalesOrderHeader r = suite::make_release12_order(s);
    r.set_self_rec(2);
    r.set_first_line_link(8);
    // The spare bytes after the status travel with the flags.
    r.closing_bytes()[24] = 0x5A;
    return r;
}

// The braces hold price, discount and sales tax in that order. They are simply handed in, so no
// line file is needed here.
TEST(ConvertOrder, EveryFieldLandsInTheNewHeader) {
    const SalesOrderHeader h = convert_order(old_order(), {25, 2, 1.15});
    EXPECT_EQ(h.so_no(), "A100");
    EXPECT_EQ(h.self_rec(), 2);
    EXPECT_EQ(h.customer_rec(), 4);
    EXPECT_EQ(h.account_rec(), 5);
    EXPECT_EQ(h.salesperson_rec(), 6);
    // The old layout has no terms link, so the new field must come out as 0, meaning no terms
    // record.
    EXPECT_EQ(h.terms_rec(), 0);
    EXPECT_EQ(h.so_item_rec(), 7);
    EXPECT_EQ(h.first_line_link(), 8);
    EXPECT_EQ(h.ship_via(), "TRUCK");
    EXPECT_EQ(h.fob(), "DOCK");
    EXPECT_EQ(h.customer_po_no(), "PO-1");
    EXPECT_EQ(h.entered_by(), "JANE");
    EXPECT_EQ(h.our_order_no(), "OUR-1");
    EXPECT_EQ(h.remarks(), "RUSH");
    EXPECT_EQ(h.booked_day(), 100);
    EXPECT_EQ(h.due_day(), 110);
    EXPECT_EQ(h.shipped_day(), 120);
    EXPECT_FLOAT_EQ(h.discount_pct(), 10);
    EXPECT_DOUBLE_EQ(h.price(), 25);
    EXPECT_DOUBLE_EQ(h.discount(), 2);
    EXPECT_DOUBLE_EQ(h.sales_tax(), 1.15);
    EXPECT_DOUBLE_EQ(h.shipping(), 7.5);
    // The total is price less discount plus tax plus shipping: 25 - 2 + 1.15 + 7.5 = 31.65. The
    // three costs are not part of it.
    EXPECT_DOUBLE_EQ(h.total(), 25 - 2 + 1.15 + 7.5);
    EXPECT_DOUBLE_EQ(h.material_cost(), 1.25);
    EXPECT_DOUBLE_EQ(h.labor_cost(), 2.5);
    EXPECT_DOUBLE_EQ(h.overhead_cost(), 3.75);
    EXPECT_EQ(h.inventory_so(), 'Y');
    EXPECT_EQ(h.printed(), 'N');
    EXPECT_EQ(h.revision(), 3);
    EXPECT_EQ(h.status(), 20);
    // This is the spare byte set in old_order(): the closing block starts at byte 198 of the new
    // header, and 198 + 24 = 222.
    EXPECT_EQ(h.bytes()[222], 0x5A);
}

// Comparing the raw bits is stricter than EXPECT_FLOAT_EQ, which lets the last places differ. A
// percentage that was rounded or recomputed on the way would fail here.
TEST(ConvertOrder, DiscountPercentKeepsItsBitsExactly) {
    Release12SalesOrderHeader old = old_order();
    old.set_discount_pct(12.345678f);
    const SalesOrderHeader h = convert_order(old, {});
    EXPECT_EQ(std::bit_cast<std::uint32_t>(h.discount_pct()), std::bit_cast<std::uint32_t>(12.345678f));
}

// The first order has a discount, tax and shipping, the second has none of them. Any state kept
// between two calls would show up in the second header.
TEST(ConvertOrder, NothingCarriesOverFromThePreviousOrder) {
    const SalesOrderHeader first = convert_order(old_order(), {25, 2, 1.15});
    Release12SalesOrderHeader plain;
    plain.set_so_no("B200");
    const SalesOrderHeader second = convert_order(plain, order_totals({line(10, 1, 'N')}, 0, 0));
    // Makes sure the first order really had a discount to leak; otherwise the zeros checked next
    // would prove nothing.
    ASSERT_DOUBLE_EQ(first.discount(), 2);
    EXPECT_DOUBLE_EQ(second.discount(), 0);
    EXPECT_DOUBLE_EQ(second.sales_tax(), 0);
    EXPECT_DOUBLE_EQ(second.total(), 10);
    // Comparing whole records also covers the fields not named above: apart from the number, price
    // and total, the second header must equal a fresh one.
    SalesOrderHeader expected;
    expected.set_so_no("B200");
    expected.set_price(10);
    expected.set_total(10);
    EXPECT_EQ(second, expected);
}

// A history record is converted from its own contents, with no lines and no totals passed in. Its
// price is taken as stored and the tax is worked out from that price alone.
TEST(ConvertHistory, EveryFieldLandsAndTaxIsOnTheWholePrice) {
    suite::Release12HistorySpec s;
    s.so_no = "H200";
    s.account_rec = 2;
    s.customer_rec = 3;
    s.salesperson_rec = 4;
    s.ship_via = "AIR";
    s.fob = "PLANT";
    s.terms_text = " 2.0% 10 NET 30";
    s.customer_po_no = "PO-9";
    s.entered_by = "BOB";
    s.our_order_no = "OUR-9";
    s.remarks = "CALL FIRST";
    s.booked_day = 50;
    s.due_day = 60;
    s.shipped_day = 70;
    s.discount_pct = 10;
    s.tax_rate = 6;
    s.shipping = 4.5f;
    s.price = 99.5f;
    s.material_cost = 10;
    s.labor_cost = 20;
    s.overhead_cost = 30;
    s.inventory_so = 'Y';
    s.revision = 2;
    Release12HistoryRecord old = suite::make_release12_history(s);
    old.closing_bytes()[24] = 0x33;
    const SalesOrderHistoryRecord r = convert_history(old);
    EXPECT_EQ(r.so_no(), "H200");
    EXPECT_EQ(r.account_rec(), 2);
    EXPECT_EQ(r.customer_rec(), 3);
    EXPECT_EQ(r.salesperson_rec(), 4);
    EXPECT_EQ(r.ship_via(), "AIR");
    EXPECT_EQ(r.fob(), "PLANT");
    EXPECT_EQ(r.terms_text(), " 2.0% 10 NET 30");
    EXPECT_EQ(r.customer_po_no(), "PO-9");
    EXPECT_EQ(r.entered_by(), "BOB");
    EXPECT_EQ(r.our_order_no(), "OUR-9");
    EXPECT_EQ(r.remarks(), "CALL FIRST");
    EXPECT_EQ(r.booked_day(), 50);
    EXPECT_EQ(r.due_day(), 60);
    EXPECT_EQ(r.shipped_day(), 70);
    EXPECT_FLOAT_EQ(r.discount_pct(), 10);
    EXPECT_FLOAT_EQ(r.tax_rate(), 6);
    EXPECT_DOUBLE_EQ(r.price(), 99.5);
    // The discount amount stays 0 although the record has a rate of 10 percent. Taking the rate
    // off first would tax 89.55 and give 5.373 instead of 5.97.
    EXPECT_DOUBLE_EQ(r.discount(), 0);
    // Not rounded: 99.5 x 6 % = 5.97.
    EXPECT_DOUBLE_EQ(r.sales_tax(), 99.5 * 6.0 / 100);
    EXPECT_DOUBLE_EQ(r.shipping(), 4.5);
    EXPECT_DOUBLE_EQ(r.total(), 99.5 + 99.5 * 6.0 / 100 + 4.5);
    EXPECT_DOUBLE_EQ(r.material_cost(), 10);
    EXPECT_DOUBLE_EQ(r.labor_cost(), 20);
    EXPECT_DOUBLE_EQ(r.overhead_cost(), 30);
    EXPECT_EQ(r.inventory_so(), 'Y');
    EXPECT_EQ(r.revision(), 2);
    // As with the order header, the last spare byte moves along with the closing block, here to
    // byte 239 of the new record.
    EXPECT_EQ(r.bytes()[239], 0x33);
}

// A line file of its reserved record 0 and the given lines from record 1.
class LineWalk : public ::testing::Test {
protected:
    // Takes the lines by value because the reserved record is put in front of them. The first line
    // passed is therefore record 1, and the links given to linked() must count that way.
    RecordFile<SalesOrderLine> line_file(std::vector<SalesOrderLine> lines) {
        lines.insert(lines.begin(), SalesOrderLine::reserved());
        suite::write_records(path_, lines);
        return *RecordFile<SalesOrderLine>::open(path_, File::Mode::read);
    }
    // With a quantity of 1 the price serves as a mark that tells the lines apart in the result. A
    // next link of 0 ends the chain.
    static SalesOrderLine linked(float price, std::int16_t next) {
        SalesOrderLine l = line(price, 1);
        l.set_next_line_link(next);
        return l;
    }

    // Must stay declared before path_, whose initializer uses it; members are initialized in the
    // order of declaration.
    test::TempDir dir_;
    std::string path_ = dir_ / "QKSOLN.DAT";
};

// Starting at record 2 the links run 2, 3, 1 and then 0, so the prices must come back as 2, 3, 1.
// Reading in file order would give 1, 2, 3.
TEST_F(LineWalk, FollowsTheChainNotTheRecordOrder) {
    const RecordFile<SalesOrderLine> file = line_file({linked(1, 0), linked(2, 3), linked(3, 1)});
    const OrderLines got = read_order_lines(file, 2);
    ASSERT_EQ(got.lines.size(), 3u);
    EXPECT_FLOAT_EQ(got.lines[0].unit_price(), 2);
    EXPECT_FLOAT_EQ(got.lines[1].unit_price(), 3);
    EXPECT_FLOAT_EQ(got.lines[2].unit_price(), 1);
    EXPECT_FALSE(got.damaged);
}

TEST_F(LineWalk, NoFirstLineMeansNoLines) {
    const RecordFile<SalesOrderLine> file = line_file({linked(1, 0)});
    // A first link of 0 is a valid order without lines, not damage, even though the file does hold
    // a line.
    const OrderLines got = read_order_lines(file, 0);
    EXPECT_TRUE(got.lines.empty());
    EXPECT_FALSE(got.damaged);
}

TEST_F(LineWalk, ALinkOutsideTheFileEndsTheWalkAsDamaged) {
    // The file has records 0 to 2. Both lines are read before the link to 40 fails, so they are
    // kept and 40 is reported as the bad link.
    const RecordFile<SalesOrderLine> file = line_file({linked(1, 2), linked(2, 40)});
    const OrderLines got = read_order_lines(file, 1);
    EXPECT_EQ(got.lines.size(), 2u);
    EXPECT_TRUE(got.damaged);
    EXPECT_EQ(got.damaged_link, 40);
}

// A file of two lines holds a chain of two at most: the loop ends as
// damage after them, not after 32767 copies of them.
TEST_F(LineWalk, ALoopEndsOnceTheWalkPassesTheFilesLines) {
    const RecordFile<SalesOrderLine> file = line_file({linked(1, 2), linked(2, 1)});
    const OrderLines got = read_order_lines(file, 1);
    EXPECT_TRUE(got.damaged);
    ASSERT_EQ(got.lines.size(), 2u);
    EXPECT_FLOAT_EQ(got.lines[0].unit_price(), 1);
    EXPECT_FLOAT_EQ(got.lines[1].unit_price(), 2);
    // The link reported is the one that was not followed: record 2 pointing back to record 1.
    EXPECT_EQ(got.damaged_link, 1);
}

// Only 0 ends a chain normally. A negative link must be reported as damage, with the line read
// before it still returned.
TEST_F(LineWalk, ANegativeLinkIsDamage) {
    const RecordFile<SalesOrderLine> file = line_file({linked(1, -1)});
    const OrderLines got = read_order_lines(file, 1);
    EXPECT_EQ(got.lines.size(), 1u);
    EXPECT_TRUE(got.damaged);
    EXPECT_EQ(got.damaged_link, -1);
}

}  // namespace
}  // namespace qk
