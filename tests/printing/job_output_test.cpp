// Where a job's PDF goes: its file appears whole or not at all, and job
// files in a folder never take one another's name.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "printing/job_output.h"
#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

namespace fs = std::filesystem;

// Hands back what write() returned, so that a test can assert that its bytes were taken before it
// looks at the folder.
bool write_text(JobOutput& out, const std::string& text) {
    return out.write(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Bare names in a set: the order in which the directory iterator meets the entries does not
// matter, and a leftover part file shows up as one name too many.
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(JobOutput, JobFileNamesAreDateTimeAndSequence) {
    // 2026-05-14 09:30:12 in local time.
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so the 4 below is May.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 14;
    when.tm_hour = 9;
    when.tm_min = 30;
    when.tm_sec = 12;
    // With -1 mktime() works out for itself whether summer time holds on that day. The 0 left by
    // the initializer would claim standard time, and in a zone with summer time in May the name
    // would read 10:30 instead of 09:30.
    when.tm_isdst = -1;
    EXPECT_EQ(JobOutput::job_file_name(std::mktime(&when), 7), "20260514-093012-007.pdf");
}

TEST(JobOutput, AFileAppearsOnlyWhenCommitted) {
    test::TempDir dir;
    const std::string path = dir / "job.pdf";
    std::string error;
    {
        std::unique_ptr<JobOutput> out = JobOutput::file(path, error);
        ASSERT_TRUE(out) << error;
        ASSERT_TRUE(write_text(*out, "%PDF-half"));
        // The output is still open here with bytes written, and the final name must not exist yet.
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_TRUE(names_in(dir.path()).empty());  // dropped: nothing left, not even the part file

    std::unique_ptr<JobOutput> out = JobOutput::file(path, error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(write_text(*out, "%PDF-whole"));
    ASSERT_TRUE(out->commit()) << out->error();
    EXPECT_EQ(test::read_file(path), "%PDF-whole");
    // Comparing the whole folder also shows that commit() leaves nothing beside the finished file.
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"job.pdf"});
}

// -o naming a pipe (or a device such as /dev/null) writes into it: no
// file is renamed over it.
TEST(JobOutput, APipeIsWrittenAsItIsAndStaysAPipe) {
    test::TempDir dir;
    const std::string pipe = dir / "viewer";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // The reading end comes first because opening a pipe just for writing waits for a reader.
    // O_NONBLOCK lets this open return although nobody writes yet.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string error;
    std::unique_ptr<JobOutput> out = JobOutput::file(pipe, error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(write_text(*out, "%PDF-piped"));
    ASSERT_TRUE(out->commit()) << out->error();
    out.reset();
    char got[32] = {};
    // "%PDF-piped" is 10 bytes. They wait in the pipe after the writer is gone because the reader
    // stayed open, and the zeroed buffer ends the string for the next check.
    EXPECT_EQ(::read(reader, got, sizeof got), 10);
    EXPECT_EQ(std::string(got), "%PDF-piped");
    ::close(reader);
    struct stat st {};
    ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"viewer"});
}

TEST(JobOutput, FolderJobsTakeTheNextFreeSequenceNumberAndLeaveEarlierFilesAlone) {
    test::TempDir dir;
    // One time serves every name below, so the names differ in their sequence number alone.
    const std::time_t now = std::time(nullptr);
    test::write_file(dir / JobOutput::job_file_name(now, 1), "earlier");
    std::string error;
    std::unique_ptr<JobOutput> second = JobOutput::in_folder(dir.path(), now, error);
    ASSERT_TRUE(second) << error;
    // The second job is neither committed nor dropped yet, so its number 2 is taken and this one
    // must get 3.
    std::unique_ptr<JobOutput> third = JobOutput::in_folder(dir.path(), now, error);
    ASSERT_TRUE(third) << error;
    EXPECT_EQ(fs::path(second->path()).filename().string(), JobOutput::job_file_name(now, 2));
    EXPECT_EQ(fs::path(third->path()).filename().string(), JobOutput::job_file_name(now, 3));
    ASSERT_TRUE(write_text(*third, "third"));
    ASSERT_TRUE(third->commit());
    second.reset();  // never committed: its name is given back
    EXPECT_EQ(test::read_file(dir / JobOutput::job_file_name(now, 1)), "earlier");
    EXPECT_EQ(test::read_file(third->path()), "third");
    // Numbers 1 and 3 are left.
    EXPECT_EQ(names_in(dir.path()).size(), 2u);
}

TEST(JobOutput, AMissingFolderIsMade) {
    test::TempDir dir;
    std::string error;
    // Neither "prints" nor "2026" exists, so both levels have to be made.
    std::unique_ptr<JobOutput> out = JobOutput::in_folder(dir / "prints/2026", std::time(nullptr), error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->commit());
    EXPECT_TRUE(std::regex_match(fs::path(out->path()).filename().string(),
                                 std::regex("[0-9]{8}-[0-9]{6}-001\\.pdf")));
}

TEST(JobOutput, AFileThatCannotBeMadeIsRefusedWithItsReason) {
    test::TempDir dir;
    test::write_file(dir / "plain", "a file, not a folder");
    std::string error;
    // The path leads through a plain file, which the system refuses with ENOTDIR.
    EXPECT_FALSE(JobOutput::file(dir / "plain/job.pdf", error));
    EXPECT_EQ(error, "cannot write " + (dir / "plain/job.pdf") + ": Not a directory");
    error.clear();
    EXPECT_FALSE(JobOutput::in_folder(dir / "plain", std::time(nullptr), error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

TEST(JobOutput, ANewFileHasTheUsualPermissions) {
    test::TempDir dir;
    std::string error;
    std::unique_ptr<JobOutput> out = JobOutput::file(dir / "job.pdf", error);
    ASSERT_TRUE(out && out->commit());
    struct stat info {};
    ASSERT_EQ(::stat((dir / "job.pdf").c_str(), &info), 0);
    // umask() can be read only by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022, for example, leaves 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

}  // namespace
}  // namespace qk::printing
