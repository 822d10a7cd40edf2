#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_lock.h"
#include "platform/leave.h"

namespace {

using namespace std::chrono_literals;

class DataLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("qk_lock_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A child process that holds the lock of the folder for the given time;
    // the pipe says when it has it.
    pid_t child_holding(std::chrono::milliseconds hold) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            qk::DataLock lock(0ms);
            auto section = lock.acquire(dir_.string());
            const char c = section ? '1' : '0';
            (void)!::write(ready[1], &c, 1);
            std::this_thread::sleep_for(hold);
            ::_exit(0);
        }
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, '1');
        ::close(ready[0]);
        ::close(ready[1]);
        return pid;
    }

    std::filesystem::path dir_;
};

TEST_F(DataLockTest, AnotherProgramHoldingTheLockMakesTheSectionWaitThenFail) {
    const pid_t pid = child_holding(1500ms);
    qk::DataLock lock(200ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(lock.acquire(dir_.string()));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_FALSE(lock.held());
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(lock.acquire(dir_.string()));
}

TEST_F(DataLockTest, TheLockIsHadOnceTheOtherProgramGivesItBack) {
    const pid_t pid = child_holding(300ms);
    qk::DataLock lock(5000ms);
    auto section = lock.acquire(dir_.string());
    EXPECT_TRUE(section);
    EXPECT_TRUE(lock.held());
    ::waitpid(pid, nullptr, 0);
}

TEST_F(DataLockTest, NestedSectionsKeepTheLockUntilTheOutermostEnds) {
    qk::DataLock lock(0ms);
    {
        auto outer = lock.acquire(dir_.string());
        ASSERT_TRUE(outer);
        {
            auto inner = lock.acquire(dir_.string());
            ASSERT_TRUE(inner);
        }
        EXPECT_TRUE(lock.held());
        // Still ours: another process cannot have it.
        const pid_t pid = ::fork();
        if (pid == 0) {
            qk::DataLock other(0ms);
            ::_exit(other.acquire(dir_.string()) ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_FALSE(lock.held());
}

// The benchmark's lock that locks nothing: its sections are granted with
// no lock file, and do not keep another process out.
TEST_F(DataLockTest, ALockThatLocksNothingGrantsSectionsWithoutTheFile) {
    qk::DataLock lock(0ms);
    lock.lock_nothing();
    {
        auto section = lock.acquire(dir_.string());
        ASSERT_TRUE(section);
        EXPECT_TRUE(lock.held());
        EXPECT_FALSE(std::filesystem::exists(dir_ / qk::DataLock::file_name));
        const pid_t pid = ::fork();
        if (pid == 0) {
            qk::DataLock other(0ms);
            ::_exit(other.acquire(dir_.string()) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_FALSE(lock.held());
}

// Between the sections of one operation the lock is free for others while
// its file stays open; close_file (before the menu) leaves no descriptor.
TEST_F(DataLockTest, TheLockIsGivenBackAtOnceAndItsFileClosedBetweenOperations) {
    const auto open_descriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = open_descriptors();
    qk::DataLock lock(0ms);
    { ASSERT_TRUE(lock.acquire(dir_.string())); }
    EXPECT_FALSE(lock.held());
    const pid_t pid = ::fork();
    if (pid == 0) {
        qk::DataLock other(0ms);
        ::_exit(other.acquire(dir_.string()) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(open_descriptors(), before + 1);
    lock.close_file();
    EXPECT_EQ(open_descriptors(), before);
}

// Work left for the lock's return runs when the outermost section ends,
// in order, after the lock is free; outside a section it runs at once. A
// leave thrown by it does not escape a section's end.
TEST_F(DataLockTest, WorkForTheLocksReturnRunsOnceTheOutermostSectionHasEnded) {
    qk::DataLock lock(0ms);
    std::vector<std::string> done;
    const auto free_for_others = [this] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            qk::DataLock other(0ms);
            ::_exit(other.acquire(dir_.string()) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    {
        auto outer = lock.acquire(dir_.string());
        ASSERT_TRUE(outer);
        {
            auto inner = lock.acquire(dir_.string());
            lock.after_release([&] { done.push_back(free_for_others() ? "first, lock free" : "first, lock held"); });
            lock.after_release([&] {
                done.push_back("second");
                throw qk::LeaveModule{};
            });
        }
        EXPECT_TRUE(done.empty());
    }
    EXPECT_EQ(done, (std::vector<std::string>{"first, lock free", "second"}));
    lock.after_release([&] { done.push_back("at once"); });
    EXPECT_EQ(done.back(), "at once");
}

}  // namespace
