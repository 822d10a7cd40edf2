/*
 * Runs the record calls for QKVD.DAT against small files: finding a free record, reading, writing,
 * the sorted load and the price lookup. The tests lay the file down with write_tables, call into
 * the module that SetUp started, and check record numbers, records or raw bytes. Records are 96
 * bytes, record 0 is a reserved header, and a zero first byte in the item number marks a record as
 * free. A failed search for a free record is remembered in the module's flags, so tests that need
 * it forgotten call new_run, which keeps the directory and its files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/module.h"
#include "masters/volume_discount.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

VolumeDiscountRecord table_for(const std::string& item, int qty1 = 1, float price1 = 1.0f) {
    VolumeDiscountRecord r;
    r.set_item_no(item);
    r.set_break_qty(1, qty1);
    r.set_break_price(1, price1);
    return r;
}

// Works on a copy and clears one byte only; the rest of the old table stays in the record, as the
// first byte alone decides whether it is free.
VolumeDiscountRecord freed(VolumeDiscountRecord r) {
    r.set_item_no_first_byte(0);
    return r;
}

class VolumeDiscountFile : public ::testing::Test {
protected:
    void SetUp() override { new_run(); }
    void TearDown() override { run_.reset(); }

    // A new run of the module: the per-run memo starts clear.
    Module& new_run() {
        // The old module goes away here, so a Module reference taken before this call must not be
        // used after it.
        run_.reset();
        run_.emplace(dir_.path(), "");
        return run_->m();
    }
    Module& m() { return run_->m(); }

    // A table's place in the vector becomes its record number, so the header has to be given
    // first.
    void write_tables(const std::vector<VolumeDiscountRecord>& records) {
        std::string bytes;
        for (const auto& r : records) bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size);
        test::write_file(dir_ / "QKVD.DAT", bytes);
    }
    std::string file_bytes() const { return test::read_file(dir_ / "QKVD.DAT"); }

    test::DataDir dir_;
    // Optional so that a test can replace the run, and declared after dir_ so that it is destroyed
    // before the directory it works in.
    std::optional<test::ModuleRun> run_;
};

TEST_F(VolumeDiscountFile, ReservedRecordZeroBytes) {
    const VolumeDiscountRecord r = VolumeDiscountRecord::reserved();
    std::string expected(96, '\0');
    // The literal is split because a hex escape would otherwise take in the digits that follow it.
    // The 15 bytes are the 1 and fourteen digits; the 1 is what keeps the header from looking
    // free.
    std::memcpy(&expected[0], "\x01" "23456789012345", 15);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes().data()), 96), expected);
    EXPECT_FALSE(r.is_free());
}

TEST_F(VolumeDiscountFile, FirstFreeRecordAfterTheHeaderIsTaken) {
    write_tables({VolumeDiscountRecord::reserved(), table_for("A"), freed(table_for("B")), table_for("C"),
                  freed(table_for("D"))});
    // Record 4 is free as well; the lowest one wins.
    EXPECT_EQ(allocate_volume_discount_record(m()), 2);
    // The search does not mark anything: asking again gives the same record.
    EXPECT_EQ(allocate_volume_discount_record(m()), 2);
}

TEST_F(VolumeDiscountFile, OnceNothingWasFreeTheRunAppends) {
    write_tables({VolumeDiscountRecord::reserved(), table_for("A"), table_for("B")});
    // Records 0 to 2 exist, so the number after the last, 3, is given, and the failed search sets
    // the flag checked next.
    EXPECT_EQ(allocate_volume_discount_record(m()), 3);
    EXPECT_TRUE(m().flags.volume_discount_search_failed);

    // A table freed later in the same run is not reused ...
    VolumeDiscountRecord a = read_volume_discount(m(), 1);
    a.set_item_no_first_byte(0);
    EXPECT_EQ(write_volume_discount(m(), 1, a), 1);
    EXPECT_EQ(allocate_volume_discount_record(m()), 3);
    // Record number 0 asks the write to allocate a place itself, and the number it chose is
    // returned. A nonzero number, as with record 1 above, overwrites that record.
    EXPECT_EQ(write_volume_discount(m(), 0, table_for("E")), 3);
    EXPECT_EQ(allocate_volume_discount_record(m()), 4);

    // ... until the next run.
    new_run();
    // The cleared flag lets the search run again, and it finds the table freed by the previous
    // run.
    EXPECT_EQ(allocate_volume_discount_record(m()), 1);
    EXPECT_EQ(write_volume_discount(m(), 0, table_for("F")), 1);
    EXPECT_EQ(read_volume_discount(m(), 1).item_no(), "F");
}

TEST_F(VolumeDiscountFile, HeaderOnlyFileAppendsRecordOne) {
    write_tables({VolumeDiscountRecord::reserved()});
    EXPECT_EQ(write_volume_discount(m(), 0, table_for("BOLT", 1, 0.5f)), 1);
    const std::string bytes = file_bytes();
    ASSERT_EQ(bytes.size(), 2u * 96);
    EXPECT_EQ(bytes.substr(96, 4), "BOLT");
    EXPECT_EQ(read_volume_discount(m(), 1), table_for("BOLT", 1, 0.5f));
}

TEST_F(VolumeDiscountFile, ReadingPastTheEndGivesAnEmptyRecord) {
    write_tables({VolumeDiscountRecord::reserved(), table_for("A")});
    // Record 5 would start at byte 480, but the file ends at 192. The read gives a record that
    // counts as free and does not fail.
    EXPECT_TRUE(read_volume_discount(m(), 5).is_free());
}

TEST_F(VolumeDiscountFile, RecordsLieAtFullWidthOffsets) {
    // 683 * 96 > 65535: the offset must not wrap at 16 bits.
    std::vector<VolumeDiscountRecord> records{VolumeDiscountRecord::reserved()};
    for (int n = 1; n < 700; ++n) records.push_back(table_for("I" + std::to_string(n), n));
    write_tables(records);
    // Record 690 starts at 690 * 96 = 66240. Cut to 16 bits that would be 704, in the middle of
    // record 7.
    EXPECT_EQ(read_volume_discount(m(), 690).item_no(), "I690");
    VolumeDiscountRecord r = table_for("CHANGED", 3, 2.5f);
    EXPECT_EQ(write_volume_discount(m(), 690, r), 690);
    EXPECT_EQ(file_bytes().substr(690 * 96, 7), "CHANGED");
    // The record just before must be untouched by the write.
    EXPECT_EQ(file_bytes().substr(689 * 96, 4), "I689");
}

TEST_F(VolumeDiscountFile, SortedLoadLeavesOutHeaderAndFreeRecords) {
    // Six records with the header and a free one, of which four are listed. AB and ABC check that
    // a shorter name sorts before a longer one it begins.
    write_tables({VolumeDiscountRecord::reserved(), table_for("ZED", 3), freed(table_for("AAA")),
                  table_for("ABC", 2), table_for("AB", 5), table_for("MID", 4)});
    VolumeDiscountList list = load_volume_discounts_sorted(m());
    std::vector<std::string> items;
    for (const auto& r : list.records) items.push_back(r.item_no());
    EXPECT_EQ(items, (std::vector<std::string>{"AB", "ABC", "MID", "ZED"}));
    // The quantity 5 was given to AB, so whole records were moved by the sort and not just their
    // item numbers.
    EXPECT_EQ(list.records[0].break_qty(1), 5);
    // The array of the whole file is counted against the working memory.
    EXPECT_EQ(list.memory.size(), 6u * 96);
}

TEST_F(VolumeDiscountFile, HeaderOnlyFileLoadsNothing) {
    write_tables({VolumeDiscountRecord::reserved()});
    EXPECT_TRUE(load_volume_discounts_sorted(m()).records.empty());
}

TEST_F(VolumeDiscountFile, PriceLookupReadsTheTable) {
    VolumeDiscountRecord t = table_for("BOLT", 1, 1.0f);
    t.set_break_qty(2, 10);
    t.set_break_price(2, 0.9f);
    t.set_break_qty(3, 100);
    t.set_break_price(3, 0.8f);
    write_tables({VolumeDiscountRecord::reserved(), table_for("OTHER", 1, 7.0f), t});
    // 9 is still short of the second break at 10, so the price of the first applies.
    EXPECT_FLOAT_EQ(volume_discount_price(m(), 2, 9), 1.0f);
    // A negative quantity is priced by its size: 20 reaches the break at 10 but not the one at
    // 100.
    EXPECT_FLOAT_EQ(volume_discount_price(m(), 2, -20), 0.9f);
    EXPECT_FLOAT_EQ(volume_discount_price(m(), 2, 750), 0.8f);
    // Only break 1 is set in this table, so 750 stays at its price and does not run on into the
    // unset breaks.
    EXPECT_FLOAT_EQ(volume_discount_price(m(), 1, 750), 7.0f);
    // The working record goes back when the lookup ends.
    EXPECT_EQ(m().memory.held(), 0u);
}

}  // namespace
}  // namespace qk
