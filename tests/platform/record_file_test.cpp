/*
 * Checks how numbered records of fixed size map to bytes in a file, and where the record numbers
 * stop. The helpers build files in which record n holds the number n, so a read from a wrong
 * offset shows up as a wrong number. The scan tests walk such files across block borders, and the
 * chain tests drive ChainWalk with links alone, without a file. The edges tested are those of a
 * signed 16-bit record number, whose largest value is 32767.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/chain_walk.h"
#include "platform/record_file.h"
#include "tests/platform/raw_record.h"
#include "tests/support/program_run.h"

namespace {

using qk::File;
using qk::RecordFile;

// 40 bytes with a number at offset 2.
struct Sample : qk::test::RawRecord<40> {
    std::int16_t number() const { return i16(2); }
    void set_number(std::int16_t v) { set_i16(2, v); }
};

Sample numbered(std::int16_t n) {
    Sample r;
    r.set_number(n);
    return r;
}

// Reports with EXPECT because ASSERT returns without a value and so cannot be used in a function
// that returns one.
RecordFile<Sample> create(const std::string& path) {
    auto file = RecordFile<Sample>::open(path, File::Mode::create);
    EXPECT_TRUE(file) << path;
    return std::move(*file);
}

// A file of `count` records, record n holding the number n.
RecordFile<Sample> numbered_file(const std::string& path, int count) {
    // All records go out in one write. A count of 0 writes an empty vector, which must succeed as
    // well and leaves an empty file.
    std::vector<Sample> records;
    for (int n = 0; n < count; ++n) records.push_back(numbered(static_cast<std::int16_t>(n)));
    RecordFile<Sample> file = create(path);
    EXPECT_TRUE(file.write(0, records));
    return file;
}

TEST(RecordFile, ReadsAndWritesRecordsBeyond65535Bytes) {
    qk::test::TempDir dir;
    RecordFile<Sample> file = create(dir / "BIG.DAT");
    // The file is still empty, so this also creates the gap before it: 80040 bytes, or 2001
    // records of 40, of which only the last was written.
    ASSERT_TRUE(file.write(2000, numbered(2000)));  // byte 80000
    EXPECT_EQ(file.count(), 2001);
    EXPECT_EQ(file.offset_of(2000), 80000u);
    EXPECT_EQ(file.offset_of(32767), 32767u * 40u);
    const auto back = file.read(2000);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->number(), 2000);
    EXPECT_FALSE(file.read(2001));
}

TEST(RecordFile, RecordsLieAtTheirNumberTimesTheirSize) {
    qk::test::TempDir dir;
    { numbered_file(dir / "N.DAT", 3); }
    const std::string bytes = qk::test::read_file(dir / "N.DAT");
    ASSERT_EQ(bytes.size(), 120u);
    // The number lies at offset 2 of each record, low byte first, so record 2 has its value at
    // byte 82. Values this small fit in that one byte.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(bytes[static_cast<std::size_t>(n) * 40 + 2], n);
}

TEST(RecordFile, RefusesTheRecordAfter32766AndWritesNothing) {
    qk::test::TempDir dir;
    RecordFile<Sample> file = create(dir / "FULL.DAT");
    // Fills the file up to record 32765 in one step, leaving room for exactly one more append.
    ASSERT_TRUE(file.write(32765, Sample{}));
    EXPECT_TRUE(file.has_room());
    const auto last = file.append(numbered(1));
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, 32766);
    EXPECT_FALSE(file.has_room());
    EXPECT_FALSE(file.append(numbered(2)));
    EXPECT_EQ(file.count(), 32767);
    // The size is that of 32767 records, so the refused append has left no bytes behind.
    EXPECT_EQ(file.file().size(), 32767u * 40u);
}

TEST(RecordFile, NegativeRecordNumbersAreRefused) {
    qk::test::TempDir dir;
    RecordFile<Sample> file = create(dir / "LINKS.DAT");
    ASSERT_TRUE(file.write(0, numbered(7)));
    // The last value is the smallest 32-bit integer, written as a subtraction because 2147483648
    // does not fit in an int before the minus sign is applied.
    for (std::int32_t bad : {-1, -32768, -2147483647 - 1}) {
        EXPECT_FALSE(file.write(bad, numbered(8))) << bad;
        EXPECT_FALSE(file.read(bad)) << bad;
    }
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(file.file().size(), 40u);
}

TEST(RecordFile, APartialLastRecordIsNoRecord) {
    qk::test::TempDir dir;
    // 87 bytes hold two whole records and 7 bytes over; count, read, read_all and scan must all
    // leave those 7 out.
    qk::test::write_file(dir / "PART.DAT", std::string(40 * 2 + 7, '\x01'));
    auto file = RecordFile<Sample>::open(dir / "PART.DAT", File::Mode::read);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->count(), 2);
    EXPECT_FALSE(file->read(2));
    EXPECT_EQ(file->read_all().size(), 2u);
    int seen = 0;
    // Both bytes of the number are 1, so it reads 0x0101 in either byte order.
    for (const auto& entry : file->scan()) seen += entry.record.number() == 0x0101;
    EXPECT_EQ(seen, 2);
}

TEST(RecordFile, OpensNamesWithoutRegardToCaseAndCreatesAsGiven) {
    qk::test::TempDir dir;
    qk::test::write_file(dir / "QKMKT.clr", "x");
    EXPECT_TRUE(File::open(dir / "QKMKT.CLR", File::Mode::read));
    EXPECT_FALSE(File::open(dir / "NOSUCH.DAT", File::Mode::update));
    EXPECT_FALSE((RecordFile<Sample>::open(dir / "NOSUCH.DAT", File::Mode::read)));
    EXPECT_TRUE(File::open(dir / "New.Dat", File::Mode::create));
    EXPECT_EQ(qk::test::read_file(dir / "New.Dat"), "");
}

// The scan reads in blocks of about 256 KB: files of one record, of one
// block and a bit, of several blocks, each from several starting points.
struct ScanCase {
    const char* name;
    int records;
    std::int32_t from;
};

class RecordScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(RecordScan, VisitsEveryRecordFromItsStartInFileOrder) {
    const ScanCase c = GetParam();
    qk::test::TempDir dir;
    const RecordFile<Sample> file = numbered_file(dir / "SCAN.DAT", c.records);
    std::vector<std::int32_t> seen;
    for (const auto& [rec, record] : file.scan(c.from)) {
        EXPECT_EQ(record.number(), static_cast<std::int16_t>(rec));
        seen.push_back(rec);
    }
    std::vector<std::int32_t> expected;
    // A negative start counts as 0, so -2 visits all three records; a start of 5 in a file of 3
    // visits none.
    for (std::int32_t n = std::max(c.from, 0); n < c.records; ++n) expected.push_back(n);
    EXPECT_EQ(seen, expected);
}

// At 40 bytes a record, 256 KB holds 6553 whole records: 6600 records need a second block and
// 20000 need a fourth.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordScan,
    ::testing::Values(ScanCase{"empty_file", 0, 0}, ScanCase{"one_record", 1, 0}, ScanCase{"past_the_end", 3, 5},
                      ScanCase{"negative_start", 3, -2}, ScanCase{"one_block_and_a_bit", 6600, 0},
                      ScanCase{"from_inside_the_second_block", 6600, 6555},
                      ScanCase{"several_blocks_from_record_1", 20000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordScan, StopsAtRecord32767) {
    qk::test::TempDir dir;
    // Two records more than a record number can name.
    const std::vector<qk::test::RawRecord<4>> records(32769);
    auto file = RecordFile<qk::test::RawRecord<4>>::open(dir / "LONG.DAT", File::Mode::create);
    ASSERT_TRUE(file);
    // Writing a vector from record 0 may go past the limit that append keeps, which is how the
    // file gets longer than its numbers reach.
    ASSERT_TRUE(file->write(0, records));
    EXPECT_EQ(file->count(), 32769);
    // Numbers 0 to 32767 can be addressed, so the 32769th record is counted but has no usable
    // number. Starting at 1, the scan below makes 32767 visits.
    EXPECT_EQ(file->addressable_count(), 32768);
    std::int32_t last = -1;
    int visits = 0;
    for (const auto& entry : file->scan(1)) {
        last = entry.rec;
        ++visits;
    }
    EXPECT_EQ(last, qk::max_record_number);
    EXPECT_EQ(visits, 32767);
}

TEST(RecordScan, ABreakStopsItWhereTheCallerWants) {
    qk::test::TempDir dir;
    const RecordFile<Sample> file = numbered_file(dir / "FIND.DAT", 9000);
    std::int32_t found = 0;
    for (const auto& [rec, record] : file.scan(1)) {
        // Record 7001 lies beyond the first block, so the break comes after the scan has had to
        // read again.
        if (record.number() == 7001) {
            found = rec;
            break;
        }
    }
    EXPECT_EQ(found, 7001);
}

TEST(ChainWalk, StopsAtLinksOutsideTheFileAndAtCycles) {
    // The argument is the number of records in the file, so links 1 to 9 lead somewhere and 10 is
    // the first one outside.
    qk::ChainWalk outside(10);
    EXPECT_TRUE(outside.follow(9));
    EXPECT_FALSE(outside.follow(10));
    EXPECT_TRUE(outside.damaged());

    qk::ChainWalk end(10);
    // Link 0 ends a chain in the normal way: the walk stops but is not damaged.
    EXPECT_FALSE(end.follow(0));
    EXPECT_FALSE(end.damaged());

    // A file of 5 records holds a chain of at most 4 (record 0 is never
    // in one): the fifth step can only be a cycle.
    qk::ChainWalk cycle(5);
    int steps = 0;
    while (cycle.follow(3)) ++steps;
    EXPECT_TRUE(cycle.damaged());
    EXPECT_EQ(steps, 4);

    // A chain through every record of the file is whole.
    qk::ChainWalk whole(5);
    // The same four steps that the cycle was allowed, here ended by a 0. The walk judges by the
    // number of steps, not by remembering the links it has seen.
    for (std::int32_t link = 1; link <= 4; ++link) EXPECT_TRUE(whole.follow(link));
    EXPECT_FALSE(whole.follow(0));
    EXPECT_FALSE(whole.damaged());

    // However large the file, a walk ends after 32767 steps.
    qk::ChainWalk large(qk::max_record_number + 10);
    steps = 0;
    while (large.follow(3)) ++steps;
    EXPECT_TRUE(large.damaged());
    EXPECT_EQ(steps, qk::max_record_number);
}

TEST(AtomicRewrite, ReplacesTheWholeFile) {
    qk::test::TempDir dir;
    qk::test::write_file(dir / "QKCFG.BIN", "old contents");
    const std::uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(qk::atomic_rewrite(dir / "qkcfg.bin", bytes));
    // Three bytes replace twelve, so an overwrite in place without truncation would leave the tail
    // of the old text behind.
    EXPECT_EQ(qk::test::read_file(dir / "QKCFG.BIN"), std::string("\x01\x02\x03"));
}

}  // namespace
