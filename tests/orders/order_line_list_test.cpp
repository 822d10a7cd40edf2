// The line list of an order and the reads behind it: line-number order
// whatever the chain, the open lines, each record read once, and a damaged
// link reported with its file instead of being followed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/order_line_list.h"
#include "orders/order_reader.h"
#include "platform/file_faults.h"
#include "platform/leave.h"
#include "suite/record_io.h"
#include "tests/masters/listing_rig.h"
#include "tests/orders/order_module_rig.h"

namespace qk {
namespace {

using test::OrderInstallation;
using test::OrderModuleRig;

// Writes a complete installation to a temporary directory. A test may then damage single records
// with put before a reader opens the files, so damage is always seen as it would be found on disk.
class OrderLineListTest : public ::testing::Test {
protected:
    // Order 1: lines in chain order numbered 3, 1, 2 (a non-inventory line
    // among them); order 2: the open-line cases.
    void SetUp() override {
        // Due yesterday, 05/13/96, which is the due date the list test expects on the gear line.
        SalesOrderHeader first = install_.header("S1", test::twelve_inc, 10, test::order_yesterday);
        suite::LineSpec setup = test::text_line("SETUP", "MACHINE SETUP", 1, 40.0f);
        // Numbered 1 but placed second, so chain order and line-number order differ. The three
        // lines take records 1 to 3 in the order given: bolt, setup, gear.
        setup.line_no = 1;
        install_.orders().order(first, {test::item_line(test::bolt, 10, 1.5f, 0, 'Y', 3), setup,
                                        test::item_line(test::gear, 2, 7.25f, 1, 'N', 2)});
        // These lines give no line number and are numbered 1 to 5 in the order listed. They follow
        // order 1's lines in the file, at records 4 to 8.
        install_.orders().order(install_.header("S2", test::fifteen_ltd, 20, test::order_today),
                                {test::item_line(test::bolt, 10, 1, 4), test::item_line(test::nut, 5, 1, 5),
                                 test::item_line(test::nut, 0.5f, 1), test::item_line(test::washer, -3, 1),
                                 test::item_line(test::washer, 1, 1)});
        install_.write();
    }
    SalesOrderHeader header(int rec) const {
        // Reads the whole file anew on each call, so a change made with put is seen; at() throws
        // if the record is not there.
        return suite::read_records<SalesOrderHeader>(install_.suite().data_file("QKSON.DAT"))
            .at(static_cast<std::size_t>(rec));
    }
    template <typename Record>
    void put(const std::string& file, int rec, const Record& r) {
        suite::write_record_at(install_.suite().data_file(file), rec, r);
    }
    SalesOrderLine line(int rec) const {
        return suite::read_records<SalesOrderLine>(install_.suite().data_file("QKSOLN.DAT"))
            .at(static_cast<std::size_t>(rec));
    }
    // The message shown when the module was left, or "" when it was not.
    std::string left_with(const std::function<void(OrderReader&)>& read) {
        // Each call gets a new module and reader. A reader keeps the records it has read, so
        // reusing one after put would hide the change. The x answers the pause at the message.
        OrderModuleRig rig(install_, "x");
        OrderReader reader(rig.m());
        try {
            read(reader);
        } catch (const LeaveModule&) {
            // The message is taken from row 2 of the last recorded screen. The row comes at full
            // width, which is why the tests compare it with padded text.
            return rig.trace().last().row(2);
        }
        return "";
    }

    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

TEST_F(OrderLineListTest, LinesComeInLineNumberOrderWithTheirItemsTextsAndDates) {
    OrderModuleRig rig(install_, "");
    OrderReader reader(rig.m());
    const OrderLineList list = build_line_list(reader, 1, header(1), false);
    ASSERT_EQ(list.items.size(), 3u);
    // The setup line has no item record; its number and description come from its text record, yet
    // it takes its place among the inventory lines.
    const OrderLineEntry& setup = list.items[0];
    EXPECT_EQ(setup.line_no, 1);
    EXPECT_EQ(setup.item_no, "SETUP");
    EXPECT_EQ(setup.description, "MACHINE SETUP");
    EXPECT_EQ(setup.unit_price, 40.0f);
    const OrderLineEntry& gear = list.items[1];
    EXPECT_EQ(gear.line_no, 2);
    EXPECT_EQ(gear.item_no, "GEAR");
    EXPECT_EQ(gear.description, "SPUR GEAR");
    EXPECT_EQ(gear.qty_ordered, 2.0f);
    EXPECT_EQ(gear.qty_shipped, 1.0f);
    EXPECT_EQ(gear.discount_applies, 'N');
    EXPECT_EQ(gear.due_date_text, "05/13/96");
    // A line without a last shipping date gives eight blanks, the width of a date, and not an
    // empty string.
    EXPECT_EQ(gear.last_ship_date_text, "        ");
    EXPECT_EQ(list.items[2].line_no, 3);
    EXPECT_EQ(list.items[2].item_no, "BOLT");
}

TEST_F(OrderLineListTest, OpenLinesAreThoseWithAtLeastOneUnitStillToShip) {
    OrderModuleRig rig(install_, "");
    OrderReader reader(rig.m());
    // Without the open filter all five lines are listed, so the shorter list below is due to the
    // filter alone.
    EXPECT_EQ(build_line_list(reader, 2, header(2), false).items.size(), 5u);
    const OrderLineList open = build_line_list(reader, 2, header(2), true);
    std::vector<int> numbers;
    // The quantities left are 6, 0, 0.5, -3 and 1. The last is exactly one unit and still counts
    // as open.
    for (const OrderLineEntry& e : open.items) numbers.push_back(e.line_no);
    // 10/4 and 1/0 are open; 5/5, 0.5/0 and -3/0 are not.
    EXPECT_EQ(numbers, (std::vector<int>{1, 5}));
}

TEST_F(OrderLineListTest, EachRecordIsReadFromDiskOnce) {
    OrderModuleRig rig(install_, "");
    OrderReader reader(rig.m());
    // These three calls fill the reader before the counting starts, so the loop below should be
    // served from memory.
    reader.customer(test::twelve_inc);
    reader.item(test::bolt);
    reader.header(1);
    file_faults::arm({});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reader.customer(test::twelve_inc).customer_no(), 12);
        EXPECT_EQ(reader.item(test::bolt).item_no(), "BOLT");
        EXPECT_EQ(reader.header(1).so_no(), "S1");
    }
    EXPECT_EQ(file_faults::reads_done(), 0u);
    file_faults::disarm();
    // Record 0 of a master file means "none": an empty record, no read.
    EXPECT_EQ(reader.terms(0).terms_code(), "");
}

TEST_F(OrderLineListTest, ALineOfAnotherOrderOnTheChainIsDamage) {
    // Record 2 is the setup line in the middle of the chain. Its links stay intact and only its
    // owner changes, so following links alone would not notice.
    SalesOrderLine stray = line(2);
    stray.set_so_rec(2);
    put("QKSOLN.DAT", 2, stray);
    const SalesOrderHeader h = header(1);
    EXPECT_EQ(left_with([&](OrderReader& r) { build_line_list(r, 1, h, false); }),
              test::padded("Damaged record chain in QKSOLN.DAT at record 2; nothing more was written."));
}

TEST_F(OrderLineListTest, ALinkOutsideTheFileOrAChainThatNeverEndsIsDamage) {
    // Record 3, the gear line, ends order 1's chain. The line file holds records 0 to 8, so a link
    // to 900 points far past its end.
    SalesOrderLine last = line(3);
    last.set_next_line_link(900);
    put("QKSOLN.DAT", 3, last);
    const SalesOrderHeader h = header(1);
    EXPECT_EQ(left_with([&](OrderReader& r) { r.order_lines(1, h); }),
              test::padded("Damaged record chain in QKSOLN.DAT at record 900; nothing more was written."));
    // Now the chain runs 1, 2, 3 and back to 1. Each link is inside the file and each line belongs
    // to the order, so only a guard against endless chains can stop the walk.
    last.set_next_line_link(1);
    put("QKSOLN.DAT", 3, last);
    // Only the file is checked here, because the record at which the loop is noticed depends on
    // how the guard counts.
    EXPECT_NE(left_with([&](OrderReader& r) { r.order_lines(1, h); }).find("Damaged record chain in QKSOLN.DAT"),
              std::string::npos);
}

TEST_F(OrderLineListTest, RecordNumbersOutsideTheirFilesAreDamage) {
    SalesOrderLine bolt = line(1);
    // The line chain itself is sound; the item file has just four items, so the damage is reported
    // against QKITEM.DAT and not the line file.
    bolt.set_item_rec(77);
    put("QKSOLN.DAT", 1, bolt);
    const SalesOrderHeader h = header(1);
    EXPECT_EQ(left_with([&](OrderReader& r) { build_line_list(r, 1, h, false); }),
              test::padded("Damaged record chain in QKITEM.DAT at record 77; nothing more was written."));
    // The customer file ends at record 2. A direct read by number is held to the same range rule
    // as a link in a chain.
    EXPECT_EQ(left_with([](OrderReader& r) { r.customer(40); }),
              test::padded("Damaged record chain in QKCU.DAT at record 40; nothing more was written."));
    // A line naming an order that is no longer on file.
    put("QKSON.DAT", 2, SalesOrderHeader{});
    // Record 2 is inside the file, so the range rule alone would accept it; it is reported because
    // the header there is free.
    EXPECT_EQ(left_with([](OrderReader& r) { r.header(2); }),
              test::padded("Damaged record chain in QKSON.DAT at record 2; nothing more was written."));
}

}  // namespace
}  // namespace qk
