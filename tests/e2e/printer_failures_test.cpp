// A print job whose printer fails says so instead of returning as if it
// had printed, in every operation that prints: a full disk, a print command
// that ends with an error, a FIFO that nobody reads.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <tuple>
#include <vector>

#include "records/history.h"
#include "suite/record_io.h"
#include "tests/reports/report_orders.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

class PrinterFailureRun : public ::testing::Test {
protected:
    // The orders of the report tests (A100 ... E500, C300 shipped), the
    // module's files made by its own initialization, and one order in the
    // history.
    PrinterFailureRun() : install_(dir_.path()) {
        test::add_report_orders(install_);
        install_.write();
        EXPECT_EQ(run("", {"1", "0", "ZZ"}, "").exit_code, 1);
        install_.write();
        SalesOrderHistoryRecord closed;
        closed.set_so_no("H900");
        closed.set_customer_rec(test::twelve_inc);
        closed.set_inventory_so('Y');
        closed.set_shipped_day(install_.day(test::order_yesterday));
        suite::write_records(install_.suite().data_file("QKSOHIN.DAT"),
                             std::vector<SalesOrderHistoryRecord>{SalesOrderHistoryRecord::reserved(), closed});
    }

    test::RunResult run(const std::string& script, std::vector<std::string> args, const std::string& printer,
                        const char* program = "qkmkt") {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-05-14"}, {"QK_PRINTER", printer}};
        return test::run_script(program, args, script, options);
    }
    // INQUIRY, N Terms, the printer, standard options, the top-of-form
    // pause; then a key for whatever comes next.
    test::RunResult print_terms(const std::string& printer) {
        return run("INP<Enter><Enter><Enter>", {"1", "0", "QK"}, printer);
    }

    test::TempDir dir_;
    test::TempDir printer_dir_;
    test::OrderInstallation install_;
};

struct FailedPrinter {
    const char* name;
    const char* destination;
    const char* told;
};

// A printing operation: its program, the keys up to the end of its print
// job, what the failure is shown with, and the keys and the screen after
// the failure was told.
struct PrintingReport {
    const char* name;
    const char* program;
    const char* keys;
    const char* shown_with;
    const char* after_keys;
    const char* back_in;
    int exit_code;
};

class FailedPrinterRun : public PrinterFailureRun,
                         public ::testing::WithParamInterface<std::tuple<FailedPrinter, PrintingReport>> {};

TEST_P(FailedPrinterRun, ShowsThePrinterErrorAndWhy) {
    const auto& [printer, report] = GetParam();
    const test::RunResult r =
        run(std::string(report.keys) + "<Enter>" + report.after_keys, {"1", "0", "QK"}, printer.destination,
            report.program);
    EXPECT_EQ(r.exit_code, report.exit_code) << r.stderr_text;
    const test::Snapshot* told = r.trace.first_with(printer.told);
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->contains(report.shown_with));
    EXPECT_TRUE(told->contains("PRESS ANY KEY TO CONTINUE"));
    EXPECT_EQ(r.trace.count_events("BEEP 500 200"), 1);
    // Then back where the operation was chosen.
    EXPECT_TRUE(r.trace.last().contains(report.back_in));
}

INSTANTIATE_TEST_SUITE_P(
    Printers, FailedPrinterRun,
    ::testing::Combine(
        ::testing::Values(FailedPrinter{"full_disk", "/dev/full", "CAN'T WRITE /dev/full - No space left on device"},
                          FailedPrinter{"false", "|false", "false ENDED WITH EXIT STATUS 1"},
                          FailedPrinter{"exit_3", "|exit 3", "exit 3 ENDED WITH EXIT STATUS 3"}),
        // The printer, standard options and the top-of-form pause come
        // after each report's choice.
        ::testing::Values(
            PrintingReport{"terms_list", "qkmkt", "INP<Enter><Enter>", "PRINTER ERROR", "", "N Terms", 3},
            // History with prices, all types, by S/O number: a printer
            // that failed the listing is not given the total page too.
            PrintingReport{"history", "qkmkt", "IEASP<Enter><Enter>H900<Enter><Enter>", "PRINTER ERROR", "M",
                           "ORDER ENTRY", 3},
            PrintingReport{"orders_by_number", "qkmkt", "IA<Enter>1P<Enter><Enter>A100<Enter><Enter>",
                           "PRINTER ERROR", "M", "ORDER ENTRY", 3},
            PrintingReport{"overdue_by_so", "qkmkt", "IB<Enter>6P<Enter><Enter>", "PRINTER ERROR", "M",
                           "ORDER ENTRY", 3},
            PrintingReport{"overdue_by_item", "qkmkt", "IA<Enter>7P<Enter><Enter>", "PRINTER ERROR", "M",
                           "ORDER ENTRY", 3},
            PrintingReport{"sales_orders", "qkmkt", "O7<Enter><Enter>C", "PRINTER FAILED - ", "", "ORDER ENTRY", 3},
            PrintingReport{"manual", "qkmanual", "P<Enter>", "PRINTER ERROR", "", " MARKETING README ", 3})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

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
