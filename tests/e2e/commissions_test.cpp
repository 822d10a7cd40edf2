// The commissions through the module's menu: rates, the current figures,
// the history with its limitations form, and the close, with the bytes of
// the files and the printed reports checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/commissions/commission_fixture.h"
#include "tests/e2e/sales_run.h"
#include "tests/frame/item_test_rig.h"
#include "tests/huepick/golden_screen.h"

namespace qk {
namespace {

std::filesystem::path golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

// From a column opened after an operation: the last column, which leaves
// the module for the suite.
constexpr const char* leave = "<Right>M";

std::string backspaces(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Bksp>";
    return keys;
}

class CommissionsRun : public e2e::SalesRun {
protected:
    void SetUp() override {
        install();
        test::write_salespersons(data_dir());
        test::write_history(data_dir());
    }
};

TEST_F(CommissionsRun, RatesRecomputeTheCommissionAndTheCloseMovesThePeriodToTheHistory) {
    // SMITH's rates stand at 7.5 % and 2.25 % (commission 17.25) before
    // 5 % and 3 % are entered.
    SalespersonRecord smith = test::smith();
    smith.set_booking_rate(7.5f);
    smith.set_shipping_rate(2.25f);
    smith.set_commission(17.25f);
    suite::write_record_at(data_file("QKSP.DAT"), 1, smith);
    const std::string history_before = file("QKCH.DAT");

    const std::string rates =
        "C4"
        "3<Enter>" +
        backspaces(6) + "5<Enter>" + backspaces(6) + "3<Enter><Enter>";
    const std::string current = std::string("1") + "P<Enter><Enter>";
    const std::string close = "5YN";
    const test::RunResult r = run(rates + current + close + leave);
    EXPECT_EQ(r.exit_code, 0);
    // Only the notice of the first print job's top-of-form pause.
    EXPECT_EQ(r.trace.count_events("BEEP"), 1);
    EXPECT_EQ(r.trace.count_events("BEEP 500 50"), 1);

    // Bookings of 200.00 at 5 % and shipments of 100.00 at 3 %: 13.00.
    const std::string print = printed();
    EXPECT_NE(print.find("\n\r SMITH             ANN             3    200.00    100.00   5.0   3.0     13.00"),
              std::string::npos);
    test::expect_golden(golden_dir(), "current_commissions.prn", print);

    // One record per salesperson, in last-name order: ADAMS (record 4),
    // JONES (2), SMITH (1), closed today.
    const std::string history = file("QKCH.DAT");
    ASSERT_EQ(history.size(), history_before.size() + 3 * CommissionHistoryRecord::size);
    const std::int32_t first = static_cast<std::int32_t>(history_before.size() / CommissionHistoryRecord::size);
    const std::vector<std::int16_t> recs{4, 2, 1};
    const std::vector<SalespersonRecord> before{test::adams(), test::jones(), smith};
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const auto h = test::record_in<CommissionHistoryRecord>(history, first + static_cast<std::int32_t>(i));
        EXPECT_EQ(h.salesperson_rec(), recs[i]);
        EXPECT_EQ(h.bookings(), before[i].bookings());
        EXPECT_EQ(h.shipments(), before[i].shipments());
        EXPECT_EQ(h.last_activity_day(), before[i].last_activity_day());
        EXPECT_EQ(h.closed_day(), test::fixture_day("05/14/96"));
    }
    EXPECT_EQ(test::record_in<CommissionHistoryRecord>(history, first + 2).commission(), 13.0f);
    EXPECT_EQ(test::record_in<CommissionHistoryRecord>(history, first + 2).booking_rate(), 5.0f);

    // The period starts again from zero; the rates and the last activity stay.
    const std::string salespersons = file("QKSP.DAT");
    for (const std::int16_t rec : recs) {
        const auto s = test::record_in<SalespersonRecord>(salespersons, rec);
        EXPECT_EQ(s.bookings(), 0);
        EXPECT_EQ(s.shipments(), 0);
        EXPECT_EQ(s.commission(), 0);
        EXPECT_EQ(s.self_rec(), rec);
    }
    EXPECT_EQ(test::record_in<SalespersonRecord>(salespersons, 1).shipping_rate(), 3.0f);
    EXPECT_EQ(test::record_in<SalespersonRecord>(salespersons, 2).last_activity_day(), test::fixture_day("05/13/96"));

