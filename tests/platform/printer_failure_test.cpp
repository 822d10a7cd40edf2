// A print job whose bytes do not reach the destination says so: the callers
// that mark a document printed must be able to tell the user.

#include <gtest/gtest.h>

#include <string>

#include "platform/printer.h"
#include "tests/support/program_run.h"

namespace {

struct FailureCase {
    const char* name;
    std::string destination;  // "@" stands for the test's own folder
    bool flushed;             // what flush answers after a page was written
    bool ended;               // what end_job answers
};

class PrinterFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrinterFailure, FlushAndEndOfJobReportWhetherTheBytesArrived) {
    qk::test::TempDir dir;
    std::string destination = GetParam().destination;
    if (const auto at = destination.find('@'); at != std::string::npos) destination.replace(at, 1, dir.path());
    qk::Printer printer(destination, "");
    printer.write(std::string(8192, 'x') + "\f");
    EXPECT_EQ(printer.flush(), GetParam().flushed);
    EXPECT_EQ(printer.end_job(), GetParam().ended);
}

INSTANTIATE_TEST_SUITE_P(Destinations, PrinterFailure,
                         ::testing::Values(FailureCase{"a_file", "@/LPT1.PRN", true, true},
                                           FailureCase{"a_folder_that_is_not_there", "@/none/LPT1.PRN", false, false},
                                           FailureCase{"a_full_device", "/dev/full", false, false},
                                           FailureCase{"a_command_that_reads_all", "|cat >/dev/null", true, true},
                                           FailureCase{"a_command_that_fails", "|cat >/dev/null; exit 3", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterFailure, TheNextJobStartsAfresh) {
    qk::test::TempDir dir;
    qk::Printer printer("/dev/full", "");
    printer.write(std::string(8192, 'x'));
    EXPECT_FALSE(printer.end_job());
    // Nothing written since: the new job has lost nothing.
    EXPECT_TRUE(printer.flush());
    EXPECT_TRUE(printer.end_job());
}

}  // namespace
