// A volume discount table is written with its item or not at all: a write
// that fails is told and taken back, and links that lead to another item's
// records are never written through.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/module.h"
#include "masters/volume_discount_screens.h"
#include "platform/file_faults.h"
#include "records/item.h"
#include "records/item_index.h"
#include "suite/item_files.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

VolumeDiscountRecord bolt_table() {
    VolumeDiscountRecord r;
    r.set_item_no("BOLT-10");
    r.set_break_qty(1, 1);
    r.set_break_price(1, 1.0f);
    r.set_break_qty(2, 10);
    r.set_break_price(2, 0.9f);
    return r;
}

// Items BOLT-10 (record 1, table 1) and NUT-10 (record 2, no table).
class VolumeDiscountFaults : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ItemRecord> items{ItemRecord::reserved()};
        suite::ItemSpec bolt;
        bolt.item_no = "BOLT-10";
        items.push_back(suite::make_item(bolt));
        items.back().set_volume_discount_link(1);
        suite::ItemSpec nut;
        nut.item_no = "NUT-10";
        items.push_back(suite::make_item(nut));
        suite::write_item_files(dir_.path(), items);
        std::string bytes;
        for (const auto& r : {VolumeDiscountRecord::reserved(), bolt_table()})
            bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size);
        test::write_file(path("QKVD.DAT"), bytes);
    }
    void TearDown() override {
        file_faults::disarm();
        run_.reset();
    }

    Module& run(const std::string& script) {
        run_.reset();
        run_.emplace(dir_.path(), script, path("trace.txt"), "");
        return run_->m();
    }
    test::Trace trace() {
        run_->console().finish(0);
        return run_->trace();
    }
    std::string path(const std::string& name) const { return dir_ / name; }
    std::string file(const std::string& name) const { return test::read_file(path(name)); }

    // Sets the item record that the tree node of `key` names.
    void point_node(const std::string& key, std::int16_t item_rec) {
        std::string bytes = file("QKIDX2.DAT");
        for (std::size_t at = 0; at + ItemTreeNode::size <= bytes.size(); at += ItemTreeNode::size) {
            ItemTreeNode node;
            std::memcpy(node.bytes().data(), bytes.data() + at, ItemTreeNode::size);
            if (node.key() != key) continue;
            node.set_item_record(item_rec);
            std::memcpy(bytes.data() + at, node.bytes().data(), ItemTreeNode::size);
        }
        test::write_file(path("QKIDX2.DAT"), bytes);
    }
    void set_link(int item_rec, std::int16_t link) {
        std::string bytes = file("QKITEM.DAT");
        ItemRecord item;
        std::memcpy(item.bytes().data(), bytes.data() + item_rec * ItemRecord::size, ItemRecord::size);
        item.set_volume_discount_link(link);
        std::memcpy(bytes.data() + item_rec * ItemRecord::size, item.bytes().data(), ItemRecord::size);
        test::write_file(path("QKITEM.DAT"), bytes);
    }

    // Sets up an add for NUT-10 with a price for break 1, ready to store.
    void start_nut_add(Module& m, VolumeDiscountEntry& e, VolumeDiscountForm& form) {
        ASSERT_TRUE(volume_discount_setup(m, e, form));
        form[2].set_value("2.5");
        ASSERT_EQ(check_volume_discount_form(form, e.table), 0);
    }

    test::DataDir dir_;
    std::optional<test::ModuleRun> run_;
};

struct FailedWrite {
    const char* name;
    std::uint64_t write;  // the write that fails: 1 the table, 2 the item
    const char* told;
};

class VolumeDiscountAddFault : public VolumeDiscountFaults, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(VolumeDiscountAddFault, IsToldAndLeavesBothFilesAsTheyWere) {
    // The item number, then a key for the message.
    Module& m = run("NUT-10<Enter> ");
    const std::string tables = file("QKVD.DAT"), items = file("QKITEM.DAT");
    VolumeDiscountForm form = volume_discount_form();
    VolumeDiscountEntry e(m, true);
    start_nut_add(m, e, form);
    file_faults::arm({GetParam().write, file_faults::Fault::disk_full, 0, file_faults::Fault::none});
    EXPECT_FALSE(store_volume_discount(m, e));
    file_faults::disarm();
    EXPECT_EQ(file("QKVD.DAT"), tables);
    EXPECT_EQ(file("QKITEM.DAT"), items);
    const test::Trace t = trace();
    EXPECT_NE(t.first_with(GetParam().told), nullptr) << GetParam().told;
    EXPECT_EQ(t.count_events("BEEP 500 200"), 1);
}

