// The current commissions and the commission history reports, and the
// selection of the history by the limitations form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commissions/commission_history_table.h"
#include "commissions/commission_limits.h"
#include "commissions/commission_reports.h"
#include "commissions/commission_selection.h"
#include "tests/commissions/commission_fixture.h"
#include "tests/huepick/golden_screen.h"
#include "tests/reports/report_rig.h"

namespace qk {
namespace {

using test::ReportRig;

// Derived from the path of this source file as the compiler saw it, so the expected outputs are
// read from the source tree and must still be there when the tests run.
std::filesystem::path golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

// The closing date goes into the configuration in memory, not into a data file, so it has to be
// set on the same rig that runs the report. It equals the closed day of the first history period.
void write_files(ReportRig& rig) {
    test::write_salespersons(rig.dir());
    test::write_history(rig.dir());
    rig.m().config.set_last_commission_close("03/29/96");
}

TEST(CurrentCommissions, PrintedInLastNameOrderWithTotalsAndTheLastClose) {
    ReportRig rig(test::to_printer_keys);
    write_files(rig);
    current_commissions_report(rig.m(), false);
    test::expect_golden(golden_dir(), "current_commissions.prn", rig.printed());
}

TEST(CurrentCommissions, OnTheScreenFiveToAPage) {
    // The first key accepts Screen as the output; compare the printer scripts, which use
    // to_printer_keys.
    ReportRig rig("<Enter><Enter>");
    write_files(rig);
    current_commissions_report(rig.m(), false);
    const test::Trace trace = rig.trace();
    test::expect_golden_screen(golden_dir(), "current_commissions_screen.txt", trace.last());
}

TEST(CurrentCommissions, StraightToThePrinterAsksNoQuestionOfOutput) {
    // The printer options question and the top-of-form pause only.
    ReportRig rig("<Enter><Enter>");
    write_files(rig);
    current_commissions_report(rig.m(), true);
    // The search covers the whole trace, so the question must not have appeared at any moment, not
    // just at the end.
    EXPECT_EQ(rig.trace().first_with("Screen or Printer"), nullptr);
    EXPECT_NE(rig.printed().find("CURRENT COMMISSIONS"), std::string::npos);
}

TEST(CurrentCommissions, NoSalespersonsShowNoRecordsFoundUnderTheTitle) {
    ReportRig rig("<Enter><Enter>");
    // The file still has its reserved record 0; it is the live records that are missing.
    test::write_module_file(rig.path("QKSP.DAT"), SalespersonRecord::reserved(), {});
    current_commissions_report(rig.m(), false);
    const test::Trace trace = rig.trace();
    EXPECT_TRUE(trace.last().contains("NO RECORDS FOUND"));
    EXPECT_NE(trace.last().row(1).find("CURRENT COMMISSIONS"), std::string::npos);
}

TEST(CommissionHistory, AllPrintedWithAZeroSalespersonForARecordOutsideTheFile) {
    ReportRig rig(test::to_printer_keys);
    write_files(rig);
    commission_history_report(rig.m(), false);
    const std::string printed = rig.printed();
    test::expect_golden(golden_dir(), "all_commission_history.prn", printed);
    // The third period's salesperson record 9 is not in QKSP.DAT: no name
    // and number 0, not JONES of the record before.
    EXPECT_NE(printed.find("\n\r                                   0  10001.00      0.00"), std::string::npos);
}

// The flag true means a selected history here, while for the current commissions it means straight
// to the printer. After the output question, four Enter keys pass fields 1 to 4 and the 9 lands in
// field 5. That limit of 9,000.00 keeps the bookings of 10,000, 9,999 and 10,001 and drops the
// 500.
TEST(CommissionHistory, SelectedOnTheScreenShowsTheSubtitleAndTheLimits) {
    // Screen; "Book >" 9 (k$); the closing pause; Esc on the form shown again.
    ReportRig rig("<Enter><Enter><Enter><Enter><Enter>9<F1><Enter><Esc>");
    write_files(rig);
    commission_history_report(rig.m(), true);
    const test::Trace trace = rig.trace();
    const test::Snapshot* first = trace.first_with("SELECTED COMMISSION HISTORY");
    ASSERT_NE(first, nullptr);
    const test::Snapshot* page = trace.first_with(" FrmCloDt ");
    ASSERT_NE(page, nullptr);
    test::expect_golden_screen(golden_dir(), "selected_history_screen.txt", *page);
    // A finished selection leads back to the form, which is why the script needs the final Esc to
    // leave.
    EXPECT_TRUE(trace.last().contains("COMMISSION HISTORY LIMITATIONS"));
}

// The largest bookings on file are 10,001.00, far below 99,000.00.
TEST(CommissionHistory, NothingSelectedShowsNoRecordsFoundAndTheFormAgain) {
    // "Book >" 99 (k$) keeps nothing; the message's key; F1 on the empty
    // form shown again.
    ReportRig rig("<Enter><Enter><Enter><Enter><Enter>99<F1><Enter><F1>");
    write_files(rig);
    commission_history_report(rig.m(), true);
    const test::Trace trace = rig.trace();
    const test::Snapshot* none = trace.first_with("NO RECORDS FOUND");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->contains("Number of Items"));
    EXPECT_TRUE(trace.last().contains("COMMISSION HISTORY LIMITATIONS"));
    // The limit typed before is gone from the field, so the F1 that follows meets an empty form
    // and ends the report.
    EXPECT_EQ(trace.last().text(1, 12, 16), " Book > (k$)  < ");
}

// February has no 31st, and QKSP.DAT holds only the numbers 3, 7 and 9. Six Enter keys lead from
// the date in field 1 to the salesperson in field 7.
TEST(CommissionHistory, ABadDateAndAnUnknownSalespersonAreMarked) {
    ReportRig rig("<Enter>02/31/9<Enter><Enter><Enter><Enter><Enter><Enter>8<F1><Esc>");
    write_files(rig);
    commission_history_report(rig.m(), true);
    const test::Trace trace = rig.trace();
    const test::Snapshot* marked = trace.first_with("DATA INPUT ERROR");
    ASSERT_NE(marked, nullptr);
    // Field f stands on row 2 + 2 * f, so rows 4 and 16 are the two bad fields. Row 6, the to date
    // left empty, keeps the normal colours and shows that the marking is per field.
    EXPECT_EQ(marked->attribute(2, 4), 0x70);
    EXPECT_EQ(marked->attribute(2, 6), 0x1E);
    EXPECT_EQ(marked->attribute(2, 16), 0x70);
}

TEST(CommissionHistory, AnEmptyHistoryShowsNoRecordsFound) {
    ReportRig rig("<Enter><Enter>");
    test::write_salespersons(rig.dir());
    test::write_module_file(rig.path("QKCH.DAT"), CommissionHistoryRecord::reserved(), {});
    commission_history_report(rig.m(), false);
    EXPECT_TRUE(rig.trace().last().contains("NO RECORDS FOUND"));
}

// The fields run from date, to date, bookings below, shipments below, bookings above, shipments
// above, salesperson. Amounts are in thousands, and the salesperson is the number as typed, not
// the record number.
struct LimitCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> fields;  // fields 1 to 7 as typed
    std::vector<int> kept;            // record numbers of QKCH.DAT
};

