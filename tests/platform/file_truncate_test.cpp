// Cutting a file back to a length (records added by a change that is
// taken back).

#include <gtest/gtest.h>

#include "platform/file.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

TEST(FileTruncate, CutsTheFileBackAndKeepsWhatWasBefore) {
    test::TempDir dir;
    test::write_file(dir / "F.DAT", "abcdefgh");
    auto file = File::open(dir / "F.DAT", File::Mode::update);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->truncate(3));
    EXPECT_EQ(file->size(), 3u);
    EXPECT_EQ(test::read_file(dir / "F.DAT"), "abc");
    auto read_only = File::open(dir / "F.DAT", File::Mode::read);
    ASSERT_TRUE(read_only);
    EXPECT_FALSE(read_only->truncate(0)) << "a file opened for reading stays as it is";
    EXPECT_EQ(test::read_file(dir / "F.DAT"), "abc");
}

}  // namespace
}  // namespace qk
