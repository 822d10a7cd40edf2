/*
 * Checks how the program's settings are read from environment variables. The tests pass
 * StartOptions::read a lookup over a map, so the real environment is neither read nor changed.
 * They cover the defaults, the dates, sizes and fault plans that are accepted or refused, and the
 * file names made absolute from the start directory. They also check what child programs are
 * given, and pass some results on to Clock, Printer and DosPaths to see that these fit.
 */
#include "platform/start_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/printer.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

using Variables = std::map<std::string, std::string>;

// Builds the options from a map. A name that is not in the map gives nullopt, which is different
// from a variable set to an empty value: NO_COLOR counts as set even when empty. The default
// folder is only a name here and need not exist.
StartOptions read_from(const Variables& variables, const std::string& current_dir = "/start") {
    return StartOptions::read(
        [&](const std::string& name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end()) return std::nullopt;
            return found->second;
        },
        current_dir);
}

TEST(StartOptions, NothingSetGivesTheDefaults) {
    const StartOptions o = read_from({});
    EXPECT_EQ(o.start_dir, "/start");
    EXPECT_FALSE(o.today.has_value());
    // 64 MB: 64 * 1024 * 1024.
    EXPECT_EQ(o.memory_budget, 67108864u);
    EXPECT_EQ(o.printer, "");
    EXPECT_EQ(o.printer_status, "");
    for (const std::string& folder : o.drives) EXPECT_EQ(folder, "");
    EXPECT_EQ(o.console.mode, "");
    EXPECT_EQ(o.console.trace, "");
    EXPECT_FALSE(o.console.no_color);
    EXPECT_FALSE(o.console.bell_off);
    EXPECT_FALSE(o.console.own_escdelay);
    EXPECT_EQ(o.console.terminal_type, "");
    EXPECT_EQ(o.development_dir, "");
    // With neither a trace nor a printer file set, a child has nothing to be told.
    EXPECT_TRUE(child_exports(o).empty());
}

TEST(StartOptions, AnUnknownCurrentDirectoryStartsInDotAndKeepsRelativeFiles) {
    // An empty current directory means it could not be found. With no folder to put before them,
    // relative names stay as given. The script console is chosen because a relative trace name is
    // left alone for the terminal console anyway.
    const StartOptions o = read_from({{"QK_PRINTER", "OUT.PRN"}, {"QK_CONSOLE", "script"}, {"QK_TRACE", "t.txt"}}, "");
    EXPECT_EQ(o.start_dir, ".");
    EXPECT_EQ(o.printer, "OUT.PRN");
    EXPECT_EQ(o.console.trace, "t.txt");
}

// A date, no date and a refused value are three outcomes: the empty value and "yesterday" both
// give no date, and only the refused flag tells them apart.
struct TodayCase {
    const char* name;
    const char* value;
    std::optional<CalendarDate> today;
    bool refused;  // set, but not a date: named in the errors
};

class StartToday : public ::testing::TestWithParam<TodayCase> {};

// An empty value is no date (the system's is taken); any other value that
// is not a date is an error the program reports before it starts.
TEST_P(StartToday, IsAValidDateOrNone) {
    const StartOptions o = read_from({{"QK_TODAY", GetParam().value}});
    EXPECT_EQ(o.today, GetParam().today);
    ASSERT_EQ(o.errors.size(), GetParam().refused ? 1u : 0u);
    if (GetParam().refused) {
        // A position of 0 means the message begins with the variable and its quoted value. The
        // wording after that is left free.
        EXPECT_EQ(o.errors[0].find("QK_TODAY is \"" + std::string(GetParam().value) + "\""), 0u);
    }
    // Without a date the clock follows the system, so there is no fixed day to compare.
    if (!o.today) return;
    EXPECT_EQ(Clock(o.today).today(), *GetParam().today);
}