INSTANTIATE_TEST_SUITE_P(Writes, VolumeDiscountAddFault,
                         ::testing::Values(FailedWrite{"table", 1, "CAN'T WRITE QKVD.DAT - RECORD NOT SAVED"},
                                           FailedWrite{"item", 2, "CAN'T WRITE QKITEM.DAT - RECORD NOT SAVED"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VolumeDiscountFaults, ATreeNodeLeadingToAnotherItemFindsNothingAndSaysSo) {
    // The node of BOLT-10 names NUT-10's record: an add for BOLT-10 must
    // not make a table for NUT-10.
    point_node("BOLT-10", 2);
    Module& m = run("BOLT-10<Enter> <Enter>");
    ItemRecord item;
    std::int16_t item_rec = 0;
    VolumeDiscountRecord table;
    EXPECT_EQ(select_volume_discount_item(m, true, item, item_rec, table), 0);
    const test::Trace t = trace();
    EXPECT_NE(t.first_with("QKIDX2.DAT IS DAMAGED - BOLT-10 LEADS TO ANOTHER ITEM"), nullptr);
}

TEST_F(VolumeDiscountFaults, ALinkToAnotherItemsTableIsNeitherChangedNorDeleted) {
    // NUT-10 leads to BOLT-10's table.
    set_link(2, 1);
    const std::string tables = file("QKVD.DAT"), items = file("QKITEM.DAT");
    Module& m = run("NUT-10<Enter> <Enter>");
    delete_volume_discounts(m);
    EXPECT_EQ(file("QKVD.DAT"), tables);
    EXPECT_EQ(file("QKITEM.DAT"), items);
    const test::Trace t = trace();
    EXPECT_NE(t.first_with("QKVD.DAT IS DAMAGED - THE ITEM LEADS TO ANOTHER TABLE"), nullptr);
    EXPECT_EQ(t.first_with("DELETED"), nullptr);
}

TEST_F(VolumeDiscountFaults, AnAddThroughADamagedLinkGivesTheItemATableOfItsOwn) {
    set_link(2, 1);
    Module& m = run("NUT-10<Enter>");
    VolumeDiscountForm form = volume_discount_form();
    VolumeDiscountEntry e(m, true);
    start_nut_add(m, e, form);
    EXPECT_EQ(store_volume_discount(m, e).rec, 2);
    std::string bytes = file("QKVD.DAT");
    ASSERT_EQ(bytes.size(), 3u * 96);
    VolumeDiscountRecord bolt;
    std::memcpy(bolt.bytes().data(), bytes.data() + 96, 96);
    EXPECT_EQ(bolt, bolt_table());
}

// The listing only reads: read-only files (as to a user without write
// permission) are listed, not refused with "Can't open".
struct ListingCase {
    const char* name;
    const char* keys;  // after the listing's entry: screen, then by file or by item
};

class VolumeDiscountListingReadOnly : public VolumeDiscountFaults, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(VolumeDiscountListingReadOnly, ListsTheTables) {
    Module& m = run(GetParam().keys);
    file_faults::arm({.read_only_files = true});
    EXPECT_NO_THROW(list_volume_discounts(m));
    file_faults::disarm();
    const test::Trace t = trace();
    EXPECT_EQ(t.first_with("Can't open"), nullptr);
    const test::Snapshot* listed = t.first_with(" Item Number   BOLT-10");
    ASSERT_NE(listed, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Listings, VolumeDiscountListingReadOnly,
                         ::testing::Values(ListingCase{"by_file", "<Enter>F<Enter><Enter><Enter>"},
                                           ListingCase{"by_item", "<Enter>NBOLT-10<Enter><Enter><Enter><Enter>"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk
