// "D S/O History wo/Price" and "E S/O History  w/Price" from the INQUIRY
// menu of the real module, over a history of five closed orders: the
// screens and the printed stream of each selection, whole, against golden
// files, and the total page.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/history_fixture.h"
#include "tests/huepick/golden_screen.h"

namespace qk::e2e {
namespace {

std::filesystem::path golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

// The calendar is 1996 with every weekday a working day from shop day 1
// (Monday, January 1st): day 12 is 01/16/96, 30 is 02/09/96, 45 is
// 03/01/96 and 60 is 03/22/96.
class HistoryReportRun : public HistoryRun {
protected:
    void SetUp() override {
        HistoryRun::SetUp();
        std::vector<SalesOrderHistoryRecord> records{SalesOrderHistoryRecord::reserved()};
        records.push_back(closed("B200", 'Y', 30, 1, 99.00));
        records.push_back(closed("A100", 'Y', 12, 1, 150.00));
        records.push_back(closed("C300", 'N', 30, 2, 500.00));
        records.push_back(closed("E500", 'Y', 60, 2, 42.50));
        records.push_back(closed("D400", 'X', 45, 1, 1234.56));
        put("QKSOHIN.DAT", file_of(records));
    }

    static SalesOrderHistoryRecord closed(const char* so_no, char inventory, std::int16_t shipped,
                                          std::int16_t customer, double price) {
        SalesOrderHistoryRecord r;
        r.set_so_no(so_no);
        r.set_account_rec(customer);
        r.set_customer_rec(customer);
        r.set_salesperson_rec(1);
        r.set_ship_via("UPS GROUND");
        r.set_fob("DETROIT");
        r.set_terms_text(customer == 1 ? " 2.0% 10 NET 30" : " 0.0%  0 NET  0");
        r.set_customer_po_no(std::string("PO-") + so_no);
        r.set_entered_by("JANE");
        r.set_our_order_no(std::string("OUR-") + so_no);
        r.set_remarks("RUSH");
        r.set_booked_day(static_cast<std::int16_t>(shipped - 10));
        r.set_due_day(static_cast<std::int16_t>(shipped - 2));
        r.set_shipped_day(shipped);
        r.set_discount_pct(customer == 1 ? 10.0f : 0.0f);
        r.set_tax_rate(customer == 1 ? 6.25f : 0.0f);
        r.set_price(price);
        r.set_discount(customer == 1 ? price / 10 : 0);
        r.set_sales_tax(customer == 1 ? 5.25 : 0);
        r.set_shipping(7.50);
        r.set_total(price + 12.75);
        r.set_material_cost(price / 4);
        r.set_labor_cost(price / 8);
        r.set_overhead_cost(3.125);
        r.set_inventory_so(inventory);
        r.set_revision(static_cast<std::uint8_t>(so_no[0] - 'A'));
        return r;
    }
};

// Keys after INQUIRY and the entry: the S/O TYPE, DISPLAY BY and output
// choices, the selection's own answers and the pauses, and Main Menu.
struct ReportCase {
    const char* name;
    bool with_prices;
    bool to_printer;
    const char* keys;
    const char* page_shows;  // finds the snapshot of the first listing page
};

constexpr const char* print = "P<Enter><Enter>";

const ReportCase report_cases[] = {
    // Numbers one by one; the last typed is not in the history, and still
    // the selection ends with its form feed (and total page).
    {"ByNumberScreen", false, false, "AS<Enter>A100<Enter>ZZZ<Enter><Enter>M", "by S/O#"},
    {"ByNumberPrinted", false, true, "ASP<Enter><Enter>A100<Enter>C300<Enter>ZZZ<Enter><Enter>M", ""},
    {"ByNumberScreenWithPrices", true, false, "AS<Enter>A100<Enter>ZZZ<Enter><Enter>xM", "by S/O#"},
    {"ByNumberPrintedWithPrices", true, true, "ASP<Enter><Enter>A100<Enter>C300<Enter>ZZZ<Enter><Enter>M", ""},
    // Both ends of the date range are in it.
    {"ByDateScreen", false, false, "AD<Enter>02/09/96<Enter>03/01/96<Enter>xM", "Number of Items"},
    {"ByDatePrinted", false, true, "ADP<Enter><Enter>02/09/96<Enter>03/01/96<Enter>M", ""},
    {"ByDateScreenWithPrices", true, false, "AD<Enter>02/09/96<Enter>03/01/96<Enter>xxM", "Number of Items"},
    {"ByDatePrintedWithPrices", true, true, "ADP<Enter><Enter>02/09/96<Enter>03/01/96<Enter>M", ""},
    // Five orders: two screen pages.
    {"AllScreen", false, false, "AA<Enter>xxM", "A100"},
    {"AllPrinted", false, true, "AAP<Enter><Enter>M", ""},
    {"AllScreenWithPrices", true, false, "AA<Enter>xxxM", "A100"},
    {"AllPrintedWithPrices", true, true, "AAP<Enter><Enter>M", ""},
};

class HistoryReportCase : public HistoryReportRun, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(HistoryReportCase, ShowsAndPrintsAsTheGoldenFiles) {
    const ReportCase& c = GetParam();
    const test::RunResult r = run(std::string("I") + (c.with_prices ? "E" : "D") + c.keys);
    const std::string name = std::string("history_") + c.name;
    if (c.to_printer) {
        test::expect_golden(golden_dir(), name + ".prn", printed());
    } else {
        const test::Snapshot* page = r.trace.first_with(c.page_shows);
        ASSERT_NE(page, nullptr);
        test::expect_golden_screen(golden_dir(), name + ".txt", *page);
        const test::Snapshot* totals = r.trace.first_with("SALES ORDER HISTORY TOTAL PAGE");
        EXPECT_EQ(totals != nullptr, c.with_prices);
        if (totals) test::expect_golden_screen(golden_dir(), name + "_totals.txt", *totals);
    }
    // Every run ends back at the main menu, waiting for a key; the only
    // beep is the notice of the first print job's top-of-form pause.
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.trace.count_events("BEEP"), c.to_printer ? 1 : 0);
    EXPECT_TRUE(r.trace.last().contains("ORDER ENTRY"));
}

INSTANTIATE_TEST_SUITE_P(Selections, HistoryReportCase, ::testing::ValuesIn(report_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryReportRun, TheOrderTypeNamesTheListingAndPicksItsOrders) {
    const struct {
        const char* key;
        const char* title;
        const char* shown;
    } types[] = {
        {"A", "INV & NONINV SALES ORDER HISTORY", "A100 B200 C300 D400 E500"},
        // D400's flag is neither Y nor N: both kinds list it.
        {"I", "INV SALES ORDER HISTORY", "A100 B200 D400 E500"},
        {"N", "NON INV SALES ORDER HISTORY", "C300 D400"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.key);
        const test::RunResult r = run(std::string("ID") + t.key + "A<Enter>xxM");
        const test::Snapshot* choice = r.trace.first_with(" DISPLAY BY ");
        ASSERT_NE(choice, nullptr);
        EXPECT_NE(choice->row(1).find(t.title), std::string::npos);
        // The orders the listing pages show, in the order first shown.
        std::string listed;
        for (const test::Snapshot& s : r.trace.snapshots) {
            if (s.row(1).find("SALES ORDER HISTORY") == std::string::npos) continue;
            for (const std::string so_no : {"A100", "B200", "C300", "D400", "E500"})
                if (s.contains(" " + so_no + " ") && listed.find(so_no) == std::string::npos)
                    listed += (listed.empty() ? "" : " ") + so_no;
        }
        EXPECT_EQ(listed, t.shown);
    }
}

TEST_F(HistoryReportRun, ASelectionThatFindsNothingGoesBackToTheChoice) {
    // A number not in the history, then dates with no order shipped.
    const test::RunResult r = run("IEAS<Enter>ZZZ<Enter><Enter>D<Enter>04/01/96<Enter>04/30/96<Enter>M");
    EXPECT_EQ(r.trace.first_with("SALES ORDER HISTORY TOTAL PAGE"), nullptr);
    EXPECT_EQ(r.trace.first_with("Number of Items"), nullptr);
    EXPECT_EQ(r.trace.count_events("BEEP"), 0);
    EXPECT_TRUE(r.trace.last().contains("ORDER ENTRY"));
    EXPECT_FALSE(std::filesystem::exists(printer_file()));
}

TEST_F(HistoryReportRun, EscStopsTheListingWithoutItsTotalPage) {
    // Esc at the first screen page's pause; then Esc waiting when the
    // printing starts.
    const test::RunResult screen = run("IEAA<Enter><Esc>xM");
    EXPECT_NE(screen.trace.first_with("Number of Items  5"), nullptr);
    EXPECT_EQ(screen.trace.first_with("SALES ORDER HISTORY TOTAL PAGE"), nullptr);
    EXPECT_EQ(screen.trace.first_with("D400"), nullptr) << "the second page is not shown";

    const test::RunResult printer = run("IEAAP<Enter><Enter><Esc>M");
    const std::string bytes = printed();
    const std::string end = "\r\n Number of Items  5\n" + std::string(35, ' ') + "Page  1 of  1\n" +
                            "\n\r                          P R I N T I N G   A B O R T E D\n\r\f";
    ASSERT_GE(bytes.size(), end.size());
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    EXPECT_EQ(bytes.find("TOTAL PAGE"), std::string::npos);
    EXPECT_EQ(bytes.find("A100"), std::string::npos);
    EXPECT_TRUE(printer.trace.last().contains("ORDER ENTRY"));
}

}  // namespace
}  // namespace qk::e2e
