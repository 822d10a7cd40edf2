// The sales order inquiry and the printing of orders through the module's
// menus, on an installation whose module files were made by the "ZZ"
// launch mode and then filled with orders by the suite's stand-ins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/record_io.h"
#include "tests/huepick/golden_screen.h"
#include "tests/orders/order_data.h"
#include "tests/reports/report_orders.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

// Fills the text to the full 80 columns, so a comparison also proves that the rest of the row is
// blank. Text longer than 80 would be cut.
std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// There is no SetUp: each test calls write_orders or, for an installation without orders, write
// before its first run.
class InquiryRun : public ::testing::Test {
protected:
    InquiryRun() : install_(dir_.path()) {}

    // SO1001: 10 % discount, 100.00 with the discount and 50.00 without,
    // tax 8.40. D400: a non-inventory order.
    void write_orders() {
        SalesOrderHeader h = install_.header("SO1001", test::twelve_inc, 10, test::order_yesterday);
        h.set_discount_pct(10);
        h.set_price(150);
        // 10 % of the 100.00 that takes the discount; the nuts' 50.00 is left out of it.
        h.set_discount(10);
        h.set_sales_tax(8.40);
        // Set by hand and to be kept in step: 150.00 - 10.00 + 8.40 = 148.40.
        h.set_total(148.40);
        h.set_ship_via("UPS GROUND");
        h.set_fob("DAYTON");
        h.set_customer_po_no("PO-778");
        h.set_entered_by("MARY");
        h.set_our_order_no("OUR-1");
        h.set_remarks("RUSH");
        // 10 bolts at 10.00 make 100.00 and 5 nuts at 10.00 make 50.00, the price of 150 in the
        // header. The 'N' keeps the nuts out of the discount.
        install_.orders().order(h,
                                {test::item_line(test::bolt, 10, 10.0f), test::item_line(test::nut, 5, 10.0f, 0, 'N')});
        SalesOrderHeader d = install_.header("D400", test::fifteen_ltd, 10, test::order_yesterday, false);
        d.set_price(95);
        d.set_total(95);
        install_.orders().order(d, {test::text_line("SERVICE", "ON-SITE SERVICE", 1, 95.0f)});
        write();
    }
    // Writes twice on purpose. The first gives the "ZZ" run an installation to work on, and the
    // second puts the orders into the module files after that run has made them. Orders must be
    // added before this is called.
    void write() {
        install_.write();
        const test::RunResult init = run("", {"1", "0", "ZZ"});
        // Not a fatal check: a failed start is reported, but the second write still happens and
        // the test goes on.
        EXPECT_EQ(init.exit_code, 1);
        install_.write();
    }
    // Each call is a new start of the module on the same files. The printer file lies in a
    // directory of its own, outside the installation.
    test::RunResult run(const std::string& script, std::vector<std::string> args = {"1", "0", "QK"}) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-05-14"}, {"QK_PRINTER", printer_file()}};
        return test::run_script("qkmkt", args, script, options);
    }
    std::string printer_file() const { return printer_dir_ / "printer.prn"; }
    // Reads the file from disk again, so it shows what the last run stored. The orders count from
    // 1 in the order they were added: SO1001 is 1 and D400 is 2. A number outside the file throws
    // instead of reading past the end.
    SalesOrderHeader header(int rec) const {
        return suite::read_records<SalesOrderHeader>(install_.suite().data_file("QKSON.DAT"))
            .at(static_cast<std::size_t>(rec));
    }

    // Must come before install_, whose constructor takes its path.
    test::TempDir dir_;
    test::TempDir printer_dir_;
    test::OrderInstallation install_;
};

// INQUIRY, the entry, the order kind, the report, the screen.
std::string inquiry(char entry, const std::string& kind, char report) {
    return std::string("I") + entry + kind + report + "<Enter>";
}

