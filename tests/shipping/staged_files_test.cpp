// The staged writes of one shipment: reads see the writes staged so far,
// nothing reaches a file before commit, commit writes in the order staged,
// and a failed write takes back everything written before it.

#include "shipping/staged_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_faults.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

// A record of 4 bytes holding one number.
class Counter {
public:
    static constexpr std::size_t size = 4;
    // The number is copied in and out as raw bytes, so it lies in the file in the host's byte
    // order.
    explicit Counter(std::uint32_t v = 0) { std::memcpy(bytes_.data(), &v, size); }
    std::uint32_t value() const {
        std::uint32_t v;
        std::memcpy(&v, bytes_.data(), size);
        return v;
    }
    std::array<std::uint8_t, size>& bytes() { return bytes_; }
    const std::array<std::uint8_t, size>& bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, size> bytes_{};
};

// A whole file's expected content, in the same byte order as Counter: counters({10, 11, 12}) is 12
// bytes, with 11 as record 1.
std::string counters(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (std::uint32_t v : values) bytes.append(reinterpret_cast<const char*>(&v), 4);
    return bytes;
}

class Staging : public ::testing::Test {
protected:
    void SetUp() override {
        test::write_file(dir_ / "A.DAT", counters({10, 11, 12}));
        test::write_file(dir_ / "B.DAT", counters({20}));
        test::write_file(dir_ / "C.CFG", "old");
    }
    // A failed ASSERT leaves the test before its own disarm(); without this one the fault would
    // still be armed for the next test.
    void TearDown() override { file_faults::disarm(); }

    // The order of these members matters: run_ is built from the path of dir_, and m_ refers into
    // run_.
    test::DataDir dir_;
    test::ModuleRun run_{dir_.path(), ""};
    Module& m_ = run_.m();
};

TEST_F(Staging, ReadsSeeStagedWritesAndFilesWaitForCommit) {
    StagedFiles files(m_);
    Staged<Counter> a = files.file<Counter>("A.DAT");
    a.write(1, Counter(111));
    // A.DAT holds records 0 to 2, so the appended record gets number 3 and the count becomes 4,
    // both before commit.
    EXPECT_EQ(a.append(Counter(13)), 3);
    EXPECT_EQ(a.count(), 4);
    ASSERT_TRUE(a.read(1));
    EXPECT_EQ(a.read(1)->value(), 111u);
    ASSERT_TRUE(a.read(3));
    EXPECT_EQ(a.read(3)->value(), 13u);
    EXPECT_FALSE(a.read(4));
    EXPECT_EQ(files.file<Counter>("A.DAT").count(), 4) << "each file is opened once, with its staged records";
    EXPECT_EQ(test::read_file(dir_ / "A.DAT"), counters({10, 11, 12}));

    // An empty result means that every write succeeded; a failure would be returned here, not
    // thrown.
    EXPECT_FALSE(files.commit());
    EXPECT_EQ(test::read_file(dir_ / "A.DAT"), counters({10, 111, 12, 13}));
}

TEST_F(Staging, CommitWritesInTheOrderStaged) {
    StagedFiles files(m_);
    Staged<Counter> a = files.file<Counter>("A.DAT");
    Staged<Counter> b = files.file<Counter>("B.DAT");
    // Record 0 of A.DAT is staged twice with B.DAT in between. Both writes count, which gives four
    // in all, and the third is the second one to A.DAT. Grouped by file, the third would be
    // B.DAT's and the failure would name that file.
    a.write(0, Counter(1));
    b.write(0, Counter(2));
    a.write(0, Counter(3));
    files.rewrite_whole_file("C.CFG", std::span(reinterpret_cast<const std::uint8_t*>("old"), 3),
                             std::span(reinterpret_cast<const std::uint8_t*>("new"), 3));
    EXPECT_EQ(files.staged_writes(), 4u);
    // The third write fails: the first two are taken back.
    file_faults::arm({3, file_faults::Fault::io_error, 0, file_faults::Fault::none});
    const auto failure = files.commit();
    file_faults::disarm();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, "A.DAT");
    EXPECT_TRUE(failure->restored);
    // Record 0 held 1 after the first write; taking back has to reach the 10 from before the
    // commit.
    EXPECT_EQ(test::read_file(dir_ / "A.DAT"), counters({10, 11, 12}));
    EXPECT_EQ(test::read_file(dir_ / "B.DAT"), counters({20}));
    EXPECT_EQ(test::read_file(dir_ / "C.CFG"), "old");
}

TEST_F(Staging, AFailedWholeFileTakesBackTheRecordsAndTheirGrowth) {
    StagedFiles files(m_);
    Staged<Counter> a = files.file<Counter>("A.DAT");
    // The two appends are writes 1 and 2 and grow A.DAT from 12 to 20 bytes, so the fault at write
    // 3 hits C.CFG. Taking back must then cut A.DAT to 12 bytes again as well as restore the
    // partly written C.CFG.
    a.append(Counter(13));
    a.append(Counter(14));
    files.rewrite_whole_file("C.CFG", std::span(reinterpret_cast<const std::uint8_t*>("old"), 3),
                             std::span(reinterpret_cast<const std::uint8_t*>("new"), 3));
    file_faults::arm({3, file_faults::Fault::short_write, 0, file_faults::Fault::none});
    const auto failure = files.commit();
    file_faults::disarm();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, "C.CFG");
    EXPECT_EQ(test::read_file(dir_ / "A.DAT"), counters({10, 11, 12}));
    EXPECT_EQ(test::read_file(dir_ / "C.CFG"), "old");
}

TEST_F(Staging, FilesThatCannotBeUsedStopTheShipment) {
    StagedFiles files(m_);
    // Runs one staging step and gives the reason it was stopped for, or nothing when it went
    // through. Any other exception passes through and fails the test.
    auto why = [&](auto stage) -> std::optional<ShipmentStop::Why> {
        try {
            stage();
        } catch (const ShipmentStop& stop) {
            return stop.why;
        }
        return std::nullopt;
    };
    EXPECT_EQ(why([&] { files.file<Counter>("MISSING.DAT"); }), ShipmentStop::Why::cannot_open);
    Staged<Counter> b = files.read_only<Counter>("B.DAT");
    EXPECT_EQ(why([&] { b.write(0, Counter(1)); }), ShipmentStop::Why::cannot_open) << "opened for reading";
    // B.DAT is already open for reading, and asking for it again as a writable file is refused as
    // well.
    EXPECT_EQ(why([&] { files.file<Counter>("B.DAT"); }), ShipmentStop::Why::cannot_open);
    Staged<Counter> a = files.file<Counter>("A.DAT");
    // The next free record is 3; writing record 5 would leave 3 and 4 undefined.
    EXPECT_EQ(why([&] { a.write(5, Counter(1)); }), ShipmentStop::Why::damaged_chain) << "a gap past the end";
    EXPECT_EQ(why([&] { a.write(-1, Counter(1)); }), ShipmentStop::Why::damaged_chain);
    // A refused write leaves nothing behind in the list that commit would work through.
    EXPECT_EQ(files.staged_writes(), 0u);
}

}  // namespace
}  // namespace qk
