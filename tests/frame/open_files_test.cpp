/*
 * Tests how one operation shares its open files and the records it has read. An OpenFiles object
 * opens a file at first use, hands out the same object afterwards and closes what it opened when
 * it is destroyed. The tests watch this from outside, through the next free descriptor number and
 * through changes made to the file behind the object's back. A plain object reads a record again
 * each time, while a reads_only one keeps its first reading.
 */
#include "frame/open_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/leave.h"
#include "records/record.h"
#include "tests/frame/frame_rig.h"
#include "tests/support/record_files.h"

namespace qk {
namespace {

using test::FrameRig;

class Number : public Record<Number, 2> {
public:
    static constexpr const char* file_name = "QKNUM.DAT";
    static constexpr std::array fields{Field("value", 0, FieldType::int16)};
    std::int16_t value() const { return get<"value">(); }
    void set_value(std::int16_t v) { set<"value">(v); }
};

Number number(std::int16_t v) {
    Number n;
    n.set_value(v);
    return n;
}

// The number the next descriptor opened would get: one more for every file
// left open.
int next_descriptor() {
    // POSIX open returns the lowest free descriptor, so closing it at once leaves the count as it
    // was and the number can be compared before and after.
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

class OpenFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Record n holds 10 + n, and the valid record numbers are 0 to 2.
        test::write_records_file(rig.path(Number::file_name), std::vector{number(10), number(11), number(12)});
    }
    // Another program changes record n while the file is open here.
    void change_elsewhere(std::int32_t n, std::int16_t v) {
        test::put_record(rig.path(Number::file_name), n, number(v));
    }

    FrameRig rig;
};

TEST_F(OpenFilesTest, AFileIsOpenedOnceAndClosedWhenTheOperationEnds) {
    const int before = next_descriptor();
    {
        OpenFiles files(rig.m());
        const RecordFile<Number>& first = files.read<Number>();
        // Going back over records 1 and 0 shows that repeated reads need no second descriptor.
        for (std::int32_t n : {0, 1, 2, 1, 0}) EXPECT_EQ(files.record<Number>(n)->value(), 10 + n);
        EXPECT_EQ(&files.read<Number>(), &first);
        EXPECT_EQ(next_descriptor(), before + 1);
        // Writing takes the file once more, in the mode for it; reads go
        // through that one from then on.
        RecordFile<Number>& update = files.update<Number>();
        // The file opened for reading stays open beside the new one, so the reference in first
        // remains usable.
        EXPECT_EQ(next_descriptor(), before + 2);
        EXPECT_EQ(&files.update<Number>(), &update);
        EXPECT_TRUE(update.write(1, number(21)));
        // The plain read sees 21 because it goes through the file that took the write.
        EXPECT_EQ(files.record<Number>(1)->value(), 21);
        EXPECT_EQ(files.record<Number>(1, File::Mode::update)->value(), 21);
        EXPECT_EQ(next_descriptor(), before + 2);
    }
    EXPECT_EQ(next_descriptor(), before);
}

TEST_F(OpenFilesTest, AnOperationThatWritesSeesEveryChange) {
    OpenFiles files(rig.m());
    EXPECT_EQ(files.record<Number>(2)->value(), 12);
    change_elsewhere(2, 32);
    EXPECT_EQ(files.record<Number>(2)->value(), 32);
    // Three records are in the file, so 3 is just past the end. Both this and a negative number
    // give an empty result, not an error.
    EXPECT_FALSE(files.record<Number>(3));
    EXPECT_FALSE(files.record<Number>(-1));
}

TEST_F(OpenFilesTest, AReadOnlyOperationKeepsWhatItReadAndTheNextOneSeesTheChange) {
    {
        OpenFiles files(rig.m(), OpenFiles::reads_only);
        EXPECT_EQ(files.record<Number>(2)->value(), 12);
        // The file on disk now holds 32, but record 2 was already read, so this object goes on
        // answering 12.
        change_elsewhere(2, 32);
        EXPECT_EQ(files.record<Number>(2)->value(), 12);
        EXPECT_FALSE(files.record<Number>(3));
        EXPECT_FALSE(files.record<Number>(-1));
    }
    // What was kept belongs to one object, so a new one reads the disk afresh.
    OpenFiles next(rig.m(), OpenFiles::reads_only);
    EXPECT_EQ(next.record<Number>(2)->value(), 32);
}

TEST_F(OpenFilesTest, AFileOfAnotherPathIsAFileOfItsOwn) {
    test::write_records_file(rig.path("QKOTHER.DAT"), std::vector{number(5)});
    OpenFiles files(rig.m());
    EXPECT_EQ(files.record<Number>(0)->value(), 10);
    // Both files have the same record type and record number, so the path has to be part of what
    // identifies a file and its records.
    EXPECT_EQ(files.record<Number>(0, File::Mode::read, "QKOTHER.DAT")->value(), 5);
    EXPECT_NE(&files.read<Number>(), &files.read<Number>("QKOTHER.DAT"));
}

TEST(OpenFiles, AMissingFileShowsCantOpenEvenForARecordOutOfRange) {
    FrameRig rig(" ");
    OpenFiles files(rig.m());
    // The range of -1 can be judged only after the file is open, so the failed open is reported
    // first. An existing file would give an empty result here.
    EXPECT_THROW(files.record<Number>(-1), LeaveModule);
    EXPECT_TRUE(rig.shown("Can't open QKNUM.DAT"));
}

}  // namespace
}  // namespace qk
