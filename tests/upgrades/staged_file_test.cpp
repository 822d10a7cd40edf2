// New files staged beside their targets and put in place by one rename.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "upgrades/staged_file.h"

namespace qk {
namespace {

// Copies the characters only, with no closing zero, so a staged file holds exactly as many bytes
// as its text has characters.
std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A directory iterator gives its entries in no set order, so the names are sorted before they are
// compared with a list. Whatever lies directly in the folder is listed, so a leftover staged file
// shows up here too.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StagedFile, TheTargetChangesOnlyWhenCommitted) {
    test::TempDir dir;
    test::write_file(dir / "QKSON.DAT", "old");
    auto staged = StagedFile::write(dir / "QKSON.DAT", bytes("new contents"));
    ASSERT_TRUE(staged);
    // Staging alone must leave the old bytes readable under the target's name.
    EXPECT_EQ(test::read_file(dir / "QKSON.DAT"), "old");
    EXPECT_TRUE(staged->commit());
    EXPECT_EQ(test::read_file(dir / "QKSON.DAT"), "new contents");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"QKSON.DAT"});
}

TEST(StagedFile, AFileNeverCommittedLeavesNothingBehind) {
    test::TempDir dir;
    test::write_file(dir / "QKTM.DAT", "old");
    {
        auto staged = StagedFile::write(dir / "QKTM.DAT", bytes("new"));
        ASSERT_TRUE(staged);
        // The two entries are the target and the staged file, which waits in the same folder, so
        // the rename stays within one file system.
        EXPECT_EQ(names_in(dir.path()).size(), 2u);
    }
    // The inner block has ended the staged file's life without a commit, and its destructor must
    // have removed it from the folder.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"QKTM.DAT"});
    EXPECT_EQ(test::read_file(dir / "QKTM.DAT"), "old");
}

TEST(StagedFile, ANewFileIsCreatedByItsCommit) {
    test::TempDir dir;
    auto staged = StagedFile::write(dir / "QKCL.DAT", bytes("classes"));
    ASSERT_TRUE(staged);
    EXPECT_FALSE(std::filesystem::exists(dir / "QKCL.DAT"));
    ASSERT_TRUE(staged->commit());
    EXPECT_EQ(test::read_file(dir / "QKCL.DAT"), "classes");
}

TEST(StagedFile, TheReplacedFileKeepsItsNameCaseAndPermissions) {
    test::TempDir dir;
    test::write_file(dir / "qkitem.dat", "old");
    ::chmod((dir / "qkitem.dat").c_str(), 0640);
    // The name is given in capitals while the folder holds it in small letters. Where file names
    // are case-sensitive, a commit under the given spelling would leave two files.
    auto staged = StagedFile::write(dir / "QKITEM.DAT", bytes("linked"));
    ASSERT_TRUE(staged && staged->commit());
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"qkitem.dat"});
    EXPECT_EQ(test::read_file(dir / "qkitem.dat"), "linked");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "qkitem.dat").c_str(), &st), 0);
    // The mask drops the file type bits from the mode and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(StagedFile, ALinkedFileIsReplacedWhereTheLinkPoints) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "shared");
    test::write_file(dir / "shared/QKITEM.DAT", "old");
    std::filesystem::create_symlink(dir / "shared/QKITEM.DAT", dir / "QKITEM.DAT");
    auto staged = StagedFile::write(dir / "QKITEM.DAT", bytes("linked"));
    ASSERT_TRUE(staged && staged->commit());
    // A rename onto the link's own path would put a plain file in the link's place and leave the
    // shared file old.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "QKITEM.DAT"));
    EXPECT_EQ(test::read_file(dir / "shared/QKITEM.DAT"), "linked");
}

TEST(StagedFile, AFolderThatIsNotThereStagesNothing) {
    test::TempDir dir;
    EXPECT_FALSE(StagedFile::write(dir / "NODIR/QKSON.DAT", bytes("x")));
}

TEST(StagedFile, AMovedStagedFileCommitsOnce) {
    test::TempDir dir;
    auto staged = StagedFile::write(dir / "QKST.DAT", bytes("tax"));
    ASSERT_TRUE(staged);
    StagedFile moved(std::move(*staged));
    // The move hands the pending commit to the new object, so the emptied one must refuse.
    EXPECT_FALSE(staged->commit());
    EXPECT_TRUE(moved.commit());
    EXPECT_FALSE(moved.commit());
    EXPECT_EQ(test::read_file(dir / "QKST.DAT"), "tax");
}

}  // namespace
}  // namespace qk
