/*
 * Tests how qk::File and atomic_rewrite behave when a chosen read or write fails. A test arms a
 * plan that gives the number of the failing access, counted from the arming, and the kind of
 * fault, then works on the file as usual. Each test starts from a file of eight bytes and checks
 * what is left of it or what a read returns. The plan is shared by the whole process, so it is
 * disarmed after each test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "platform/file.h"
#include "platform/file_faults.h"

namespace {

namespace faults = qk::file_faults;
using faults::Fault;

class FileFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time off each other's file.
        path_ = std::filesystem::temp_directory_path() / ("qk_faults_" + std::to_string(::getpid()) + ".DAT");
        auto f = qk::File::open(path_.string(), qk::File::Mode::create);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->write_at(0, record(1)));
    }
    void TearDown() override {
        faults::disarm();
        std::filesystem::remove(path_);
    }
    static std::array<std::uint8_t, 8> record(std::uint8_t fill) {
        std::array<std::uint8_t, 8> r;
        r.fill(fill);
        return r;
    }
    std::filesystem::path path_;
};

struct FailedAppend {
    const char* name;
    Fault fault;
    int error;
};

class FailedAppendTest : public FileFaultsTest, public ::testing::WithParamInterface<FailedAppend> {};

TEST_P(FailedAppendTest, LeavesTheFileAtItsOldLengthAndReportsTheError) {
    auto f = qk::File::open(path_.string(), qk::File::Mode::update);
    ASSERT_TRUE(f);
    faults::arm({.fail_write = 2, .write_fault = GetParam().fault});
    EXPECT_TRUE(f->write_at(0, record(2)));  // the first write goes through
    EXPECT_FALSE(f->write_at(8, record(3)));
    // Checked straight after the failed write, before another call can change errno.
    EXPECT_EQ(errno, GetParam().error);
    // The short write must leave no partial record behind either.
    EXPECT_EQ(f->size(), 8u);
    EXPECT_EQ(faults::writes_done(), 2u);
    EXPECT_TRUE(f->write_at(8, record(4)));  // only the planned write fails
    EXPECT_EQ(f->size(), 16u);
}

// A short write is reported as ENOSPC, just like a full disk.
INSTANTIATE_TEST_SUITE_P(Faults, FailedAppendTest,
                         ::testing::Values(FailedAppend{"io_error", Fault::io_error, EIO},
                                           FailedAppend{"disk_full", Fault::disk_full, ENOSPC},
                                           FailedAppend{"short_write", Fault::short_write, ENOSPC}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileFaultsTest, AFailedReadGivesNoBytes) {
    auto f = qk::File::open(path_.string(), qk::File::Mode::read);
    ASSERT_TRUE(f);
    std::array<std::uint8_t, 8> buffer{};
    faults::arm({.fail_read = 1, .read_fault = Fault::io_error});
    EXPECT_EQ(f->read_at(0, buffer), 0u);
    // Only the first read was planned to fail, so the same call now gets the record.
    EXPECT_EQ(f->read_at(0, buffer), 8u);
    EXPECT_EQ(buffer[0], 1);
}

TEST_F(FileFaultsTest, ACrashEndsTheProcessHalfWayThroughTheWrite) {
    // The crash ends its process, so it runs in a child. Had the write returned, the child would
    // exit with 0 instead of the crash code.
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto f = qk::File::open(path_.string(), qk::File::Mode::update);
        faults::arm({.fail_write = 1, .write_fault = Fault::crash});
        f->write_at(8, record(5));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), faults::crash_exit_code);
    // The 8 old bytes and half of the 8 new ones.
    EXPECT_EQ(std::filesystem::file_size(path_), 12u);
}

TEST_F(FileFaultsTest, AFailedRewriteKeepsTheOldFile) {
    faults::arm({.fail_write = 1, .write_fault = Fault::disk_full});
    const std::array<std::uint8_t, 3> bytes{7, 7, 7};
    EXPECT_FALSE(qk::atomic_rewrite(path_.string(), bytes));
    // Still the 8 old bytes, not the 3 new ones or an empty file.
    EXPECT_EQ(std::filesystem::file_size(path_), 8u);
}

}  // namespace
