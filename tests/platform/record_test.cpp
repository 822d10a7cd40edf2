/*
 * Checks the storage layer from single bytes up to whole files. Sample lays typed fields over a
 * 40-byte record, and the file tests write such records by number, so a record's place is its
 * number times 40. The later tests cover the limit on record numbers, the search for names in
 * either case, the walk along record links and the replacement of a whole file. Files are made in
 * a TempDir of the test's own.
 */
#include <gtest/gtest.h>

#include "platform/chain_walk.h"
#include "platform/record.h"
#include "platform/record_file.h"
#include "tests/support/program_run.h"

namespace {

// A record with one field of every accessor type and unnamed gaps between.
class Sample : public qk::RecordBytes<40> {
public:
    // The fields leave bytes 1, 4, 7, 12, 17, 26 and 35 to 39 unnamed. The gap test lists these
    // numbers, so a moved or widened field needs that list changed too.
    std::int8_t small() const { return i8(0); }
    void set_small(std::int8_t v) { set_i8(0, v); }
    std::int16_t number() const { return i16(2); }
    void set_number(std::int16_t v) { set_i16(2, v); }
    std::uint16_t count() const { return u16(5); }
    void set_count(std::uint16_t v) { set_u16(5, v); }
    std::int32_t big() const { return i32(8); }
    void set_big(std::int32_t v) { set_i32(8, v); }
    float price() const { return f32(13); }
    void set_price(float v) { set_f32(13, v); }
    double total() const { return f64(18); }
    void set_total(double v) { set_f64(18, v); }
    std::string name() const { return text(27, 8); }
    void set_name(std::string_view v) { set_text(27, 8, v); }
};
static_assert(Sample::size == 40);

TEST(Record, EveryAccessorRoundTripsLittleEndianAtItsOffset) {
    Sample r;
    r.set_small(-5);
    r.set_number(-2);
    r.set_count(0xABCD);
    r.set_big(0x01020304);
    r.set_price(1.5f);
    r.set_total(-2.25);
    r.set_name("ABC");
    EXPECT_EQ(r.small(), -5);
    EXPECT_EQ(r.number(), -2);
    EXPECT_EQ(r.count(), 0xABCD);
    EXPECT_EQ(r.big(), 0x01020304);
    EXPECT_FLOAT_EQ(r.price(), 1.5f);
    EXPECT_DOUBLE_EQ(r.total(), -2.25);
    EXPECT_EQ(r.name(), "ABC");
    const auto& b = r.bytes();
    // -2 is FFFE in 16 bits: the low byte FE comes first, at offset 2.
    EXPECT_EQ(b[2], 0xFE);
    EXPECT_EQ(b[3], 0xFF);
    EXPECT_EQ(b[5], 0xCD);
    EXPECT_EQ(b[6], 0xAB);
    EXPECT_EQ(b[8], 0x04);
    EXPECT_EQ(b[11], 0x01);
    EXPECT_EQ(b[16], 0x3F);  // 1.5f = 3F C0 00 00
    EXPECT_EQ(b[15], 0xC0);
    EXPECT_EQ(b[27], 'A');
    // "ABC" fills bytes 27 to 29, so byte 30 is the NUL that ends the text.
    EXPECT_EQ(b[30], 0);
}

TEST(Record, AccessorsNeverTouchUnnamedBytes) {
    Sample r;
    // A pattern other than zero, so that a setter writing zeros past its field is seen as well.
    r.bytes().fill(0x5A);
    r.set_number(1);
    r.set_count(2);
    r.set_big(3);
    r.set_price(4);
    r.set_total(5);
    r.set_small(6);
    r.set_name("TOOLONGNAME");
    for (int unnamed : {1, 4, 7, 12, 17, 26, 35, 36, 37, 38, 39}) EXPECT_EQ(r.bytes()[unnamed], 0x5A) << unnamed;
    EXPECT_EQ(r.name(), "TOOLONG");  // width 8 holds 7 characters and the NUL
}

TEST(RecordFile, ReadsAndWritesRecordsBeyond65535Bytes) {
    qk::test::TempDir dir;
    std::string path = dir / "BIG.DAT";
    auto file = qk::RecordFile::open(path, qk::File::Mode::create, Sample::size);
    ASSERT_TRUE(file);
    Sample r;
    r.set_number(2000);
    ASSERT_TRUE(file->write(2000, r));  // byte 80000
    EXPECT_EQ(file->count(), 2001);
    EXPECT_EQ(file->offset_of(2000), 80000u);
    // The offset is 1310680, worked out by number alone: the file has no such record.
    EXPECT_EQ(file->offset_of(32767), 32767u * 40u);
    Sample back;
    ASSERT_TRUE(file->read(2000, back));
    EXPECT_EQ(back.number(), 2000);
    Sample untouched;
    untouched.set_number(7);
    // Record 2001 is one past the last. A failed read must leave the caller's record as it was.
    EXPECT_FALSE(file->read(2001, untouched));
    EXPECT_EQ(untouched.number(), 7);
}

TEST(RecordFile, RefusesTheRecordAfter32766) {
    qk::test::TempDir dir;
    auto file = qk::RecordFile::open(dir / "FULL.DAT", qk::File::Mode::create, Sample::size);
    ASSERT_TRUE(file);
    Sample r;
    // Writing record 32765 into an empty file makes the count 32766, which leaves room for exactly
    // one append.
    ASSERT_TRUE(file->write(32765, r));
    EXPECT_TRUE(file->has_room());
    auto last = file->append(r);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, 32766);
    EXPECT_FALSE(file->has_room());
    EXPECT_FALSE(file->append(r));
    EXPECT_EQ(file->count(), 32767);
}

