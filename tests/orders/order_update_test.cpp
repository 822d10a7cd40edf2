// The order update on the order files: totals and bookings, the sales order
// item with its structure, and the faults it meets before it writes (links
// that point nowhere or at another owner, files without room).

#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <string>
#include <vector>

#include "orders/line_checks.h"
#include "orders/order_totals.h"
#include "orders/order_update.h"
#include "orders/sales_order_item.h"
#include "platform/file_faults.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "suite/item_files.h"
#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

// Adds the customer, salesperson, tax and index files to those of OrderFiles, linked so that order
// 1 can be updated without a fault. Tests add lines, spoil a record if they need to, run update()
// and read the files back. In this namespace the fixture hides the type of the same name, which is
// why the result type is written with qk::.
class OrderUpdate : public OrderFiles {
protected:
    // Customer record 1 (tax code 1, 6 %), salesperson record 1, order 1
    // "A1" on the inventory account; items ITEM1..ITEM5 in the index.
    void SetUp() override {
        // Must come first: write_index() below reads the item records, and the order header goes
        // into a file the base has set up.
        OrderFiles::SetUp();
        CustomerRecord c;
        c.set_customer_no(1001);
        // The order reaches its tax rate in two steps, from header to customer and from customer
        // to tax record 1 at 6 %.
        c.set_tax_rec(1);
        c.set_tax_exempt("N");
        create("QKCU.DAT", CustomerRecord::reserved());
        put("QKCU.DAT", 1, c);
        SalespersonRecord s;
        s.set_salesperson_no(1);
        // Five per cent of the bookings is commission: 40.00 booked gives 2.00.
        s.set_booking_rate(5);
        create("QKSP.DAT", SalespersonRecord::reserved());
        put("QKSP.DAT", 1, s);
        SalesTaxRecord t;
        t.set_tax_code("OH");
        t.set_tax_rate(6);
        create("QKST.DAT", SalesTaxRecord::reserved());
        put("QKST.DAT", 1, t);
        write_index();
        SalesOrderHeader h;
        h.set_so_no("A1");
        h.set_customer_rec(1);
        h.set_salesperson_rec(1);
        h.set_inventory_so('Y');
        h.set_status(SalesOrderStatus::open);
        put(SalesOrderHeader::file_name, 1, h);
        // Without this option the update makes no sales order item. It belongs to the module's
        // configuration, so a test that calls new_module() and wants the item sets it again.
        m().config.set_work_orders_for_so('Y');
    }
    // QKIDX2.DAT over the items as they are on file.
    void write_index() {
        // Has to be called again after a test changes an item number, because the update finds the
        // order's item through this index and not by reading through the items.
        std::vector<ItemRecord> items;
        for (int n = 0; n <= item_count; ++n) items.push_back(item(static_cast<std::int16_t>(n)));
        // Slot 0 must hold the reserved record, so that positions in the vector stay equal to
        // record numbers.
        items[0] = ItemRecord::reserved();
        const std::vector<ItemTreeNode> tree = suite::build_item_tree(items, suite::record_order(items));
        // The tree's element 0 becomes the head of the file and element n goes to record n. Node
        // numbers are not item numbers: node 3 belongs to item 2.
        create(ItemTreeNode::file_name, tree[0]);
        for (std::size_t n = 1; n < tree.size(); ++n)
            put(ItemTreeNode::file_name, static_cast<std::int32_t>(n), tree[n]);
    }
    // The update and the other steps on the files of an operation of their own.
    std::optional<qk::OrderUpdate> update(std::int16_t rec, bool rebuild, ShopDay today) {
        OpenFiles files(m());
        // The result is empty when the order record is free or past the end of the file; a damaged
        // link throws LeaveModule instead.
        return update_order(files, rec, rebuild, today);
    }
    double tax_rate(const SalesOrderHeader& h) {
        OpenFiles files(m());
        return order_tax_rate(files, h);
    }
    void reverse(const SalesOrderHeader& h, ShopDay today) {
        OpenFiles files(m());
        reverse_bookings(files, h, today);
    }
    std::int16_t priced_line(std::int16_t item_rec, float qty, float price) {
        const std::int16_t rec = add_line(1, item_rec, qty);
        // The line is read back and changed rather than built anew, so the links and owner that
        // add_line() gave it are kept.
        SalesOrderLine l = line(rec);
        l.set_unit_price(price);
        put(SalesOrderLine::file_name, rec, l);
        return rec;
    }
    // The bytes of the six files that the refusal tests compare before and after an update. The
    // index and the tax file are not among them.
    std::vector<std::string> files() {
        std::vector<std::string> out;
        for (const char* f : {SalesOrderHeader::file_name, SalesOrderLine::file_name, ItemRecord::file_name,
                              StructureLinkRecord::file_name, "QKSP.DAT", "QKCU.DAT"})
            out.push_back(bytes(f));
        return out;
    }
    // The update leaves the module after the message, and nothing is written.
    void expect_refused(const std::string& message) {
        // Taken after the test has done its damage, so only what the update itself writes can make
        // a difference.
        const auto before = files();
        new_module();
        m().config.set_work_orders_for_so('Y');
        EXPECT_THROW(update(1, true, 7), LeaveModule);
        EXPECT_TRUE(screen_showed(message)) << message;
        // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of whole files.
        EXPECT_TRUE(files() == before) << "a file was written";
    }
};

