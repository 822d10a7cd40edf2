/*
 * Builds two small orders in real record files, runs delete_closed_order on them and then reads
 * the files back to see what was freed and what survived. Both orders have a line for item 2, so
 * the item's chain runs through records of both and a deletion has to unlink order 1's lines
 * without losing order 2's. Single records are read straight from disk, while chain_of and
 * item_chain_of walk the links and check each back link on the way.
 */
#include <gtest/gtest.h>

#include "orders/order_deletion.h"
#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

class OrderDeletion : public OrderFiles {
protected:
    // Order 1 with an inventory line for item 2, a non-inventory line and a
    // second inventory line for item 2; order 2 with a line for item 2 too.
    void SetUp() override {
        OrderFiles::SetUp();
        put_order(1, "A100");
        put_order(2, "B200");
        first_ = add_line(1, 2, 7.5f);
        NonInventoryRecord text;
        text.set_item_no("FREIGHT");
        nonstock_ = write_nonstock(m(), 0, text);
        const std::int16_t plain = add_line(1);
        // add_line has no parameter for a text record, so the link to it is set by rewriting the
        // line directly on disk.
        SalesOrderLine l = line(plain);
        l.set_nonstock_rec(nonstock_);
        put(SalesOrderLine::file_name, plain, l);
        add_line(1, 2, 2);
        // Added last, so that order 1's lines take records 1 to 3, the numbers the first test
        // loops over.
        other_ = add_line(2, 2, 1);
    }
    std::int16_t first_ = 0, nonstock_ = 0, other_ = 0;
};

TEST_F(OrderDeletion, FreesTheOrderItsLinesAndTextsAndLeavesOtherOrdersWhole) {
    ItemRecord so_item = item(4);
    so_item.set_so_link(1);
    so_item.set_qty_on_sales_orders(9);
    put(ItemRecord::file_name, 4, so_item);
    SalesOrderHeader h = header(1);
    // Header 1 and item 4 now name each other, which is the condition for the item's link to be
    // cleared.
    h.set_so_item_rec(4);
    put(SalesOrderHeader::file_name, 1, h);

    delete_closed_order(m(), 1);

    EXPECT_TRUE(header(1).is_free());
    // Record 1 fills bytes 223 to 445, right after record 0, and all of it must be zero, not just
    // the fields is_free looks at.
    EXPECT_EQ(bytes(SalesOrderHeader::file_name).substr(223, 223), std::string(223, '\0'));
    for (std::int16_t r = 1; r <= 3; ++r) EXPECT_TRUE(line(r).is_free()) << "line record " << r;
    EXPECT_TRUE(get<NonInventoryRecord>(NonInventoryRecord::file_name, nonstock_).is_free());
    // Three lines of item 2 shrink to one. The helper also expects that line's back link to be 0,
    // so it must have been relinked as the head.
    EXPECT_EQ(item_chain_of(2), std::vector<std::int16_t>{other_});
    EXPECT_EQ(chain_of(2), std::vector<std::int16_t>{other_});
    EXPECT_EQ(item(4).so_link(), 0);
    EXPECT_EQ(item(4).qty_on_sales_orders(), 9) << "quantities are settled by shipping, not here";
    EXPECT_TRUE(screen_shows("Sales Order A100 deleted"));
}

TEST_F(OrderDeletion, AnItemThatNowBelongsToAnotherOrderKeepsItsLink) {
    ItemRecord so_item = item(4);
    // Header 1 still names item 4, but the item names order 2, so the link may be cleared only
    // after comparing it with the order being deleted.
    so_item.set_so_link(2);
    put(ItemRecord::file_name, 4, so_item);
    SalesOrderHeader h = header(1);
    h.set_so_item_rec(4);
    put(SalesOrderHeader::file_name, 1, h);
    delete_closed_order(m(), 1);
    EXPECT_EQ(item(4).so_link(), 2);
}

TEST_F(OrderDeletion, RecordZeroAndAFreeHeaderAreNeverDeleted) {
    put(SalesOrderHeader::file_name, 3, SalesOrderHeader{});
    const std::string before = bytes(SalesOrderHeader::file_name) + bytes(SalesOrderLine::file_name);
    delete_closed_order(m(), 0);
    delete_closed_order(m(), 3);
    EXPECT_EQ(bytes(SalesOrderHeader::file_name) + bytes(SalesOrderLine::file_name), before);
}

TEST_F(OrderDeletion, ALineOfAnotherOrderInTheChainIsReportedAsDamageBeforeItIsTouched) {
    SalesOrderLine l = line(first_);
    l.set_next_line_link(other_);
    put(SalesOrderLine::file_name, first_, l);
    SalesOrderHeader h = header(1);
    // The chain now starts at order 2's line, so the foreign record is the first one the deletion
    // meets.
    h.set_first_line_link(other_);
    put(SalesOrderHeader::file_name, 1, h);
    EXPECT_THROW(delete_closed_order(m(), 1), LeaveModule);
    EXPECT_EQ(line(other_).so_rec(), 2);
    // The header is still live, so the owner of a line is checked before the order is freed.
    EXPECT_FALSE(header(1).is_free());
}

}  // namespace
}  // namespace qk::test
