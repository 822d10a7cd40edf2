/*
 * Checks taking the data lock while a forked child process holds it: the attempt fails with a
 * message and one key read, and succeeds once the child is gone.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "frame/data_lock_section.h"
#include "tests/frame/frame_rig.h"

namespace {

using namespace std::chrono_literals;

TEST(DataLockSection, ALockHeldElsewhereShowsTheBusyMessageAndGivesNoSection) {
    qk::test::FrameRig rig("x");
    rig.m().data_lock.set_wait(100ms);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        qk::DataLock other(0ms);
        auto section = other.acquire(rig.dir());
        (void)!::write(ready[1], "1", 1);
        std::this_thread::sleep_for(2s);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has made its own attempt, so the parent's can't come first.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_FALSE(qk::lock_data(rig.m()));
    EXPECT_TRUE(rig.shown("File in use by another user - try again"));
    EXPECT_EQ(rig.keys_read(), 1);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(qk::lock_data(rig.m()));
}

}  // namespace