TEST_F(OrderUpdate, TotalsBookingsAndTheSalesOrderItemWithItsStructure) {
    priced_line(2, 3, 10);
    priced_line(3, 2, 5);
    const auto result = update(1, true, 7);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->note, "");
    const SalesOrderHeader h = header(1);
    // 3 x 10 + 2 x 5 = 40.00, and 6 % of that is the 2.40 of sales tax.
    EXPECT_EQ(h.price(), 40.0);
    EXPECT_EQ(h.sales_tax(), 2.4);
    EXPECT_EQ(h.self_rec(), 1);
    // Records 1 to 5 hold ITEM1 to ITEM5, so the new item is appended as record 6.
    EXPECT_EQ(h.so_item_rec(), 6);
    EXPECT_EQ(item(6).item_no(), "SO-A1");
    // The new item's structure has one link for each line. Links 1 and 2 also become the heads of
    // the where-used chains of items 2 and 3.
    EXPECT_EQ(item(2).first_where_used_link(), 1);
    EXPECT_EQ(item(3).first_where_used_link(), 2);
    // Adding an item marks the item sort as stale and counts one item added.
    EXPECT_EQ(m().config.item_sort_stale(), 1);
    EXPECT_EQ(m().config.items_added(), 1);
    const SalespersonRecord s = get<SalespersonRecord>("QKSP.DAT", 1);
    EXPECT_EQ(s.bookings(), 40.0f);
    EXPECT_EQ(s.commission(), 2.0f);
    EXPECT_EQ(s.last_activity_day(), 7);
    // The new item is in the index under its number.
    const auto found = lookup_item(m(), "SO-A1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rec, 6);

    // A second update books only the difference and keeps the same item.
    new_module();
    m().config.set_work_orders_for_so('Y');
    ASSERT_TRUE(update(1, false, 8));
    // The price is still 40.00, so the difference is 0. Booking the full price again would show
    // 80.
    EXPECT_EQ(get<SalespersonRecord>("QKSP.DAT", 1).bookings(), 40.0f);
    EXPECT_EQ(header(1).so_item_rec(), 6);
    // The reserved record, five items and the one sales order item: the second update appended
    // nothing.
    EXPECT_EQ(bytes(ItemRecord::file_name).size(), 7u * ItemRecord::size);
}