    // Saved when the module was left.
    EXPECT_EQ(config().last_commission_close(), "05/14/96");
}

TEST_F(CommissionsRun, AfterTheCloseTheCurrentReportShowsZerosAndTheNewCloseDate) {
    const test::RunResult r = run(std::string("C5YN") + "1<Enter><Enter>" + leave);
    const test::Snapshot* report = r.trace.first_with("Number of Items  3");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->row(12),
              e2e::padded(" SMITH             ANN             3      0.00      0.00   5.0   3.0      0.00"));
    EXPECT_EQ(report->row(13), e2e::padded("                   05/10/96  05/14/96"));
}

TEST_F(CommissionsRun, WithAccountingInstalledTheCloseRefusesAndChangesNothing) {
    suite::write_config(install_.main_path(), [&] {
        ConfigRecord c = config();
        c.set_accounting_installed('Y');
        c.set_last_commission_close("03/29/96");
        return c;
    }());
    const std::string salespersons = file("QKSP.DAT");
    const std::string history = file("QKCH.DAT");
    const test::RunResult r = run(std::string("C5<Enter>") + leave);
    EXPECT_EQ(r.exit_code, 0);
    const test::Snapshot* refused = r.trace.first_with(" CLOSING IS NOW CONTROLLED BY ACCOUNTING CLOSINGS ");
    ASSERT_NE(refused, nullptr);
    test::expect_golden_screen(golden_dir(), "close_refused_screen.txt", *refused);
    EXPECT_EQ(file("QKSP.DAT"), salespersons);
    EXPECT_EQ(file("QKCH.DAT"), history);
    EXPECT_EQ(config().last_commission_close(), "03/29/96");
}

TEST_F(CommissionsRun, AllHistoryPrintedWhole) {
    const test::RunResult r = run(std::string("C2P<Enter><Enter>") + leave);
    EXPECT_EQ(r.exit_code, 0);
    test::expect_golden(golden_dir(), "all_commission_history.prn", printed());
}

// The selected history, one limitations form after the other in one run.
TEST_F(CommissionsRun, SelectedHistoryByEachLimit) {
    const std::string to_book_below = "<Enter><Enter>";
    const std::string to_book_above = "<Enter><Enter><Enter><Enter>";
    const std::string to_salesperson = "<Enter><Enter><Enter><Enter><Enter><Enter>";
    const std::string script = std::string("C3<Enter>") +         //
                               to_book_above + "10<F1><Enter>" +  // Book > 10
                               to_book_below + "10<F1><Enter>" +  // Book < 10
                               "04/30/96<F1><Enter>" +            // a from date alone
                               to_salesperson + "7<F1><Enter>" +  // salesperson 7
                               "4/31/9<F1>" + "<Esc>" + leave;    // a bad date
    const test::RunResult r = run(script);
    EXPECT_EQ(r.exit_code, 0);

    std::vector<const test::Snapshot*> reports;
    for (const test::Snapshot& s : r.trace.snapshots)
        if (s.contains("Number of Items")) reports.push_back(&s);
    ASSERT_EQ(reports.size(), 4u);
    // Bookings of exactly 10,000.00 pass "Book > 10" and "Book < 10".
    const std::string smith_10000 = " SMITH             ANN             3  10000.00   5000.00";
    EXPECT_TRUE(reports[0]->contains(smith_10000));
    EXPECT_TRUE(reports[0]->contains("Number of Items  2"));
    EXPECT_TRUE(reports[0]->contains("                                   0  10001.00"));
    EXPECT_TRUE(reports[1]->contains(smith_10000));
    EXPECT_TRUE(reports[1]->contains("Number of Items  3"));
    EXPECT_FALSE(reports[1]->contains("10001.00"));
    // 04/30/96 alone: the periods closed on or after it.
    EXPECT_TRUE(reports[2]->contains("Number of Items  3"));
    EXPECT_FALSE(reports[2]->contains(smith_10000));
    EXPECT_EQ(reports[2]->row(5), e2e::padded("       04/30/96"));
    EXPECT_TRUE(reports[3]->contains("Number of Items  1"));
    EXPECT_TRUE(reports[3]->contains(" JONES             BOB             7   9999.00"));

    const test::Snapshot* marked = r.trace.first_with("DATA INPUT ERROR");
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->attribute(2, 4), 0x70);
    EXPECT_EQ(marked->text(1, 4, 30), " From Closed Date  <4/31/9  > ");
}

}  // namespace
}  // namespace qk