TEST_F(InquiryRun, AnOrderWithPricesItsLinesAndTheTotalsPage) {
    write_orders();
    // Entry B is the inquiry with prices and A the one without; a plain Enter as the kind takes in
    // both inventory and non-inventory orders.
    const test::RunResult r = run(inquiry('B', "<Enter>", '2') + "SO1001<Enter>xx<Enter>xM");
    const test::Snapshot* rows = r.trace.first_with("S/O Number     SO1001");
    // The search gives null when no screen had the text, so it has to stop the test before the
    // pointer is used.
    ASSERT_NE(rows, nullptr);
    test::expect_golden_screen(test::report_golden_dir(), "order_by_number_prices.txt", *rows);
    // 140.00 is the price of 150.00 less the discount of 10.00, a figure that finds the screen
    // with the end of the lines.
    const test::Snapshot* lines = r.trace.first_with("SALE PRICE     140.00");
    ASSERT_NE(lines, nullptr);
    test::expect_golden_screen(test::report_golden_dir(), "order_lines_prices.txt", *lines);
    // The Y in the last column marks the line that takes the discount; the nuts' row below ends
    // blank.
    EXPECT_EQ(lines->row(5), padded("   1 BOLT            HEX BOLT            10       0      10.000     100.00   Y"));
    EXPECT_EQ(lines->row(6), padded("   2 NUT             HEX NUT              5       0      10.000      50.00"));
    EXPECT_EQ(lines->row(7), padded(std::string(53, ' ') + "PRICE          150.00"));
    EXPECT_EQ(lines->row(8), padded(std::string(53, ' ') + "DISCOUNT        10.00"));
    const test::Snapshot* totals = r.trace.first_with("SALES ORDER TOTAL PAGE");
    ASSERT_NE(totals, nullptr);
    // The totals page sets its amounts one column further left than the lines page does, 52 blanks
    // against 53.
    EXPECT_EQ(totals->row(4), padded(std::string(52, ' ') + "TOTAL PRICE          150.00"));
    EXPECT_EQ(totals->row(9), padded(std::string(52, ' ') + "TOTAL                148.40"));
}

TEST_F(InquiryRun, AnOrderWithoutPricesShowsNoAmountsAndNoTotalsPage) {
    write_orders();
    const test::RunResult r = run(inquiry('A', "<Enter>", '1') + "SO1001<Enter>x<Enter>M");
    const test::Snapshot* rows = r.trace.first_with("S/O Number     SO1001");
    ASSERT_NE(rows, nullptr);
    // The labels of the amounts stay on the screen without prices, so the test looks for zeros and
    // not for missing rows.
    EXPECT_NE(rows->row(1).find("INV & NONINV S/O's - NO PRICES"), std::string::npos);
    const char* labels[] = {" Price        ", " Discount (-) ", " Sale Price   ",
                            " Tax          ", " Ship/Hand    ", " Total        "};
    // Each label is 14 characters and the amount 12, together the 26 columns read from column 53.
    // The six rows start at row 3.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows->text(53, 3 + i, 26), std::string(labels[i]) + "        0.00") << i;
    EXPECT_EQ(r.trace.first_with("SALES ORDER TOTAL PAGE"), nullptr);
    EXPECT_NE(r.trace.last_with("S/O INQUIRY"), nullptr);
}

TEST_F(InquiryRun, AnOrderTheKindLeavesOutIsAskedForAgainSilently) {
    write_orders();
    // Inventory orders only: D400 is not shown, SO1001 is.
    const test::RunResult r = run(inquiry('A', "I", '1') + "D400<Enter>SO1001<Enter>x<Enter>M");
    // D400 is looked for twice, by the text of its line and by its number in the heading, so
    // neither part of it may have been shown.
    EXPECT_EQ(r.trace.first_with("ON-SITE"), nullptr);
    EXPECT_EQ(r.trace.first_with(" S/O Number     D400"), nullptr);
    EXPECT_EQ(r.trace.count_events("BEEP"), 0);
    const test::Snapshot* again = r.trace.first_with("S/O number <S         >");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->row(3), padded(" S/O number <S         >"));
    EXPECT_NE(again->row(1).find("INVENTORY S/O's - NO PRICES"), std::string::npos);
    EXPECT_NE(r.trace.first_with("S/O Number     SO1001"), nullptr);
}

