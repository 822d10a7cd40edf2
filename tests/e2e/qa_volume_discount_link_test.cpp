// An item whose volume discount link names a record that QKVD.DAT does not
// hold (the file was restored from an older copy, or cut short): the
// maintenance screens must not write a table out there. Such a write grows
// the file with empty records and stores the user's breaks in a record
// whose item number is empty, that is a free record the next add may take.

#include <gtest/gtest.h>

#include <string>

#include "records/item.h"
#include "records/volume_discount.h"
#include "suite/installation.h"
#include "suite/item_files.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

constexpr std::int16_t dangling_link = 3;  // QKVD.DAT holds record 0 only

class DanglingVolumeDiscountLink : public ::testing::Test {
protected:
    DanglingVolumeDiscountLink() : install_(dir_.path()) {
        ItemRecord bolt = suite::make_item({"BOLT", "HEX BOLT"});
        bolt.set_volume_discount_link(dangling_link);
        install_.company_name("ACME TOOLS").calendar_around({1996, 3, 15}).item_record(bolt);
    }

    void SetUp() override {
        install_.write();
        // The module's own files, as its initialization run makes them.
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        ASSERT_EQ(test::run_script("qkmkt", {"1", "0", "ZZ"}, "", options).exit_code, 1);
        // Initialization cleared the item's link; put the damaged one back.
        std::string items = test::read_file(install_.data_file("QKITEM.DAT"));
        ASSERT_EQ(items.size(), 2 * ItemRecord::size);
        items[ItemRecord::size + 177] = static_cast<char>(dangling_link);
        items[ItemRecord::size + 178] = 0;
        test::write_file(install_.data_file("QKITEM.DAT"), items);
        before_ = test::read_file(install_.data_file("QKVD.DAT"));
        ASSERT_EQ(before_.size(), VolumeDiscountRecord::size);
    }

    test::RunResult run(const std::string& script) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        return test::run_script("qkmkt", {"1", "0", "QK"}, script, options);
    }

    std::string tables() const { return test::read_file(install_.data_file("QKVD.DAT")); }

    test::TempDir dir_;
    suite::Installation install_;
    std::string before_;
};

TEST_F(DanglingVolumeDiscountLink, ChangeWritesNoTableOutsideTheFile) {
    // Change: the item, then breaks typed into whatever form is shown, F1,
    // and an empty item number to end.
    const test::RunResult r = run("F3CBOLT<Enter>1<Enter>5<Enter>10<Enter>4<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_TRUE(r.stderr_text.empty()) << r.stderr_text;
    EXPECT_EQ(tables().size(), before_.size()) << "the change wrote a table past the end of QKVD.DAT";
    EXPECT_TRUE(tables() == before_) << "QKVD.DAT was changed";
}

TEST_F(DanglingVolumeDiscountLink, DeleteWritesNoTableOutsideTheFile) {
    const test::RunResult r = run("F3DBOLT<Enter><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_TRUE(r.stderr_text.empty()) << r.stderr_text;
    EXPECT_EQ(tables().size(), before_.size()) << "the delete wrote a table past the end of QKVD.DAT";
    EXPECT_TRUE(tables() == before_) << "QKVD.DAT was changed";
}

}  // namespace
}  // namespace qk