// Limits include their own value and are combined with "and". In the last case period 1 passes all
// seven, with bookings of 10,000 between 9 and 10 and shipments of 5,000 between 5 and 10. Periods
// 2 and 3 belong to other salespersons, and period 4 fails on bookings of 500.
const LimitCase limit_cases[] = {
    // Bookings of exactly 10,000.00 are kept by "Book > 10" and by
    // "Book < 10" alike.
    {"BookAbove", {"", "", "", "", "10", "", ""}, {1, 3}},
    {"BookBelow", {"", "", "10", "", "", "", ""}, {1, 2, 4}},
    {"ShipAbove", {"", "", "", "", "", "10", ""}, {2, 4}},
    {"ShipBelow", {"", "", "", "5", "", "", ""}, {1, 3}},
    // A from date alone keeps everything closed on or after it.
    {"FromDateAlone", {"04/30/96", "", "", "", "", "", ""}, {2, 3, 4}},
    {"ToDateAlone", {"", "04/30/96", "", "", "", "", ""}, {1, 2, 3}},
    {"Salesperson", {"", "", "", "", "", "", "3"}, {1, 4}},
    {"Everything", {"03/29/96", "05/14/96", "10", "10", "9", "5", "3"}, {1}},
};

class CommissionLimitsKeep : public ::testing::TestWithParam<LimitCase> {};

