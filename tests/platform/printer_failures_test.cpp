// A print job that does not reach its printer says so: a write that
// fails, a print command that ends with an error, and a destination that
// would keep the program waiting for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/printer.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

struct FailureCase {
    const char* name;
    std::string destination;
    std::string failure;
};

class PrintJobFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrintJobFailure, IsToldAtTheEndOfTheJob) {
    Printer printer(GetParam().destination, "");
    printer.write("\x1b@LINE 1\r\n");
    printer.write(std::string(100000, 'x'));
    EXPECT_FALSE(printer.end_job());
    EXPECT_EQ(printer.last_failure(), GetParam().failure);
    // The next job starts afresh.
    EXPECT_FALSE(printer.job_failed());
}

INSTANTIATE_TEST_SUITE_P(Destinations, PrintJobFailure,
                         ::testing::Values(FailureCase{"full_disk", "/dev/full",
                                                       "CAN'T WRITE /dev/full - No space left on device"},
                                           FailureCase{"false", "|false", "false ENDED WITH EXIT STATUS 1"},
                                           FailureCase{"exit_3", "|exit 3", "exit 3 ENDED WITH EXIT STATUS 3"},
                                           FailureCase{"killed", "|kill -9 $$", "kill -9 $$ ENDED BY SIGNAL 9"},
                                           FailureCase{"no_folder", "/nonexistent-folder/deeper/LPT1.PRN",
                                                       "CAN'T OPEN ...tent-folder/deeper/LPT1.PRN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintJob, APrintedJobSaysSo) {
    test::TempDir dir;
    Printer printer("|cat >'" + (dir / "out.prn") + "'", "");
    printer.write("PAGE\f");
    EXPECT_TRUE(printer.end_job());
    EXPECT_EQ(printer.last_failure(), "");
    EXPECT_EQ(test::read_file(dir / "out.prn"), "PAGE\f");
}

TEST(PrintJob, AFifoNobodyReadsIsAPrinterThatIsNotThere) {
    test::TempDir dir;
    const std::string fifo = dir / "LPT1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Printer printer(fifo, "");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(printer.status(), Printer::status_io_error);
    printer.write("LINE\r\n");
    EXPECT_FALSE(printer.end_job());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// A reader that never reads: the pipe fills and the printer waits, asking
// the abort check between its waits, until the user gives the job up.
TEST(PrintJob, AFifoThatIsNotReadIsGivenUpWhenTheUserSaysSo) {
    test::TempDir dir;
    const std::string fifo = dir / "LPT1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Printer printer(fifo, "");
    int asked = 0;
    printer.set_abort_check([&asked] { return ++asked == 3; });
    printer.write(std::string(1 << 20, 'x'));
    EXPECT_TRUE(printer.job_failed());
    EXPECT_EQ(asked, 3);
    printer.write("more");  // dropped: the job has failed
    EXPECT_FALSE(printer.end_job());
    EXPECT_EQ(printer.last_failure(), "PRINTING ABORTED");
    ::close(reader);
}

TEST(PrintJob, ACommandThatDoesNotEndIsEndedWhenTheUserGivesUp) {
    Printer printer("|sleep 30", "");
    int asked = 0;
    printer.set_abort_check([&asked] { return ++asked == 2; });
    printer.write("LINE\r\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(printer.end_job());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(printer.last_failure(), "PRINTING ABORTED");
}

}  // namespace
}  // namespace qk
