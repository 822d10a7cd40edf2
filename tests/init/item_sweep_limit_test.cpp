// The sweep of Initialize Marketing over QKITEM.DAT stops at the last
// record a record number can name: a longer file is damaged, told, and
// what lies past record 32767 is left as it is, however long the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "init/initialize.h"
#include "platform/record_file.h"
#include "records/item.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

class ItemSweepLimit : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_ / name; }

    // A sparse QKITEM.DAT of `bytes` bytes: item 1 with sales links, and
    // the item of record `marker` (past 32767) with a volume discount link.
    void write_long_item_file(std::uint64_t bytes, std::int32_t marker) {
        ItemRecord linked;
        linked.set_item_no("BOLT-10");
        linked.set_so_link(2);
        linked.set_volume_discount_link(3);
        ItemRecord far = linked;
        far.set_item_no("FAR");
        auto file = RecordFile<ItemRecord>::open(path("QKITEM.DAT"), File::Mode::create);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write(0, ItemRecord::reserved()));
        ASSERT_TRUE(file->write(1, linked));
        ASSERT_TRUE(file->write(marker, far));
        ASSERT_EQ(::truncate(path("QKITEM.DAT").c_str(), static_cast<off_t>(bytes)), 0);
    }
    ItemRecord item_at(std::int32_t n) {
        auto file = RecordFile<ItemRecord>::open(path("QKITEM.DAT"), File::Mode::read);
        ItemRecord r;
        std::vector<std::uint8_t> bytes(ItemRecord::size);
        file->file().read_at(static_cast<std::uint64_t>(n) * ItemRecord::size, bytes);
        std::memcpy(r.bytes().data(), bytes.data(), ItemRecord::size);
        return r;
    }

    test::DataDir dir_;
};

TEST_F(ItemSweepLimit, StopsAtTheLastNumberedRecordAndSaysTheFileIsDamaged) {
    write_long_item_file(40000ull * ItemRecord::size, 35000);
    test::ModuleRun run(dir_.path(), "", path("trace.txt"));
    initialize_sales_files(run.m(), false);
    EXPECT_EQ(item_at(1).so_link(), 0);
    EXPECT_EQ(item_at(1).volume_discount_link(), 0);
    // Past the last record number nothing was written.
    EXPECT_EQ(item_at(35000).item_no(), "FAR");
    EXPECT_EQ(item_at(35000).volume_discount_link(), 3);
    EXPECT_TRUE(run.screen_contains("QKITEM.DAT is damaged: it holds more than 32767 records;"));
    EXPECT_TRUE(run.screen_contains("the records past 32767 were not changed."));
}

TEST_F(ItemSweepLimit, AFourGigabyteFileIsNotSweptToItsEnd) {
    const std::uint64_t four_gb = 4ull << 30;
    write_long_item_file(four_gb, 1000000);
    struct stat before {};
    ASSERT_EQ(::stat(path("QKITEM.DAT").c_str(), &before), 0);
    test::ModuleRun run(dir_.path(), "", path("trace.txt"));
    initialize_sales_files(run.m(), true);
    struct stat after {};
    ASSERT_EQ(::stat(path("QKITEM.DAT").c_str(), &after), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(after.st_size), four_gb);
    // The disk holds the swept records only: 32768 of 200 bytes, 6.5 MB.
    EXPECT_LT(static_cast<std::uint64_t>(after.st_blocks) * 512, 16ull << 20);
    EXPECT_EQ(item_at(1000000).volume_discount_link(), 3);
    EXPECT_TRUE(run.screen_contains("QKITEM.DAT is damaged"));
    EXPECT_TRUE(run.screen_contains(" Item File Pointers Initialized"));
}

}  // namespace
}  // namespace qk