TEST(RecordFile, OpensNamesWithoutRegardToCaseAndCreatesAsGiven) {
    qk::test::TempDir dir;
    qk::test::write_file(dir / "QKMKT.clr", "x");
    EXPECT_TRUE(qk::File::open(dir / "QKMKT.CLR", qk::File::Mode::read));
    EXPECT_FALSE(qk::File::open(dir / "NOSUCH.DAT", qk::File::Mode::update));
    EXPECT_TRUE(qk::File::open(dir / "New.Dat", qk::File::Mode::create));
    EXPECT_EQ(qk::test::read_file(dir / "New.Dat"), "");
}

TEST(ChainWalk, StopsAtLinksOutsideTheFileAndAtCycles) {
    qk::ChainWalk outside(10);
    EXPECT_TRUE(outside.follow(9));
    EXPECT_FALSE(outside.follow(10));
    EXPECT_TRUE(outside.damaged());

    qk::ChainWalk end(10);
    // Link 0 ends a chain in the normal way, so it stops the walk without marking damage.
    EXPECT_FALSE(end.follow(0));
    EXPECT_FALSE(end.damaged());

    qk::ChainWalk cycle(5);
    int steps = 0;
    while (cycle.follow(3)) ++steps;
    EXPECT_TRUE(cycle.damaged());
    // The walk keeps following 3 until it has made as many steps as there can be records; only
    // then is it a cycle.
    EXPECT_EQ(steps, qk::max_record_number);
}

TEST(AtomicRewrite, ReplacesTheWholeFile) {
    qk::test::TempDir dir;
    qk::test::write_file(dir / "QKCFG.BIN", "old contents");
    const std::uint8_t bytes[] = {1, 2, 3};
    // The lower-case name must find the existing file, and three bytes replace twelve with no old
    // tail left.
    ASSERT_TRUE(qk::atomic_rewrite(dir / "qkcfg.bin", bytes));
    EXPECT_EQ(qk::test::read_file(dir / "QKCFG.BIN"), std::string("\x01\x02\x03"));
}

}  // namespace
