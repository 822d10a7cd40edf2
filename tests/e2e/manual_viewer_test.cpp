// The reference manual viewer as a program: its exit code, the printer of
// the environment and the printer status it reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace qk {
namespace {

using test::RunResult;

// The date goes into the map after the caller's entries, so it wins over a QK_TODAY passed in; the
// 05/14/1996 on the first screen depends on it.
RunResult run_manual(const std::string& keys, std::map<std::string, std::string> env = {}) {
    test::RunOptions options;
    env["QK_TODAY"] = "1996-05-14";
    options.env = env;
    return test::run_script("qkmanual", {}, keys, options);
}

// The golden copy is found from the path of this source file, so the tests need not name it
// themselves.
std::string golden_print() {
    return test::read_file((std::filesystem::path(__FILE__).parent_path() / "../manual/golden/manual.prn").string());
}

TEST(ManualViewerProgram, EndsWithExitCodeZero) {
    const RunResult r = run_manual("E");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_FALSE(r.trace.snapshots.empty());
    EXPECT_EQ(r.trace.snapshots[0].text(6, 1, 10), "05/14/1996");
    EXPECT_TRUE(r.trace.snapshots[0].contains(" MARKETING README "));
    EXPECT_EQ(r.trace.events.back(), "END 0");
}

TEST(ManualViewerProgram, PrintsTheManualToThePrinterOfTheEnvironment) {
    test::TempDir dir;
    const std::string printer = dir / "printer.prn";
    const RunResult r = run_manual("P<Enter>E", {{"QK_PRINTER", printer}});
    EXPECT_EQ(r.exit_code, 0);
    const std::string printed = test::read_file(printer);
    // ESC @ is the ESC/P command that initialises the printer, so the output has to open with it.
    EXPECT_EQ(printed.substr(0, 2), "\x1b\x40");
    EXPECT_EQ(printed, golden_print());
}

// P starts the print and brings up the error, a aborts it and E leaves; an abort still ends with
// code 0.
TEST(ManualViewerProgram, ReportsPaperOutAndAPrinterNotThere) {
    const RunResult paper = run_manual("PaE", {{"QK_PRINTER_STATUS", "0x38"}});
    ASSERT_GE(paper.trace.snapshots.size(), 2u);
    EXPECT_EQ(paper.trace.snapshots[1].text(26, 18, 30), "PAPER OUT - (R)etry or (A)bort");
    EXPECT_EQ(paper.exit_code, 0);
    // With neither a printer nor a status in the environment, the same keys have to give the other
    // message.
    const RunResult none = run_manual("PaE");
    ASSERT_GE(none.trace.snapshots.size(), 2u);
    EXPECT_EQ(none.trace.snapshots[1].text(26, 18, 30), "PTR ERROR - (R)etry or (A)bort");
}

TEST(ManualViewerProgram, CtrlEndAtThePauseEndsTheViewer) {
    test::TempDir dir;
    const RunResult r = run_manual("P<CtrlEnd>", {{"QK_PRINTER", dir / "printer.prn"}});
    EXPECT_EQ(r.exit_code, 0);
    // The screen has to be left blank over all 80 columns of each row.
    for (const auto& row : r.trace.last().rows) EXPECT_EQ(row, std::string(80, ' '));
}

}  // namespace
}  // namespace qk
