// The bookings reports and the sales order costs through the module's
// INQUIRY column, on an installation whose open orders and history were
// written from their record types.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/sales_run.h"
#include "tests/huepick/golden_screen.h"

namespace qk {
namespace {

std::filesystem::path golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

constexpr const char* leave = "<Right><Right><Right><Right><Right>M";

// Keys that move from field 1 of a limitations form to field n.
std::string to_field(int n) {
    std::string keys;
    for (int i = 1; i < n; ++i) keys += "<Enter>";
    return keys;
}

class BookingsRun : public e2e::SalesRun {
protected:
    void SetUp() override {
        install();
        test::write_fixture_masters(data_dir());
        test::write_open_orders(data_dir(),
                                {{"S1040", 1, 1, 1, "05/01/96", "06/03/96", "", 1200, 24, 1, 10, 9, 9, 9},
                                 {},
                                 {"S1020", 2, 2, 2, "04/15/96", "05/20/96", "05/10/96", 500, 0, 0, 20, 1.004, 1.004, 0},
                                 {"S1060", 1, 2, 1, "05/13/96", "07/01/96", "", 300, 0, 0, 10}});
        test::write_closed_orders(data_dir(), {{"S1010", 1, 1, 1, "03/04/96", "04/01/96", "03/29/96", 800, 40, 2},
                                               {"S1050", 3, 2, 2, "05/06/96", "05/24/96", "05/22/96", 250},
                                               {"S1030", 1, 1, 2, "04/22/96", "05/15/96", "05/14/96", 150}});
    }

    // The orders listed on the screens of a run, in the order shown.
    static std::vector<std::string> listed(const test::Snapshot& s) {
        std::vector<std::string> numbers;
        for (int y = 1; y <= 25; ++y)
            if (s.text(1, y, 2) == " S" && s.text(7, y, 1) == " ") numbers.push_back(s.text(2, y, 5));
        return numbers;
    }
};

TEST_F(BookingsRun, AllBookingsPrintedWhole) {
    const test::RunResult r = run(std::string("IFP<Enter><Enter>") + leave);
    EXPECT_EQ(r.exit_code, 0);
    test::expect_golden(golden_dir(), "all_bookings.prn", printed());
}

TEST_F(BookingsRun, AllBookingsOnTheScreenOpenAndClosedMerged) {
    const test::RunResult r = run(std::string("IF<Enter><Enter><Enter>") + leave);
    const test::Snapshot* first = r.trace.first_with("S1010");
    ASSERT_NE(first, nullptr);
    test::expect_golden_screen(golden_dir(), "all_bookings_screen.txt", *first);
    // The closed order with status 70 and its history values, the open one
    // with status 10 and no ship date.
    EXPECT_EQ(first->row(6),
              e2e::padded(" S1010       TWELVE INC                 SMITH              100       760.00"));
    EXPECT_EQ(first->row(7), e2e::padded("             03/04/96  04/01/96  03/29/96   2   70"));
    EXPECT_EQ(first->row(16), e2e::padded("             05/01/96  06/03/96             1   10"));
    const test::Snapshot* second = r.trace.first_with("S1060");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->contains("Total    3136.00"));
    EXPECT_TRUE(second->contains("Number of Items  6"));
}

TEST_F(BookingsRun, SelectedAgainstExceptions) {
    // From a booked date alone, then customer 12 with salesperson 3, in the
    // selected report and then in the exceptions.
    const std::string both = to_field(5) + "12<Enter>3<F1><Enter>";
    const std::string selected = "05/01/96<F1><Enter>" + both + "<Esc>";
    // Six exceptions take two screen pages: a pause between them.
    const std::string exceptions = "05/01/96<F1><Enter><Enter>" + both + "<Esc>";
    const test::RunResult r = run(std::string("IG<Enter>") + selected + "H<Enter>" + exceptions + leave);
    EXPECT_EQ(r.exit_code, 0);
    std::vector<std::vector<std::string>> reports;
    std::vector<std::string> titles;
    for (const test::Snapshot& s : r.trace.snapshots) {
        if (!s.contains("Number of Items")) continue;
        std::vector<std::string> numbers = listed(s);
        if (s.contains("Number of Items  6")) {
            // Six entries take two screen pages; the first was shown before.
            const test::Snapshot* page = &s;
            while (page != r.trace.snapshots.data() && !page->contains("S1010")) --page;
            std::vector<std::string> all = listed(*page);
            all.insert(all.end(), numbers.begin(), numbers.end());
            numbers = all;
        }
        reports.push_back(numbers);
        titles.push_back(s.text(20, 1, 40));
    }
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_NE(titles[0].find("SELECTED BOOKINGS"), std::string::npos);
    EXPECT_NE(titles[2].find("BOOKING EXEPTIONS"), std::string::npos);
    EXPECT_EQ(reports[0], (std::vector<std::string>{"S1040", "S1050", "S1060"}));
    EXPECT_EQ(reports[1], (std::vector<std::string>{"S1010", "S1030", "S1040"}));
    EXPECT_EQ(reports[2], (std::vector<std::string>{"S1010", "S1020", "S1030", "S1040", "S1050", "S1060"}));
    EXPECT_EQ(reports[3], (std::vector<std::string>{"S1020", "S1050"}));
}

TEST_F(BookingsRun, TheLimitationsFormMovesAHolidayMarksBadEntriesAndF1OnAnEmptyFormLeaves) {
    // A holiday (05/27/96) as the to-date; a bad from-date and customer 99
    // rejected, then emptied; the report (two pages); F1 on the empty form.
    const std::string keys = std::string("IG<Enter>") + "13/01/96<Enter>05/27/96" + to_field(4) + "99<F1>" + "<F2>" +
                             to_field(5) + "<F2><F1>" + "<Enter><Enter>" + "<F1>" + leave;
    const test::RunResult r = run(keys);
    EXPECT_EQ(r.exit_code, 0);
    const test::Snapshot* marked = r.trace.first_with("DATA INPUT ERROR");
    ASSERT_NE(marked, nullptr);
    test::expect_golden_screen(golden_dir(), "booking_limits_marked_screen.txt", *marked);
    EXPECT_EQ(marked->text(1, 6, 29), " To   Booked Date  <05/24/96>");
    const test::Snapshot* report = r.trace.first_with("Number of Items");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->row(5), e2e::padded("                  05/24/96"));
    EXPECT_TRUE(report->contains("Number of Items  6"));
    // F1 on the empty form: back to the menu without a report.
    EXPECT_EQ(r.trace.count_events("BEEP"), 1);
    EXPECT_TRUE(r.trace.last().contains("INQUIRY"));
}

TEST_F(BookingsRun, CostsByNumberRefuseAnOpenOrderAndTheFilePrintsWhole) {
    const std::string by_number = "C<Enter>NS1040<Enter>S1020<Enter><Enter><Enter>";
    const std::string whole_file = "CP<Enter><Enter>F";
    const test::RunResult r = run("I" + by_number + whole_file + leave);
    EXPECT_EQ(r.exit_code, 0);
    const test::Snapshot* refused = r.trace.first_with("This S/O has not been shipped");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->row(5), e2e::padded(" This S/O has not been shipped, no costs have beentransfered."));
    test::expect_golden(golden_dir(), "sales_order_costs.prn", printed());
}

}  // namespace
}  // namespace qk