// 2024 is a leap year and 2023 is not, so 29 February passes in one and is refused in the other.
// The whole value must be the date: "1996-03-15x" is refused, not cut short.
INSTANTIATE_TEST_SUITE_P(Values, StartToday,
                         ::testing::Values(TodayCase{"date", "1996-03-15", CalendarDate{1996, 3, 15}, false},
                                           TodayCase{"leap_day", "2024-02-29", CalendarDate{2024, 2, 29}, false},
                                           TodayCase{"empty", "", std::nullopt, false},
                                           TodayCase{"impossible_day", "2023-02-29", std::nullopt, true},
                                           TodayCase{"month_13", "1996-13-01", std::nullopt, true},
                                           TodayCase{"trailing_text", "1996-03-15x", std::nullopt, true},
                                           TodayCase{"words", "yesterday", std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The budget is the value itself where the text is a number that fits 32 bits, and otherwise the
// default of 67108864.
struct MemoryCase {
    const char* name;
    const char* value;
    std::uint32_t budget;
};

class StartMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(StartMemory, IsADecimalNumberOfBytesOrTheDefault) {
    EXPECT_EQ(read_from({{"QK_MEMORY", GetParam().value}}).memory_budget, GetParam().budget);
}

// 4294967295 is the largest 32-bit value. One more must give the default and not wrap round to 0,
// which is a budget in its own right, as the zero case shows.
INSTANTIATE_TEST_SUITE_P(Values, StartMemory,
                         ::testing::Values(MemoryCase{"number", "4321", 4321}, MemoryCase{"zero", "0", 0},
                                           MemoryCase{"largest", "4294967295", 4294967295u},
                                           MemoryCase{"too_large", "4294967296", 67108864},
                                           MemoryCase{"negative", "-1", 67108864},
                                           MemoryCase{"trailing_text", "12ab", 67108864},
                                           MemoryCase{"empty", "", 67108864}),
                         [](const auto& info) { return std::string(info.param.name); });

// The module prints from its data directory; a file named without a folder
// is where the user started the program.
TEST(StartOptions, ARelativePrinterFileIsTakenFromTheStartDirectory) {
    test::TempDir start;
    const StartOptions o = read_from({{"QK_PRINTER", "OUT.PRN"}, {"QK_PRINTER_STATUS", "0x38"}}, start.path());
    EXPECT_EQ(o.printer, start / "OUT.PRN");
    // The status stays text at this stage; it is handed on as the user wrote it.
    EXPECT_EQ(o.printer_status, "0x38");
    Printer printer(o.printer, "");
    EXPECT_EQ(printer.status(), Printer::status_ready);
    printer.write("page\f");
    // The job is ended before the file is read, so that the page is complete on disk.
    printer.end_job();
    EXPECT_EQ(test::read_file(start / "OUT.PRN"), "page\f");

    EXPECT_EQ(read_from({{"QK_PRINTER", "/var/PRN"}}).printer, "/var/PRN");
    // A leading '|' marks a command, so the start folder must not be put before it.
    EXPECT_EQ(read_from({{"QK_PRINTER", "|lp -o raw"}}).printer, "|lp -o raw");
}

using Exports = std::vector<std::pair<std::string, std::string>>;

// Programs started after a change of directory append to the same trace
// and print to the same file.
TEST(StartOptions, TheTraceAndThePrinterFileGoToChildProgramsByAbsolutePaths) {
    const StartOptions script =
        read_from({{"QK_CONSOLE", "script"}, {"QK_TRACE", "run/trace.txt"}, {"QK_PRINTER", "OUT.PRN"}});
    EXPECT_EQ(script.console.trace, "/start/run/trace.txt");
    // The exports are compared as a list, so their order counts too: the trace before the printer.
    EXPECT_EQ(child_exports(script), (Exports{{"QK_TRACE", "/start/run/trace.txt"}, {"QK_PRINTER", "/start/OUT.PRN"}}));

    // The terminal console writes no trace; a print command is run as named.
    const StartOptions tty = read_from({{"QK_TRACE", "run/trace.txt"}, {"QK_PRINTER", "|lp"}});
    // Without the script console the trace name is not made absolute, as there is no trace file to
    // share.
    EXPECT_EQ(tty.console.trace, "run/trace.txt");
    EXPECT_TRUE(child_exports(tty).empty());
}

TEST(StartOptions, DriveFoldersByLetter) {
    // The index is the letter's distance from A: A is 0, D is 3 and Z is 25, the last entry.
    const StartOptions o = read_from({{"QK_DRIVE_A", "/floppy"}, {"QK_DRIVE_D", "/mnt/d"}, {"QK_DRIVE_Z", "/z"}});
    EXPECT_EQ(o.drives[0], "/floppy");
    EXPECT_EQ(o.drives[3], "/mnt/d");
    EXPECT_EQ(o.drives[25], "/z");
    EXPECT_EQ(o.drives[2], "");
    const DosPaths paths(o.start_dir, o.drives);
    EXPECT_EQ(paths.to_host("D:\\QK\\DATA"), "/mnt/d/QK/DATA");
    // Drive C has no folder set, so its paths lie under the start directory.
    EXPECT_EQ(paths.to_host("C:\\QK"), "/start/QK");
}

TEST(StartOptions, ConsoleSettings) {
    const StartOptions o = read_from({{"QK_CONSOLE", "tty"},
                                      {"NO_COLOR", ""},
                                      {"QK_BEEP", "off"},
                                      {"ESCDELAY", "100"},
                                      {"TERM", "xterm-256color"},
                                      {"QK_DEVELOPMENT_DIR", "/dev/qk"}});
    EXPECT_EQ(o.console.mode, "tty");
    EXPECT_TRUE(o.console.no_color) << "set, whatever its value";
    EXPECT_TRUE(o.console.bell_off);
    EXPECT_TRUE(o.console.own_escdelay);
    EXPECT_EQ(o.console.terminal_type, "xterm-256color");
    EXPECT_EQ(o.development_dir, "/dev/qk");
    // The bell is silenced by "off"; "on" leaves it ringing.
    EXPECT_FALSE(read_from({{"QK_BEEP", "on"}}).console.bell_off);
}

// The plan holds a count and a kind for writes and the same for reads. A case sets one variable,
// so the other half must stay at 0 and none.
struct FaultCase {
    const char* name;
    const char* variable;
    const char* value;
    file_faults::Plan plan;
    bool refused;  // set, but not a fault: named in the errors
};

class StartFaults : public ::testing::TestWithParam<FaultCase> {};

// The fault a sweep plans for the file layer: "N:KIND", n from 1.
TEST_P(StartFaults, AreACountAndAKindOrAnError) {
    // The fault settings need a build that has the seam, so a build without it stops here.
    ASSERT_TRUE(fault_seam_built()) << "the tests are built with the seam";
    const FaultCase& c = GetParam();
    const StartOptions o = read_from({{c.variable, c.value}});
    // Compared field by field, so a failure shows which half of the plan is wrong.
    EXPECT_EQ(o.faults.fail_write, c.plan.fail_write);
    EXPECT_EQ(o.faults.write_fault, c.plan.write_fault);
    EXPECT_EQ(o.faults.fail_read, c.plan.fail_read);
    EXPECT_EQ(o.faults.read_fault, c.plan.read_fault);
    ASSERT_EQ(o.errors.size(), c.refused ? 1u : 0u);
    if (c.refused) {
        EXPECT_EQ(o.errors[0].find(std::string(c.variable) + " is \"" + c.value + "\""), 0u);
    }
}

using file_faults::Fault;
using file_faults::Plan;

// "12:short" fails write 12 as a short write and leaves the reads alone. A refused value leaves
// the whole plan at its default, with no fault half set. The kinds depend on the variable: "short"
// is taken for writes but refused for reads. A count too large to hold is refused like a negative
// one.
INSTANTIATE_TEST_SUITE_P(
    Values, StartFaults,
    ::testing::Values(FaultCase{"io", "QK_FAULT_WRITE", "3:io", Plan{3, Fault::io_error, 0, Fault::none}, false},
                      FaultCase{"full", "QK_FAULT_WRITE", "1:full", Plan{1, Fault::disk_full, 0, Fault::none}, false},
                      FaultCase{"short", "QK_FAULT_WRITE", "12:short", Plan{12, Fault::short_write, 0, Fault::none},
                                false},
                      FaultCase{"crash", "QK_FAULT_WRITE", "7:crash", Plan{7, Fault::crash, 0, Fault::none}, false},
                      FaultCase{"read_io", "QK_FAULT_READ", "5:io", Plan{0, Fault::none, 5, Fault::io_error}, false},
                      FaultCase{"empty", "QK_FAULT_WRITE", "", Plan{}, false},
                      FaultCase{"zero", "QK_FAULT_WRITE", "0:io", Plan{}, true},
                      FaultCase{"no_count", "QK_FAULT_WRITE", ":io", Plan{}, true},
                      FaultCase{"no_kind", "QK_FAULT_WRITE", "4", Plan{}, true},
                      FaultCase{"unknown_kind", "QK_FAULT_WRITE", "4:slow", Plan{}, true},
                      FaultCase{"negative", "QK_FAULT_WRITE", "-4:io", Plan{}, true},
                      FaultCase{"huge", "QK_FAULT_WRITE", "99999999999999999999999:io", Plan{}, true},
                      FaultCase{"read_short", "QK_FAULT_READ", "2:short", Plan{}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartOptions, TheFaultCountFileIsTakenFromTheStartDirectory) {
    EXPECT_EQ(read_from({{"QK_FAULT_COUNT", "counts"}}).fault_count_file, "/start/counts");
    EXPECT_EQ(read_from({{"QK_FAULT_COUNT", "/tmp/counts"}}).fault_count_file, "/tmp/counts");
    // Unset stays empty: it must not turn into the start folder's own path.
    EXPECT_EQ(read_from({}).fault_count_file, "");
}

}  // namespace
}  // namespace qk
