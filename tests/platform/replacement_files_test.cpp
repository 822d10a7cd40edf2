// New files staged beside their targets and put in place by one rename.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replacement_files.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

// Takes the text's characters as raw bytes, the form in which the staged contents are passed.
std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Lists a folder's entries, staged files included, which is how the tests see a leftover. The
// iterator gives no fixed order, so the names are sorted before they are compared.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplacementFile, TheTargetChangesOnlyWhenCommitted) {
    test::TempDir dir;
    test::write_file(dir / "QKSON.DAT", "old");
    auto staged = ReplacementFile::write(dir / "QKSON.DAT", bytes("new contents"));
    ASSERT_TRUE(staged);
    // The new contents exist by now, but under another name: a reader of the target still gets the
    // old ones.
    EXPECT_EQ(test::read_file(dir / "QKSON.DAT"), "old");
    EXPECT_TRUE(staged->commit());
    EXPECT_EQ(test::read_file(dir / "QKSON.DAT"), "new contents");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"QKSON.DAT"});
}

TEST(ReplacementFile, AFileNeverCommittedLeavesNothingBehind) {
    test::TempDir dir;
    test::write_file(dir / "QKTM.DAT", "old");
    {
        // The staged file belongs to this object. Leaving the block without a commit destroys it,
        // and its file must go too.
        auto staged = ReplacementFile::write(dir / "QKTM.DAT", bytes("new"));
        ASSERT_TRUE(staged);
        // The target and the staged file beside it.
        EXPECT_EQ(names_in(dir.path()).size(), 2u);
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"QKTM.DAT"});
    EXPECT_EQ(test::read_file(dir / "QKTM.DAT"), "old");
}

TEST(ReplacementFile, ANewFileIsCreatedByItsCommit) {
    test::TempDir dir;
    auto staged = ReplacementFile::write(dir / "QKCL.DAT", bytes("classes"));
    ASSERT_TRUE(staged);
    // Staging must not make the target's name appear early, not even as an empty file.
    EXPECT_FALSE(std::filesystem::exists(dir / "QKCL.DAT"));
    ASSERT_TRUE(staged->commit());
    EXPECT_EQ(test::read_file(dir / "QKCL.DAT"), "classes");
}

TEST(ReplacementFile, TheReplacedFileKeepsItsNameCaseAndPermissions) {
    test::TempDir dir;
    test::write_file(dir / "qkitem.dat", "old");
    ::chmod((dir / "qkitem.dat").c_str(), 0640);
    // The name is asked for in upper case while the file on disk is in lower case. The commit must
    // land on the existing name, or the folder would hold two files.
    auto staged = ReplacementFile::write(dir / "QKITEM.DAT", bytes("linked"));
    ASSERT_TRUE(staged && staged->commit());
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"qkitem.dat"});
    EXPECT_EQ(test::read_file(dir / "qkitem.dat"), "linked");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "qkitem.dat").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. A new file under the common
    // umask 022 would get 0644, so 0640 shows that the old mode was carried over.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ReplacementFile, ALinkedFileIsReplacedWhereTheLinkPoints) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "shared");
    test::write_file(dir / "shared/QKITEM.DAT", "old");
    std::filesystem::create_symlink(dir / "shared/QKITEM.DAT", dir / "QKITEM.DAT");
    auto staged = ReplacementFile::write(dir / "QKITEM.DAT", bytes("linked"));
    // A rename onto the link's own name would put a plain file in the link's place and leave the
    // shared file old, so the link has to be followed first.
    ASSERT_TRUE(staged && staged->commit());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "QKITEM.DAT"));
    EXPECT_EQ(test::read_file(dir / "shared/QKITEM.DAT"), "linked");
}

TEST(ReplacementFile, AFolderThatIsNotThereStagesNothing) {
    test::TempDir dir;
    EXPECT_FALSE(ReplacementFile::write(dir / "NODIR/QKSON.DAT", bytes("x")));
}

TEST(ReplacementFile, AMovedReplacementFileCommitsOnce) {
    test::TempDir dir;
    auto staged = ReplacementFile::write(dir / "QKST.DAT", bytes("tax"));
    ASSERT_TRUE(staged);
    ReplacementFile moved(std::move(*staged));
    // The optional still holds an object after the move, but that object has given its staged file
    // away and has nothing to commit.
    EXPECT_FALSE(staged->commit());
    EXPECT_TRUE(moved.commit());
    // A commit uses up the staged file, so a second one fails and leaves the target as the first
    // one put it.
    EXPECT_FALSE(moved.commit());
    EXPECT_EQ(test::read_file(dir / "QKST.DAT"), "tax");
}

TEST(ReplacementFile, ACopiedTailKeepsItsBytesAndItsHoles) {
    test::TempDir dir;
    // 8 MB: "head" at 0, a hole, "far" at 6 MB, a hole to the end.
    const std::string path = dir / "QKITEM.DAT";
    {
        auto file = File::open(path, File::Mode::create);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write_at(0, bytes("head")));
        ASSERT_TRUE(file->write_at(6u << 20, bytes("far")));
        // Truncating to a size past the last write lengthens the file, which makes the hole from
        // "far" to the end.
        ASSERT_TRUE(file->truncate(8u << 20));
    }
    auto old = File::open(path, File::Mode::read);
    auto staged = ReplacementFile::create(path);
    ASSERT_TRUE(staged);
    ASSERT_TRUE(staged->file().write_at(0, bytes("HEAD")));
    // Copies the old file from byte 4 to its end, to the same offsets. The first 4 bytes stay the
    // "HEAD" written just before.
    ASSERT_TRUE(staged->copy_from(*old, 4));
    ASSERT_TRUE(staged->flush());
    ASSERT_TRUE(staged->commit());
    const std::string after = test::read_file(path);
    ASSERT_EQ(after.size(), 8u << 20);
    EXPECT_EQ(after.substr(0, 4), "HEAD");
    EXPECT_EQ(after.substr(6u << 20, 3), "far");
    // From byte 4 on, the first byte that is not zero is the "f" at 6 MB, so the hole still reads
    // as zeros.
    EXPECT_EQ(after.find_first_not_of('\0', 4), std::size_t{6u << 20});
    // The holes were not written: far less than the 8 MB are on the disk.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_blocks counts units of 512 bytes, so 2 MB is 4096 of them. The check needs a file system
    // that stores holes without blocks.
    EXPECT_LT(static_cast<std::uint64_t>(st.st_blocks) * 512, 2u << 20);
}

TEST(ReplacementFile, AnEmptyTailLeavesTheNewFileAsWritten) {
    test::TempDir dir;
    test::write_file(dir / "QKITEM.DAT", "abcdef");
    auto old = File::open(dir / "QKITEM.DAT", File::Mode::read);
    auto staged = ReplacementFile::create(dir / "QKITEM.DAT");
    ASSERT_TRUE(staged);
    ASSERT_TRUE(staged->file().write_at(0, bytes("ABCDEF")));
    // The tail starts at 6, the old file's length: there is nothing to copy, and that counts as
    // success.
    ASSERT_TRUE(staged->copy_from(*old, 6));
    ASSERT_TRUE(staged->commit());
    EXPECT_EQ(test::read_file(dir / "QKITEM.DAT"), "ABCDEF");
}

}  // namespace
}  // namespace qk