// Goes round the keyboard: the form is filled directly, the check turns its texts into limits, and
// loading applies them to the file.
TEST_P(CommissionLimitsKeep, TheRecordsEveryLimitGivenAllows) {
    const LimitCase& c = GetParam();
    ReportRig rig("");
    write_files(rig);
    entry::SelectionForm form = commission_limits_form();
    for (int f = 1; f <= 7; ++f) entry::set_value(form, f, c.fields[static_cast<std::size_t>(f - 1)]);
    CommissionLimits limits;
    ASSERT_EQ(check_commission_selection(rig.m(), form, limits), 0);
    OpenFiles files(rig.m(), OpenFiles::reads_only);
    MasterLookup<SalespersonRecord> salespersons(files);
    const CommissionHistory history = load_commission_history(files, &limits, salespersons);
    const std::vector<CommissionHistoryRecord> all = test::history_periods();
    std::vector<int> kept;
    // The loaded history carries no record numbers, so each record is matched by content with the
    // fixture's periods. This works only while the periods all differ; the + 1 allows for reserved
    // record 0.
    for (const CommissionHistoryRecord& r : history.records)
        for (std::size_t n = 0; n < all.size(); ++n)
            if (all[n] == r) kept.push_back(static_cast<int>(n) + 1);
    EXPECT_EQ(kept, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommissionLimitsKeep, ::testing::ValuesIn(limit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommissionLimits, TheCheckAnswersEmptyAcceptedOrRejected) {
    ReportRig rig("");
    write_files(rig);
    CommissionLimits limits;
    entry::SelectionForm form = commission_limits_form();
    EXPECT_EQ(check_commission_selection(rig.m(), form, limits), 1);
    // The check also rewrites the field: 27 May 1996 was Memorial Day, a Monday, and both the form
    // and the limit end up with the Friday before.
    entry::set_value(form, from_closed_field, "5/27/96");
    EXPECT_EQ(check_commission_selection(rig.m(), form, limits), 0);
    EXPECT_EQ(entry::value_of(form, from_closed_field), "05/24/96");
    EXPECT_EQ(limits.from_closed, test::fixture_day("05/24/96"));
    entry::set_value(form, commission_salesperson_field, "8");
    EXPECT_EQ(check_commission_selection(rig.m(), form, limits), 2);
    EXPECT_EQ(form[commission_salesperson_field].error_mark, 1);
    // The date accepted earlier is still in the form and stays unmarked beside the rejected
    // number.
    EXPECT_EQ(form[from_closed_field].error_mark, 0);
}

// The k$ limits are read as numbers: one written with an exponent is
// marked. (A field holds 25 characters, so digits alone never go beyond
// the floats the limits are compared with.)
TEST(CommissionLimits, AnAmountWithAnExponentOrNoFloatHoldsIsMarked) {
    struct Case {
        const char* text;
        bool accepted;
        double limit;
    };
    const Case cases[] = {
        {"9E99", false, 0},
        {"1E38", false, 0},
        {"-1e5", false, 0},
        {"1e1", false, 0},
        {"9999999999999999999999999", true, 9999999999999999999999999.0},  // the most a field holds
        {"99999", true, 99999},
        {"inf", true, 0},  // no digits, no number
        {"nan", true, 0},
    };
    ReportRig rig("");
    write_files(rig);
    // Form and limits are made anew for each text, so no mark or limit carries over from the case
    // before.
    for (const int field : {bookings_below_field, shipments_below_field, bookings_above_field, shipments_above_field}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(field) + " " + c.text);
            entry::SelectionForm form = commission_limits_form();
            entry::set_value(form, field, c.text);
            CommissionLimits limits;
            EXPECT_EQ(check_commission_selection(rig.m(), form, limits), c.accepted ? 0 : 2);
            for (int f = 1; f <= entry::selection_field_count; ++f)
                EXPECT_EQ(form[static_cast<std::size_t>(f)].error_mark, !c.accepted && f == field ? 1 : 0) << f;
            if (!c.accepted) continue;
            const std::optional<double> got = field == bookings_below_field    ? limits.bookings_below
                                              : field == shipments_below_field ? limits.shipments_below
                                              : field == bookings_above_field  ? limits.bookings_above
                                                                               : limits.shipments_above;
            // A text without digits still counts as a limit given, with the value 0, rather than
            // as no limit.
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.limit);
        }
    }
}

}  // namespace
}  // namespace qk