TEST_F(OrderUpdate, ALineForTheOrdersOwnItemIsLeftOutOfItsStructure) {
    ItemRecord own = item(4);
    own.set_item_no("SO-A1");
    // This flag makes the existing item acceptable as the order's own. The next test leaves it out
    // and gets the opposite result.
    own.set_so_item_flag(1);
    put(ItemRecord::file_name, 4, own);
    write_index();
    priced_line(2, 3, 10);
    // Item 4 is the order's own item here, so a link for this line would make it a component of
    // itself.
    priced_line(4, 1, 10);
    ASSERT_TRUE(update(1, true, 7));
    EXPECT_EQ(header(1).so_item_rec(), 4);
    const ItemRecord so_item = item(4);
    ASSERT_NE(so_item.first_structure_link(), 0);
    const StructureLinkRecord only =
        get<StructureLinkRecord>(StructureLinkRecord::file_name, so_item.first_structure_link());
    EXPECT_EQ(only.component_item_rec(), 2);
    // Nothing follows the link to item 2, so the line for item 4 added none. Its empty where-used
    // chain shows the same from the other side.
    EXPECT_EQ(only.next_in_parent(), 0);
    EXPECT_EQ(item(4).first_where_used_link(), 0);
}

TEST_F(OrderUpdate, AnItemThatIsNoSalesOrderItemGetsTheNoteAndIsNotWritten) {
    ItemRecord other = item(4);
    // The number matches but the sales order flag is not set, so the update may not take this item
    // over.
    other.set_item_no("SO-A1");
    put(ItemRecord::file_name, 4, other);
    write_index();
    priced_line(2, 3, 10);
    const std::string items_before = bytes(ItemRecord::file_name);
    const std::string structure_before = bytes(StructureLinkRecord::file_name);
    const auto result = update(1, true, 7);
    ASSERT_TRUE(result);
    // This case is told in the result's note and not by an exception: the order is still totalled
    // and written, only without an item of its own.
    EXPECT_EQ(result->note, "\n\n\r Item SO-A1 is not a Sales Order item; this order keeps none.");
    EXPECT_EQ(header(1).so_item_rec(), 0);
    EXPECT_EQ(header(1).price(), 30.0);
    EXPECT_EQ(bytes(StructureLinkRecord::file_name), structure_before);
    EXPECT_EQ(bytes(ItemRecord::file_name), items_before);
}

TEST_F(OrderUpdate, NoSalesOrderItemWithoutAPositiveInventoryLineOrWithoutTheOption) {
    // Neither line calls for an item: the first has a negative quantity, the second has item
    // record 0 and so names no inventory item.
    priced_line(2, -3, 10);
    priced_line(0, 1, 10);
    ASSERT_TRUE(update(1, true, 7));
    EXPECT_EQ(header(1).so_item_rec(), 0);
    // This line alone would be enough to make the item, so only the option set to N holds it back.
    priced_line(2, 1, 10);
    m().config.set_work_orders_for_so('N');
    ASSERT_TRUE(update(1, true, 7));
    EXPECT_EQ(header(1).so_item_rec(), 0);
    // The reserved record and the five items; none was added.
    EXPECT_EQ(bytes(ItemRecord::file_name).size(), 6u * ItemRecord::size);
}

TEST_F(OrderUpdate, AFreeHeaderIsNotUpdated) {
    // A default header is a free record. Record 9, tried below, is past the end of the file. Both
    // give an empty result without leaving the module.
    put(SalesOrderHeader::file_name, 1, SalesOrderHeader{});
    const auto before = files();
    EXPECT_FALSE(update(1, true, 7));
    EXPECT_FALSE(update(9, true, 7));
    EXPECT_TRUE(files() == before);
}

// One way to spoil the files and the message it must lead to. The message names the file in which
// the link could not be followed and the record number it led to.
struct DamageCase {
    const char* name;
    std::function<void()> damage;
    std::string message;
};

