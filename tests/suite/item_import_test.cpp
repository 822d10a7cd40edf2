// Adding items to a working item file: the new records at its end, the
// records there untouched, both indexes over the whole file; items already
// on file refused; a write that fails leaves the three files as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "suite/command_values.h"
#include "suite/installation.h"
#include "suite/item_import.h"
#include "suite/record_io.h"
#include "tests/support/program_run.h"

namespace qk::suite {
namespace {

// The line number is the one that a refusal quotes back for this row.
ItemRow row(int line, std::string number, std::string description) {
    ItemRow r;
    r.line = line;
    r.item.item_no = std::move(number);
    r.item.description = std::move(description);
    return r;
}

class ItemImport : public ::testing::Test {
protected:
    ItemImport() : install_(dir_.path()) {
        // WB-6 becomes record 1 and AX-1 record 2, so record order differs from the order of the
        // numbers and an index that merely followed the records would show.
        ItemSpec on_file{"WB-6", "WHEELBARROW"};
        on_file.qty_on_hand = 40;
        install_.item(on_file).item({"AX-1", "AXLE"}).write();
        // A record the module keeps: bytes no field names, and a link.
        ItemRecord kept = read_records<ItemRecord>(file("QKITEM.DAT"))[2];
        // Record 2 is AX-1, as record 0 is reserved. A rebuild of the file from item fields alone
        // could lose these values, which the byte comparison in the append test would catch.
        kept.bytes()[190] = 0x77;
        kept.set_first_so_line_link(5);
        write_record_at(file("QKITEM.DAT"), 2, kept);
    }
    // The armed fault lives outside the fixture, so it is cleared here even when a test ends
    // early; otherwise it could strike the next one.
    ~ItemImport() override { file_faults::disarm(); }

    std::string file(const std::string& name) const { return install_.data_file(name); }
    // Whole contents are compared, so a change of a single byte in the records or in either index
    // shows.
    std::vector<std::string> item_files() const {
        std::vector<std::string> bytes;
        for (const char* name : {"QKITEM.DAT", "QKIDX2.DAT", "QKIDX1.DAT"})
            bytes.push_back(test::read_file(file(name)));
        return bytes;
    }

    // Declared before the installation, which is built from its path and must be destroyed first.
    test::TempDir dir_;
    Installation install_;
};

TEST_F(ItemImport, AppendsTheItemsAndRebuildsBothIndexesOverTheWholeFile) {
    const std::string before = test::read_file(file("QKITEM.DAT"));
    const ImportedItems done = import_items(install_.data_path(), {row(2, "CA-9", "CASTER"), row(3, "ZZ-1", "LAST")});
    EXPECT_EQ(done.added, 2);
    // Records 0 to 2 are taken, so the first new one is 3. The four listed are the two items
    // already there and the two added.
    EXPECT_EQ(done.first_record, 3);
    EXPECT_EQ(done.listed, 4);

    const std::string after = test::read_file(file("QKITEM.DAT"));
    ASSERT_EQ(after.size(), before.size() + 2 * ItemRecord::size);
    EXPECT_EQ(after.substr(0, before.size()), before) << "a record already there changed";
    const auto items = read_records<ItemRecord>(file("QKITEM.DAT"));
    EXPECT_EQ(items[3].item_no(), "CA-9");
    EXPECT_EQ(items[4].item_no(), "ZZ-1");

    const auto sorted = read_records<ItemSortEntry>(file("QKIDX1.DAT"));
    std::vector<std::string> numbers;
    for (const auto& e : sorted) numbers.push_back(e.item_no());
    EXPECT_EQ(numbers, (std::vector<std::string>{"AX-1", "CA-9", "WB-6", "ZZ-1"}));
    const auto tree = read_records<ItemTreeNode>(file("QKIDX2.DAT"));
    // Five records, the reserved one included, call for six nodes.
    ASSERT_EQ(tree.size(), items.size() + 1);
    for (std::size_t n = 1; n < items.size(); ++n) {
        // Walks from node 0, smaller numbers to the left and others to the right, until the key
        // matches or a negative link ends the path. The limit of 10 steps ends the walk if damaged
        // links form a ring.
        std::int16_t k = 0;
        for (int steps = 0; k >= 0 && tree[k].key() != items[n].item_no() && steps < 10; ++steps)
            k = items[n].item_no() < tree[k].key() ? tree[k].left() : tree[k].right();
        // The node of an item lies one past its record number: CA-9 in record 3 must be found at
        // node 4.
        EXPECT_EQ(k, static_cast<std::int16_t>(n + 1)) << items[n].item_no();
    }
}

TEST_F(ItemImport, RefusesItemsAlreadyOnFileAndWritesNothing) {
    const auto before = item_files();
    try {
        // NEW-1 would be acceptable by itself, but the clashes in the other rows must keep it out
        // too. Both clashes are reported together, in row order.
        import_items(install_.data_path(), {row(2, "NEW-1", "NEW"), row(3, "WB-6", "AGAIN"), row(4, "AX-1", "AGAIN")});
        FAIL() << "imported";
    } catch (const BadInput& bad) {
        EXPECT_EQ(bad.message,
                  "line 3: item WB-6 is already record 1 of QKITEM.DAT\n"
                  "line 4: item AX-1 is already record 2 of QKITEM.DAT");
    }
    EXPECT_EQ(item_files(), before);
}

TEST_F(ItemImport, MakesAMissingSearchTree) {
    std::filesystem::remove(file("QKIDX2.DAT"));
    import_items(install_.data_path(), {row(2, "CA-9", "CASTER")});
    // One item is added to records 0 to 2, which makes four records and so five nodes.
    EXPECT_EQ(read_records<ItemTreeNode>(file("QKIDX2.DAT")).size(), 5u);
}

TEST_F(ItemImport, AWriteThatFailsLeavesTheFilesAsTheyWere) {
    const auto before = item_files();
    // The item records, the tree, the sorted index: each write in turn fails.
    for (std::uint64_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // The count picks which write fails. As each round must leave the files unchanged, the
        // next one starts from the same state and gets one write further.
        file_faults::arm({n, file_faults::Fault::disk_full, 0, file_faults::Fault::none});
        EXPECT_THROW(import_items(install_.data_path(), {row(2, "CA-9", "CASTER")}), SuiteError);
        file_faults::disarm();
        EXPECT_EQ(item_files(), before);
    }
    // The same items go in once the disk has room.
    EXPECT_EQ(import_items(install_.data_path(), {row(2, "CA-9", "CASTER")}).added, 1);
}

TEST_F(ItemImport, RefusesADamagedItemFile) {
    // The 7 added bytes are too few for a record, so the file no longer ends on a record boundary.
    // The copy for comparison is taken after the damage, so the import must leave the damaged file
    // just as it found it.
    test::write_file(file("QKITEM.DAT"), test::read_file(file("QKITEM.DAT")) + "partial");
    const auto before = item_files();
    EXPECT_THROW(import_items(install_.data_path(), {row(2, "CA-9", "CASTER")}), SuiteError);
    EXPECT_EQ(item_files(), before);
}

}  // namespace
}  // namespace qk::suite
