/*
 * Tests the three ways to open a record file: for reading, for updating and as a new file. When an
 * open fails, the user sees a message and hears a beep, and LeaveModule is thrown, so callers get
 * a usable file or do not continue. The second part writes, changes and rereads one file and then
 * compares its raw bytes.
 */
#include "frame/record_access.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/leave.h"
#include "records/record.h"
#include "tests/frame/frame_rig.h"

namespace qk {
namespace {

using test::FrameRig;

class TwoBytes : public Record<TwoBytes, 2> {
public:
    // The type declares no file_name, so each call in these tests has to pass one.
    static constexpr std::array fields{Field("value", 0, FieldType::int16)};
    std::int16_t value() const { return get<"value">(); }
    void set_value(std::int16_t v) { set<"value">(v); }
};

enum class Opener { read, update, create };

class MissingFile : public ::testing::TestWithParam<Opener> {};

TEST_P(MissingFile, ShowsCantOpenAndLeaves) {
    FrameRig rig(" ");
    // A file can be created only in a folder that exists.
    const std::string name = GetParam() == Opener::create ? "NODIR/QKNEW.DAT" : "QKSON.DAT";
    // Caught by hand and not with EXPECT_THROW, because the exit code inside the exception is
    // checked too.
    try {
        switch (GetParam()) {
        case Opener::read: open_read<TwoBytes>(rig.m(), name); break;
        case Opener::update: open_update<TwoBytes>(rig.m(), name); break;
        case Opener::create: create_file<TwoBytes>(rig.m(), name); break;
        }
        ADD_FAILURE() << "the open returned";
    } catch (const LeaveModule& leave) {
        EXPECT_EQ(leave.exit_code, 0);
    }
    EXPECT_TRUE(rig.shown("Can't open " + name));
    EXPECT_EQ(rig.trace().count_events("BEEP 500 200"), 1);
    // Opening for update must not create the file it failed to find.
    EXPECT_FALSE(std::filesystem::exists(rig.path("QKSON.DAT")));
}

INSTANTIATE_TEST_SUITE_P(Openers, MissingFile, ::testing::Values(Opener::read, Opener::update, Opener::create),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                             case Opener::read: return "read";
                             case Opener::update: return "update";
                             case Opener::create: return "create";
                             }
                             // Needed because an enum can hold a value outside its names, and the
                             // function has to return a string on that path as well.
                             return "unknown";
                         });

TEST(RecordAccess, CreateTruncatesAndUpdateWritesInPlace) {
    FrameRig rig;
    // Ten bytes would be five records of two bytes, so a count of 0 after create_file proves that
    // the old content is gone.
    test::write_file(rig.path("QKTM.DAT"), std::string(10, 'x'));
    {
        RecordFile<TwoBytes> file = create_file<TwoBytes>(rig.m(), "QKTM.DAT");
        EXPECT_EQ(file.count(), 0);
        TwoBytes r;
        r.set_value(7);
        file.append(r);
        r.set_value(9);
        file.append(r);
    }
    {
        // The block above has closed the file, so this open starts from what is on disk. Record 1
        // changes from 9 to -2 and record 0 keeps its 7.
        RecordFile<TwoBytes> file = open_update<TwoBytes>(rig.m(), "QKTM.DAT");
        TwoBytes r;
        r.set_value(-2);
        EXPECT_TRUE(file.write(1, r));
    }
    // The lower-case name has to find the file written as QKTM.DAT.
    const RecordFile<TwoBytes> file = open_read<TwoBytes>(rig.m(), "qktm.dat");
    ASSERT_EQ(file.count(), 2);
    ASSERT_TRUE(file.read(0));
    EXPECT_EQ(file.read(0)->value(), 7);
    ASSERT_TRUE(file.read(1));
    EXPECT_EQ(file.read(1)->value(), -2);
    // Low byte first: 7 is 07 00 and -2 is FE FF. The length of 4 is given because the text
    // contains a zero byte, which would otherwise end it.
    EXPECT_EQ(test::read_file(rig.path("QKTM.DAT")), std::string("\x07\x00\xFE\xFF", 4));
}

}  // namespace
}  // namespace qk
