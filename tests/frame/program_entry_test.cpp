/*
 * Runs the module from its entry point with a key script and checks the screens, started programs,
 * exit code and current folder. A typical test writes an installation into the rig's folder, sets
 * the switches and hooks, calls run_module and then reads the trace. Shell scripts stand in for
 * the other programs of the suite, so a start leaves evidence behind. The key script has to match
 * the screens that wait, since a notice takes a key before the menu does. The version line is
 * tested on update_run directly.
 */
#include "frame/program_entry.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/record_access.h"
#include "records/sales_order.h"
#include "suite/installation.h"
#include "tests/frame/frame_rig.h"

namespace qk {
namespace {

using test::FrameRig;

void write_program(const std::string& path, const std::string& body) {
    // The first line and the execute permission let the system start this text file like a
    // program, whatever its extension.
    test::write_file(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// Runs of the whole module in this process, for what a delivered build
// cannot show: development mode and the hooks of other subsystems. The
// module changes the process's current directory as it goes, as the
// program does.
class WholeRun : public ::testing::Test {
protected:
    // A start in the rig's folder on a day of the installation's calendar.
    static StartOptions start_for(const FrameRig& rig, CalendarDate today = {1996, 3, 15}) {
        StartOptions start = test::start_in(rig.dir());
        // The default day lies inside the 1996 calendar that installation() sets up. A day outside
        // it brings up the calendar notice, which takes one more key from the script.
        start.today = today;
        return start;
    }

    static suite::Installation installation(const std::string& dir) {
        // Nothing reaches the disk yet: the caller can still change or omit parts and then has to
        // call write().
        suite::Installation install(dir);
        install.company_name("ACME TOOLS").calendar({1996, 1}, {1996, 12});
        return install;
    }
};

TEST_F(WholeRun, DevelopmentModeOffersSpecialUtilitiesAndEndsInsteadOfStartingTheSuite) {
    // U opens the utilities, each S runs the special utility once, and after Left the M ends the
    // run.
    FrameRig rig("USSS<Left>M");
    suite::Installation install = installation(rig.dir());
    install.write();
    // Each run overwrites the file, so after three runs it still holds one line: the folder the
    // program was started in.
    write_program(install.main_file("QKSUTIL.EXE"), "pwd > sutil_ran_in.txt\n");
    // Starting the suite would show as an exit code of 9 or as a replace event, and neither may
    // appear in development mode.
    write_program(install.main_file("QK.EXE"), "exit 9\n");
    ModuleSwitches development;
    development.development_mode = true;

    int exit_code = run_module(rig.console(), rig.printer(), start_for(rig), {"1", "0", "QK"}, {}, development);

    EXPECT_EQ(exit_code, 0);
    test::Trace t = rig.trace();
    EXPECT_EQ(t.count_events("RUN wait QKSUTIL.EXE"), 3);
    EXPECT_EQ(t.count_events("RUN replace"), 0);
    // The rig's folder may be reached through a symbolic link, so both this path and the current
    // folder below are compared in canonical form.
    EXPECT_EQ(test::read_file(install.main_file("sutil_ran_in.txt")),
              std::filesystem::canonical(rig.dir()).string() + "\n");
    ASSERT_GE(t.snapshots.size(), 2u);
    // Snapshot 0 is the screen that waited for U, so snapshot 1 is the one U brought up.
    EXPECT_TRUE(t.snapshots[1].contains("Special Utilites    "));
    // No memory kept and no file left open: the checks stayed silent.
    EXPECT_EQ(t.first_with("Memory Start"), nullptr);
    EXPECT_EQ(t.first_with("File left open."), nullptr);
    // Ended on a cleared screen with the normal cursor.
    for (int y = 1; y <= Screen::rows; ++y) EXPECT_EQ(rig.row(y), std::string(80, ' ')) << y;
    EXPECT_EQ(rig.screen().cursor_shape(), Screen::CursorShape::normal);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(rig.dir()));
}

TEST_F(WholeRun, HooksRunWhereTheyBelong) {
    // The leading space answers the calendar notice. O and 1 then choose the operation, and Left
    // and M end the run.
    FrameRig rig(" O1<Left>M");
    suite::Installation install = installation(rig.dir());
    install.write();
    write_program(install.main_file("QK.EXE"), "exit 9\n");
    ModuleSwitches development;
    development.development_mode = true;

    std::vector<std::string> events;
    ModuleHooks hooks;
    hooks.startup_work.push_back([&](Module& m) {
        events.push_back("startup " + std::to_string(m.memory.start_value()));
        // Startup work comes before the first key, so it cannot depend on anything the user
        // answers.
        EXPECT_EQ(rig.keys_read(), 0);
    });
    hooks.operations[MenuOperation::open_sales_order] = [&](Module& m) {
        // The operation runs with DATA as the current folder, so relative file names in a hook are
        // looked up there.
        events.push_back("open in " + std::filesystem::current_path().filename().string());
        EXPECT_EQ(m.screen().cursor_shape(), Screen::CursorShape::normal);
    };
    // A different budget on the rig's own module shows that run_module takes its figure from the
    // start options: the hook has to see 4321, not 1234.
    rig.m().memory = MemoryBudget(1234);
    StartOptions start = start_for(rig, {2001, 1, 1});  // not in the calendar: its notice waits for a key
    start.memory_budget = 4321;
    int exit_code = run_module(rig.console(), rig.printer(), start, {"1", "0", "QK"}, hooks, development);

    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"startup 4321", "open in DATA"}));
    test::Trace t = rig.trace();
    ASSERT_FALSE(t.snapshots.empty());
    EXPECT_TRUE(t.snapshots[0].contains("CALENDER STATUS"));
}