TEST_F(OrderUpdate, LinksThatPointNowhereOrAtAnotherOwnerStopTheUpdateBeforeAnyWrite) {
    const std::vector<DamageCase> cases = {
        {"customer past the end",
         [this] {
             SalesOrderHeader h = header(1);
             h.set_customer_rec(9);
             put(SalesOrderHeader::file_name, 1, h);
         },
         "Damaged record chain in QKCU.DAT at record 9"},
        {"no salesperson",
         [this] {
             SalesOrderHeader h = header(1);
             // Record 0 is a fault for the salesperson, while a customer's tax record of 0 just
             // means that no tax is charged.
             h.set_salesperson_rec(0);
             put(SalesOrderHeader::file_name, 1, h);
         },
         "Damaged record chain in QKSP.DAT at record 0"},
        {"a free salesperson", [this] { put("QKSP.DAT", 1, SalespersonRecord{}); },
         "Damaged record chain in QKSP.DAT at record 1"},
        {"tax code past the end",
         [this] {
             CustomerRecord c = get<CustomerRecord>("QKCU.DAT", 1);
             // The header is sound here; the broken link is one step further on, in the customer.
             c.set_tax_rec(5);
             put("QKCU.DAT", 1, c);
         },
         "Damaged record chain in QKST.DAT at record 5"},
        {"a line of another order",
         [this] {
             SalesOrderLine l = line(1);
             // The header of order 1 still leads to this line, but the line names order 2 as its
             // owner. Such a line must not be counted in order 1.
             l.set_so_rec(2);
             put(SalesOrderLine::file_name, 1, l);
         },
         "Damaged record chain in QKSOLN.DAT at record 1"},
        {"a line's item past the end",
         [this] {
             SalesOrderLine l = line(1);
             l.set_item_rec(40);
             put(SalesOrderLine::file_name, 1, l);
         },
         "Damaged record chain in QKITEM.DAT at record 40"},
        {"the index names another item",
         [this] {
             // Node 3 (item 2's) is given the key SO-A1.
             ItemTreeNode node = get<ItemTreeNode>(ItemTreeNode::file_name, 3);
             // The index now says that SO-A1 is item record 2, while that record carries another
             // number. The update has to compare the two, or it would take a foreign item for the
             // order's own.
             node.set_key("SO-A1");
             put(ItemTreeNode::file_name, 3, node);
         },
         "Damaged record chain in QKIDX2.DAT at record 2"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh files for each case, so that one case's damage does not show up in the next.
        // SetUp() then fills them again.
        init_files();
        SetUp();
        priced_line(2, 3, 10);
        c.damage();
        expect_refused(c.message);
    }
}

TEST_F(OrderUpdate, AFullStructureFileRefusesTheRebuildBeforeAnyWrite) {
    priced_line(2, 3, 10);
    priced_line(3, 1, 10);
    // QKPS.DAT grows on every rebuild: one record short of the limit leaves
    // room for one link, and the order needs two.
    {
        // The block closes the file again before the update opens it.
        auto file = RecordFile<StructureLinkRecord>::open(dir_ / StructureLinkRecord::file_name, File::Mode::update);
        ASSERT_TRUE(file);
        // Writing record 32765 makes the file 32766 records long, counting record 0. One link fits
        // as record 32766; the second would exceed 32767 records. The need of both must be checked
        // before the first is written.
        ASSERT_TRUE(file->write(32765, StructureLinkRecord{}));
    }
    expect_refused("QKPS.DAT is full (32767 records)");
}

TEST_F(OrderUpdate, AFullItemFileRefusesANewSalesOrderItemBeforeAnyWrite) {
    priced_line(2, 3, 10);
    {
        auto file = RecordFile<ItemRecord>::open(dir_ / ItemRecord::file_name, File::Mode::update);
        ASSERT_TRUE(file);
        // Record 32766 is the last one possible, so the file is now at 32767 records and the new
        // item has no place to go.
        ASSERT_TRUE(file->write(32766, ItemRecord{}));
    }
    expect_refused("QKITEM.DAT is full (32767 records)");
}

TEST_F(OrderUpdate, AHeaderWriteThatFailsIsToldAndNothingIsReportedDone) {
    priced_line(2, 3, 10);
    // Without the option no item, structure or index record is written, which leaves the two
    // writes named below.
    m().config.set_work_orders_for_so('N');
    // The writes of an update: the salesperson, then the header last.
    file_faults::arm({});
    ASSERT_TRUE(update(1, true, 7));
    const std::uint64_t writes = file_faults::writes_done();
    new_module();
    // The count from the first run is also the number of its last write, so the same update now
    // fails at the header.
    file_faults::arm({.fail_write = writes, .write_fault = file_faults::Fault::io_error});
    EXPECT_THROW(update(1, true, 8), LeaveModule);
    // The fault setting outlives the module, so it is cleared before anything else gets to write.
    file_faults::disarm();
    EXPECT_TRUE(screen_showed("CAN'T WRITE QKSON.DAT - RECORD NOT SAVED"));
}

TEST_F(OrderUpdate, ReversingTakesThePriceOffTheBookings) {
    SalespersonRecord s = get<SalespersonRecord>("QKSP.DAT", 1);
    s.set_bookings(100);
    s.set_shipments(40);
    s.set_shipping_rate(2.5f);
    put("QKSP.DAT", 1, s);
    SalesOrderHeader h = header(1);
    // The price is set only in this copy of the header. It is what the reversal takes off: 100 -
    // 30 = 70.
    h.set_price(30);
    reverse(h, 9);
    s = get<SalespersonRecord>("QKSP.DAT", 1);
    EXPECT_EQ(s.bookings(), 70.0f);
    // Commission is worked out afresh from both amounts: 5 % of 70 is 3.50 and 2.5 % of 40 is
    // 1.00, together 4.50.
    EXPECT_EQ(s.commission(), 4.5f);
    EXPECT_EQ(s.last_activity_day(), 9);
}

// --- Prices and totals ---------------------------------------------------

TEST(OrderTotals, EachExtendedPriceIsRoundedToCents) {
    // 0.333 x 3 = 0.999 goes up to 1.00. 1.005 as a float32 is a little below its decimal value,
    // so three of them stay under 3.015 and give 3.01. A negative quantity gives a negative price.
    const struct {
        float price, qty;
        double extended;
    } cases[] = {// An exact half is rounded as the formatting rounds it (to even);
                 // 19.99 held as float32 is a little below 19.99.
                 {0.333f, 3, 1.00},
                 {1.005f, 3, 3.01},
                 {2.5f, -2, -5.0},
                 {0.125f, 1, 0.12},
                 {19.99f, 7.5f, 149.92}};
    for (const auto& c : cases) {
        SalesOrderLine l;
        l.set_unit_price(c.price);
        l.set_qty_ordered(c.qty);
        EXPECT_EQ(extended_price(l), c.extended) << c.price << " x " << c.qty;
    }
}

TEST(OrderTotals, DiscountAppliesToMarkedLinesAndTaxToThePriceLessDiscount) {
    SalesOrderHeader h;
    h.set_discount_pct(10);
    h.set_shipping(12.5);
    std::vector<OrderLine> lines(2);
    lines[0].line.set_unit_price(100);
    lines[0].line.set_qty_ordered(1);
    lines[0].line.set_discount_applies('Y');
    lines[1].line.set_unit_price(50);
    lines[1].line.set_qty_ordered(1);
    lines[1].line.set_discount_applies('N');
    // The discount is 10 % of the marked line's 100, not of 150. Tax is 6 % of 150 - 10 = 140,
    // which is 8.40; shipping is added last and not taxed, for a total of 160.90.
    EXPECT_FALSE(total_order(h, lines, 6));
    EXPECT_EQ(h.price(), 150.0);
    EXPECT_EQ(h.discount(), 10.0);
    EXPECT_EQ(h.sales_tax(), 8.4);
    EXPECT_EQ(h.total(), 150 - 10 + 8.4 + 12.5);
    // Without a discount percentage nothing is discountable; no rate, no tax.
    h.set_discount_pct(0);
    // The first call, with item record 0 in both lines, returned false. With an inventory item and
    // a quantity of 1 in this line the result is true.
    lines[1].line.set_item_rec(3);
    EXPECT_TRUE(total_order(h, lines, 0));
    EXPECT_EQ(h.discount(), 0.0);
    EXPECT_EQ(h.sales_tax(), 0.0);
    // The price of 150 and the shipping of 12.50 are all that is left.
    EXPECT_EQ(h.total(), 162.5);
}

TEST_F(OrderUpdate, TheTaxRateIsTheCustomersUnlessExemptOrWithoutACode) {
    EXPECT_EQ(tax_rate(header(1)), 6.0);
    CustomerRecord c = get<CustomerRecord>("QKCU.DAT", 1);
    // The customer still has tax record 1 at 6 %; being exempt comes before it.
    c.set_tax_exempt("Y");
    put("QKCU.DAT", 1, c);
    EXPECT_EQ(tax_rate(header(1)), 0.0);
    c.set_tax_exempt("N");
    // No longer exempt, but without a tax record the rate is 0 and no fault is raised.
    c.set_tax_rec(0);
    put("QKCU.DAT", 1, c);
    EXPECT_EQ(tax_rate(header(1)), 0.0);
}

// The rows show when a change counts. 10 to 12 ordered adds 2, and shipped going from 4 to 6 takes
// 2 off, so both together give 0. An ordered quantity that becomes 0 or was negative changes
// nothing, nor does a first shipment, from 0 to 3. 7.5 to 10 comes out as the whole number 2.
TEST(LineQuantities, TheQuantityOnSalesOrdersFollowsOrderedAndShipped) {
    const struct {
        float was_ordered, was_shipped, now_ordered, now_shipped;
        std::int32_t change;
    } cases[] = {
        {10, 0, 12, 0, 2}, {10, 0, 0, 0, 0}, {10, 4, 10, 6, -2},  {10, 4, 12, 6, 0},
        {10, 0, 10, 3, 0}, {-2, 0, 5, 0, 0}, {7.5f, 0, 10, 0, 2},
        // A damaged line read from the file: the change is held within int32.
        {1e30f, 0, 1, 0, std::numeric_limits<std::int32_t>::min()},
        {1, 0, 1e30f, 0, std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases) {
        SalesOrderLine was, now;
        was.set_qty_ordered(c.was_ordered);
        was.set_qty_shipped(c.was_shipped);
        now.set_qty_ordered(c.now_ordered);
        now.set_qty_shipped(c.now_shipped);
        // Converting a float outside the range of int32 is undefined in C++, so the 1e30 rows need
        // the limit applied before the conversion.
        EXPECT_EQ(qty_on_orders_change(was, now), c.change)
            << c.was_ordered << "/" << c.was_shipped << " -> " << c.now_ordered << "/" << c.now_shipped;
    }
}

// With N in the configuration the price comes from the form in each case tried. With Y the first
// flag must be true for the item file to matter at all; the second then decides between the item's
// price and asking.
TEST(LinePrices, TheSourceOfAPriceByOrderLineAndConfiguration) {
    ConfigRecord from_items, typed;
    from_items.set_price_from_item_file('Y');
    typed.set_price_from_item_file('N');
    EXPECT_EQ(price_source(from_items, true, true), PriceSource::item);
    EXPECT_EQ(price_source(from_items, true, false), PriceSource::asked);
    EXPECT_EQ(price_source(from_items, false, false), PriceSource::form);
    EXPECT_EQ(price_source(from_items, false, true), PriceSource::form);
    EXPECT_EQ(price_source(typed, true, true), PriceSource::form);
    EXPECT_EQ(price_source(typed, true, false), PriceSource::form);
    EXPECT_EQ(price_source(typed, false, false), PriceSource::form);
}

}  // namespace
}  // namespace qk::test