TEST_F(InquiryRun, AnEmptySelectionShowsNoRecordsFound) {
    write_orders();
    // Non-inventory orders that are overdue and partially shipped: none.
    const test::RunResult r = run(inquiry('A', "N", '8') + "xM");
    const test::Snapshot* none = r.trace.first_with("NO RECORDS FOUND");
    ASSERT_NE(none, nullptr);
    // The heading of the report is there even when nothing was selected.
    EXPECT_NE(none->row(1).find("BACKORDERS BY S/O NUMBER"), std::string::npos);
}

TEST_F(InquiryRun, ListingsOfNoOrdersShowNoRecordsFound) {
    write();
    const test::RunResult listing = run(inquiry('A', "<Enter>", '3') + "xM");
    const test::Snapshot* none = listing.trace.first_with("NO RECORDS FOUND");
    ASSERT_NE(none, nullptr);
    EXPECT_NE(none->row(1).find("INV & NONINV S/O's - NO PRICES"), std::string::npos);
    const test::RunResult by_item = run(inquiry('B', "<Enter>", '5') + "FxM");
    // The pointer now leads into the second run's screens. Both results are named variables, so
    // the screens they own last as long as the pointer is used.
    none = by_item.trace.first_with("NO RECORDS FOUND");
    ASSERT_NE(none, nullptr);
    EXPECT_NE(none->row(1).find("OPEN S/O's BY ITEM NUMBER"), std::string::npos);
}

TEST_F(InquiryRun, EscAtScreenOrPrinterLeavesTheInquiry) {
    write_orders();
    // Typed out instead of using inquiry(), because that would add the Enter that accepts the
    // choice of screen or printer; here Esc answers it.
    const test::RunResult r = run("IA<Enter>1<Esc>");
    EXPECT_EQ(r.exit_code, 3);  // the script ran out at the main menu
    EXPECT_TRUE(r.trace.last().contains("ORDER ENTRY"));
    EXPECT_FALSE(r.trace.last().contains("S/O INQUIRY"));
}

TEST_F(InquiryRun, AReportOfTheInquiryGoesToThePrinter) {
    write_orders();
    // 6 Overdue S/O's by S/O on the printer, standard options, the
    // top-of-form pause; then back to the main menu.
    run("IB<Enter>6P<Enter><Enter>M");
    const std::string printed = test::read_file(printer_file());
    // ESC @ is the printer's reset command, so the stream must open with it.
    EXPECT_EQ(printed.substr(0, 2), "\x1B@");
    EXPECT_NE(printed.find("OVERDUE S/O'S BY S/O NUMBER"), std::string::npos);
    // Both orders are expected, as the kind was answered with a plain Enter.
    EXPECT_NE(printed.find(" S/O #: SO1001"), std::string::npos);
    EXPECT_NE(printed.find(" S/O #: D400"), std::string::npos);
    // The form feed at the end ejects the last page.
    EXPECT_EQ(printed.back(), '\f');
}

TEST_F(InquiryRun, ChangedAndNewOrdersPrintThroughTheMenuAndAreMarked) {
    write_orders();
    // ORDER ENTRY, 7 Print Sales Order, standard options, the top-of-form
    // pause, Changed/new.
    const test::RunResult r = run("O7<Enter><Enter>C");
    const std::string printed = test::read_file(printer_file());
    EXPECT_NE(printed.find("SALES ORDER#: D400"), std::string::npos);
    EXPECT_NE(printed.find("SALES ORDER#: SO1001"), std::string::npos);
    // D400 was added after SO1001 but must be printed first, so the listing goes by order number
    // and not by record number.
    EXPECT_LT(printed.find("SALES ORDER#: D400"), printed.find("SALES ORDER#: SO1001"));
    // Reads the mark straight from the stored record, at byte 199 counted from 0. Both orders must
    // carry it, which shows that the run wrote them back to the file.
    EXPECT_EQ(header(1).bytes()[199], 'Y');
    EXPECT_EQ(header(2).bytes()[199], 'Y');
    EXPECT_NE(r.trace.first_with("By S/O Number or Changed/new S/O's (N/c)"), nullptr);
}

}  // namespace
}  // namespace qk
