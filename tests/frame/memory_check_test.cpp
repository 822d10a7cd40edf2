/*
 * Tests the checks on memory in use and on files left open by reading the messages they put on the
 * rig's screen. Each test calls record_start before it allocates or checks. Allocations are
 * handles that give their bytes back when they are destroyed, so the scope of a handle decides
 * what is held at a given moment. The development checks also need record_open_files to run before
 * a test opens a file, because a descriptor opened after that call is what counts as left open.
 */
#include "frame/memory_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/leave.h"
#include "tests/frame/frame_rig.h"

namespace qk {
namespace {

using test::FrameRig;

struct ReportCase {
    std::uint32_t held_before;  // in use before the allocation
    std::uint32_t size;
    bool report;
    bool warned;
    const char* percent;
};

class MemoryPercentage : public ::testing::TestWithParam<ReportCase> {};

// Start value 1000 bytes: 80 % is 800.
TEST_P(MemoryPercentage, WarnsOnlyAboveEightyPercentWithTheReportOn) {
    const ReportCase& c = GetParam();
    FrameRig rig(" ", {}, 1000);
    rig.m().memory.record_start();
    // Taken straight from the budget and not through allocate_working, so this amount counts as
    // held without passing the check under test. The handle has to stay alive, or held() would
    // drop before the comparisons below.
    MemoryBudget::Allocation before = rig.m().memory.allocate("EARLIER", c.held_before);
    rig.m().memory_report = c.report;
    {
        MemoryBudget::Allocation block = allocate_working(rig.m(), "SALES ORDER", c.size);
        EXPECT_TRUE(block.ok());
        EXPECT_EQ(rig.m().memory.held(), c.held_before + c.size);
    }
    EXPECT_EQ(rig.m().memory.held(), c.held_before);  // given back when the handle goes
    // The percentage covers everything in use, not just the new block: 700 held and 110 asked for
    // out of 1000 give 81.
    std::string text = std::string("Memory required for SALES ORDER is ") + c.percent + " Percent of available memory.";
    EXPECT_EQ(rig.shown(text), c.warned);
    EXPECT_EQ(rig.shown("MEMORY CHECK"), c.warned);
    EXPECT_EQ(rig.keys_read(), c.warned ? 1 : 0);
}

// 800 is exactly the limit and stays quiet. 801 warns although its message says 80, so the limit
// cannot be tested on the whole-number percentage that is shown.
INSTANTIATE_TEST_SUITE_P(Cases, MemoryPercentage,
                         ::testing::Values(ReportCase{0, 800, true, false, "80"},
                                           ReportCase{0, 810, true, true, "81"},
                                           ReportCase{700, 110, true, true, "81"},
                                           ReportCase{0, 801, true, true, "80"},
                                           ReportCase{0, 1000, true, true, "100"},
                                           ReportCase{0, 999, false, false, "100"}),
                         [](const auto& info) {
                             return "held_" + std::to_string(info.param.held_before) + "_size_" +
                                    std::to_string(info.param.size) + (info.param.report ? "" : "_report_off");
                         });

TEST(MemoryCheck, ShortageShowsTheFiguresAndLeaves) {
    FrameRig rig(" ", {}, 1000);
    rig.m().memory.record_start();
    MemoryBudget::Allocation held = rig.m().memory.allocate("EARLIER", 300);
    EXPECT_THROW(allocate_working(rig.m(), "SO HISTORY", 900), LeaveModule);
    EXPECT_TRUE(rig.shown(" Not enough memory for \"SO HISTORY\" array, cannot continue."));
    // 300 held plus 900 asked for is 1200, against a start value of 1000, which leaves 200 short.
    // The available figure is the whole start value, not the 700 still free.
    EXPECT_TRUE(rig.shown(" Memory required is    1200"));
    EXPECT_TRUE(rig.shown(" Memory available is   1000"));
    EXPECT_TRUE(rig.shown(" Memory short is        200"));
    // The refused request takes nothing, so the earlier 300 bytes are still held after the throw.
    EXPECT_EQ(rig.m().memory.held(), 300u);
}

// Start value and size are both 0, so use divided by start value would be 0/0. The call has to
// return without a message.
TEST(MemoryCheck, AnEmptyAllocationIsNoShortage) {
    FrameRig rig("", {}, 0);
    rig.m().memory.record_start();
    MemoryBudget::Allocation block = allocate_working(rig.m(), "NOTHING", 0);
    EXPECT_FALSE(rig.shown("MEMORY CHECK"));
}

TEST(FreeMemory, ShowsTheStartValueEveryTime) {
    FrameRig rig("  ", {}, 5000);
    rig.m().memory.record_start();
    // Holding 200 bytes tells the two possible figures apart: what is left would be 4800, but the
    // start value of 5000 is expected.
    MemoryBudget::Allocation held = rig.m().memory.allocate("ITEM STRUCTURE", 200);
    show_free_memory(rig.m());
    show_free_memory(rig.m());
    test::Trace t = rig.trace();
    ASSERT_EQ(t.snapshots.size(), 2u);
    for (const auto& s : t.snapshots) {
        EXPECT_TRUE(s.contains("AVAILABLE MEMORY"));
        EXPECT_TRUE(s.contains("Free memory is 5000"));
    }
}

TEST(DevelopmentCheck, QuietWhenMemoryIsBackAndNoFileIsOpen) {
    FrameRig rig;
    rig.m().memory.record_start();
    record_open_files(rig.m());
    // A leak goes unreported when this file is absent, so it has to exist for the quiet result to
    // say anything about open files.
    test::write_file(rig.path("QKITEM.DAT"), std::string(200, '\0'));
    check_memory_and_files(rig.m(), false);
    EXPECT_EQ(rig.keys_read(), 0);
}

TEST(DevelopmentCheck, AlwaysShowsTheMemoryFigures) {
    FrameRig rig(" ", {}, 4000);
    rig.m().memory.record_start();
    record_open_files(rig.m());
    check_memory_and_files(rig.m(), true);
    EXPECT_TRUE(rig.shown(" Memory Start is 4000"));
    EXPECT_TRUE(rig.shown(" Memory End   is 4000"));
}

TEST(DevelopmentCheck, MemoryNotGivenBackIsShown) {
    FrameRig rig(" ", {}, 4000);
    rig.m().memory.record_start();
    record_open_files(rig.m());
    MemoryBudget::Allocation kept = rig.m().memory.allocate("CUSTOMER", 150);
    check_memory_and_files(rig.m(), false);
    EXPECT_TRUE(rig.shown(" Memory Start is 4000"));
    // 4000 less the 150 bytes that kept still holds.
    EXPECT_TRUE(rig.shown(" Memory End   is 3850"));
}

TEST(DevelopmentCheck, AFileLeftOpenIsShown) {
    FrameRig rig(" ");
    rig.m().memory.record_start();
    record_open_files(rig.m());
    test::write_file(rig.path("QKITEM.DAT"), std::string(200, '\0'));
    // Opened after record_open_files, so it is one descriptor more than that call could count.
    int leaked = ::open(rig.path("QKITEM.DAT").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(leaked, 0);
    check_memory_and_files(rig.m(), false);
    ::close(leaked);
    EXPECT_TRUE(rig.shown(" File left open."));
}

TEST(DevelopmentCheck, NoItemFileEndsTheCheckQuietly) {
    FrameRig rig;
    rig.m().memory.record_start();
    record_open_files(rig.m());
    // A leak like the one in the test above, but without QKITEM.DAT in the folder it is not
    // reported and no key is waited for.
    int leaked = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    check_memory_and_files(rig.m(), false);
    ::close(leaked);
    EXPECT_EQ(rig.keys_read(), 0);
}

}  // namespace
}  // namespace qk