TEST_F(WholeRun, TodayOfThisCenturyIsFoundInACalendarAroundIt) {
    FrameRig rig("M");
    suite::Installation install(rig.dir());
    install.company_name("ACME TOOLS").calendar_around({2026, 12, 22});
    install.write();
    ModuleSwitches development;
    development.development_mode = true;

    EXPECT_EQ(
        run_module(rig.console(), rig.printer(), start_for(rig, {2026, 12, 22}), {"1", "0", "QK"}, {}, development), 0);
    test::Trace t = rig.trace();
    ASSERT_EQ(t.snapshots.size(), 1u);  // the bar took the only key
    // The year is shown with two digits, so 2026 appears as 26 and still has to be found in the
    // calendar.
    EXPECT_EQ(t.snapshots[0].text(8, 1, 8), "12/22/26");
    EXPECT_TRUE(t.snapshots[0].contains("ORVA MARKETING"));
    EXPECT_EQ(t.first_with("CALENDER STATUS"), nullptr);
    EXPECT_EQ(t.count_events("BEEP"), 0);
}

TEST_F(WholeRun, UpdateRunWithoutTheLineFileLeavesThroughCantOpen) {
    FrameRig rig(" ");
    suite::Installation install = installation(rig.dir());
    install.write();
    ModuleSwitches development;
    development.development_mode = true;
    ModuleHooks hooks;
    // The open throws LeaveModule when the file is missing. run_module turns that into an ordinary
    // return with exit code 0, so the exception does not reach the test. The one key in the script
    // answers the message.
    hooks.rebuild_line_free_list = [](Module& m) { open_read<SalesOrderLine>(m); };
    int exit_code = run_module(rig.console(), rig.printer(), start_for(rig), {"1", "0", "UD"}, hooks, development);
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(rig.shown("Can't open QKSOLN.DAT"));
}

struct VersionCase {
    bool development;
    bool accounting;
    const char* line;
};

class VersionLine : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionLine, FollowsTheSwitches) {
    ModuleSwitches switches;
    switches.development_mode = GetParam().development;
    switches.accounting_link = GetParam().accounting;
    // The switches go in when the rig is built, and update_run then reads them from the rig's
    // module.
    FrameRig rig("", switches);
    bool rebuilt = false;
    ModuleHooks hooks;
    hooks.rebuild_line_free_list = [&](Module&) { rebuilt = true; };
    update_run(rig.m(), hooks);
    EXPECT_TRUE(rebuilt);
    const std::string line = GetParam().line;
    // Columns count from 1. The 33 characters of the first case give (80 - 33) / 2 = 23, so the
    // line starts at index 22 of the row, with 22 blanks before it.
    const int x = (80 - static_cast<int>(line.size())) / 2;
    EXPECT_EQ(rig.row(21).substr(x - 1, line.size()), line);
    EXPECT_EQ(rig.row(21).substr(0, x - 1), std::string(x - 1, ' '));
    EXPECT_EQ(rig.screen().cursor_shape(), Screen::CursorShape::hidden);
}

// The two switches act independently: development mode puts an M after the number, and a missing
// accounting link adds !A.
INSTANTIATE_TEST_SUITE_P(Switches, VersionLine,
                         ::testing::Values(VersionCase{false, false, " Marketing Module Version 1.4 !A "},
                                           VersionCase{true, false, " Marketing Module Version 1.4M !A "},
                                           VersionCase{false, true, " Marketing Module Version 1.4 "},
                                           VersionCase{true, true, " Marketing Module Version 1.4M "}),
                         [](const auto& info) {
                             return std::string(info.param.development ? "development" : "standard") +
                                    (info.param.accounting ? "_with_accounting" : "_without_accounting");
                         });

TEST_F(WholeRun, AccountingLinkReadsItsConfigurationOrSaysItIsMissing) {
    for (bool present : {true, false}) {
        // Without the configuration file a message waits for a key first, hence the extra space
        // before M.
        FrameRig rig(present ? "M" : " M");
        suite::Installation install = installation(rig.dir());
        install.accounting(true, 777);
        if (!present) install.omit("QKACCFG.DAT");
        install.write();
        ModuleSwitches switches;
        switches.development_mode = true;
        switches.accounting_link = true;
        std::uint16_t next_invoice = 0;
        ModuleHooks hooks;
        hooks.startup_work.push_back([&](Module& m) { next_invoice = m.accounting.next_invoice_no(); });
        EXPECT_EQ(run_module(rig.console(), rig.printer(), start_for(rig), {"1", "0", "QK"}, hooks, switches), 0);
        // 777 is the number written into the configuration. Without the file the module goes on
        // and the number is 0.
        EXPECT_EQ(next_invoice, present ? 777 : 0);
        EXPECT_EQ(rig.shown("Cannot find Accounting Configuration file 'QKACCFG.DAT'."), !present);
    }
}

}  // namespace
}  // namespace qk
