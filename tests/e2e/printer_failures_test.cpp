// A printed listing whose printer fails says so instead of returning to
// the menu as if it had printed: a full disk, a print command that ends
// with an error, a FIFO that nobody reads.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "records/terms.h"
#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

class PrinterFailureRun : public ::testing::Test {
protected:
    PrinterFailureRun() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").calendar_around({1996, 5, 14}).write();
        EXPECT_EQ(run("", {"1", "0", "ZZ"}, "").exit_code, 1);
        TermsRecord net;
        net.set_terms_code("N");
        net.set_description("NET 30");
        net.set_net_days(30);
        std::string bytes;
        for (const TermsRecord& r : {TermsRecord::reserved(), net})
            bytes.append(reinterpret_cast<const char*>(r.bytes().data()), TermsRecord::size);
        test::write_file(install_.data_file("QKTM.DAT"), bytes);
    }

    test::RunResult run(const std::string& script, std::vector<std::string> args, const std::string& printer) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-05-14"}, {"QK_PRINTER", printer}};
        return test::run_script("qkmkt", args, script, options);
    }
    // INQUIRY, N Terms, the printer, standard options, the top-of-form
    // pause; then a key for whatever comes next.
    test::RunResult print_terms(const std::string& printer) {
        return run("INP<Enter><Enter><Enter>", {"1", "0", "QK"}, printer);
    }

    test::TempDir dir_;
    test::TempDir printer_dir_;
    suite::Installation install_;
};

struct FailedPrinter {
    const char* name;
    const char* destination;
    const char* told;
};

class FailedPrinterRun : public PrinterFailureRun, public ::testing::WithParamInterface<FailedPrinter> {};

TEST_P(FailedPrinterRun, ShowsThePrinterErrorAndWhy) {
    const test::RunResult r = print_terms(GetParam().destination);
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    const test::Snapshot* told = r.trace.first_with(GetParam().told);
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->row(1).find("PRINTER ERROR") != std::string::npos) << told->row(1);
    EXPECT_TRUE(told->contains("PRESS ANY KEY TO CONTINUE"));
    EXPECT_EQ(r.trace.count_events("BEEP 500 200"), 1);
    // Then back in the menu.
    EXPECT_TRUE(r.trace.last().contains("N Terms"));
}

INSTANTIATE_TEST_SUITE_P(Printers, FailedPrinterRun,
                         ::testing::Values(FailedPrinter{"full_disk", "/dev/full",
                                                         "CAN'T WRITE /dev/full - No space left on device"},
                                           FailedPrinter{"false", "|false", "false ENDED WITH EXIT STATUS 1"},
                                           FailedPrinter{"exit_3", "|exit 3", "exit 3 ENDED WITH EXIT STATUS 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterFailureRun, APrintCommandThatPrintsIsNotAFailure) {
    const std::string out = printer_dir_ / "out.prn";
    const test::RunResult r = print_terms("|cat >'" + out + "'");
    EXPECT_EQ(r.trace.first_with("PRINTER ERROR"), nullptr);
    EXPECT_EQ(r.trace.count_events("BEEP 500 200"), 0);
    EXPECT_NE(test::read_file(out).find("Page  1 of  1"), std::string::npos);
}

TEST_F(PrinterFailureRun, AFifoNobodyReadsIsThePrinterErrorQuestionNotAHang) {
    const std::string fifo = printer_dir_ / "LPT1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // INQUIRY, N Terms, the printer: the status question; A gives up.
    const test::RunResult r = run("INPA", {"1", "0", "QK"}, fifo);
    EXPECT_EQ(r.exit_code, 3);
    ASSERT_NE(r.trace.first_with("PRINTER ERROR - Retry or Abort (R/a)"), nullptr);
    EXPECT_TRUE(r.trace.last().contains("N Terms"));
}

}  // namespace
}  // namespace qk
