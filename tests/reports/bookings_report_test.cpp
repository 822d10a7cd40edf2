// The bookings reports run as the menu runs them: the limitations form, the
// report on the screen or the printer, and the form again.

#include <gtest/gtest.h>

#include <string>

#include "reports/bookings_report.h"
#include "tests/huepick/golden_screen.h"
#include "tests/reports/report_rig.h"

namespace qk {
namespace {

using test::ReportRig;

void write_orders(const ReportRig& rig) {
    test::write_fixture_masters(rig.dir());
    test::write_open_orders(rig.dir(), {{"S1040", 1, 1, 1, "05/01/96", "06/03/96", "", 1200, 24, 1, 10},
                                        {"S1020", 2, 2, 2, "04/15/96", "05/20/96", "05/10/96", 500, 0, 0, 20}});
    test::write_closed_orders(rig.dir(), {{"S1010", 1, 1, 1, "03/04/96", "04/01/96", "03/29/96", 800, 40, 2},
                                          {"S1030", 1, 1, 2, "04/22/96", "05/15/96", "05/14/96", 150}});
}

// Keys that move from field 1 of the limitations form to field n.
std::string to_field(int n) {
    std::string keys;
    for (int i = 1; i < n; ++i) keys += "<Enter>";
    return keys;
}

// The row of field n of the form.
int field_row(int n) { return 4 + 2 * (n - 1); }

TEST(BookingsReport, SelectedOnTheScreenShowsTheLimitsUnderTheSubtitle) {
    // Screen; customer 12 with salesperson 3; the closing pause; Esc on the
    // form shown again.
    ReportRig rig("<Enter>" + to_field(5) + "12<Enter>3<F1><Enter><Esc>");
    write_orders(rig);
    bookings_report(rig.m(), BookingKind::selected);
    const test::Trace trace = rig.trace();
    const test::Snapshot* report = trace.first_with("Number of Items  3");
    ASSERT_NE(report, nullptr);
    test::expect_golden_screen(test::reports_golden_dir(), "selected_bookings_screen.txt", *report);
    // The form comes back empty.
    const test::Snapshot& again = trace.last();
    EXPECT_TRUE(again.contains("BOOKING LIMITATIONS"));
    EXPECT_EQ(again.text(1, field_row(5), 22), " Customer Number  <   ");
}

TEST(BookingsReport, SelectedPrintedPagesCarryTheSubtitleAndTheLimits) {
    // F1 on the empty form shown again ends the report (an Esc would stop
    // the printing).
    ReportRig rig(std::string(test::to_printer_keys) + "04/15/96<F1><F1>");
    write_orders(rig);
    bookings_report(rig.m(), BookingKind::selected);
    test::expect_golden(test::reports_golden_dir(), "selected_bookings.prn", rig.printed());
}

TEST(BookingsReport, AHolidayBecomesTheWorkingDayBeforeIt) {
    // 05/27/96 is Memorial Day: the form and the limits line show Friday.
    ReportRig rig("<Enter>" + to_field(2) + "05/27/96<F1><Enter><Esc>");
    write_orders(rig);
    bookings_report(rig.m(), BookingKind::selected);
    const test::Trace trace = rig.trace();
    const test::Snapshot* report = trace.first_with("Number of Items");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->text(1, 5, 28), "                  05/24/96  ");
}

TEST(BookingsReport, ABadDateAndAnUnknownCustomerAreMarkedAndTheFormShownAgain) {
    // 13/01/96 is no date, customer 99 is not on file; both are then
    // emptied and the form accepted with its last field alone.
    ReportRig rig("<Enter>13/01/96" + to_field(5) + "99<F1>" + "<F2>" + to_field(5) + "<F2><F1><Esc>");
    write_orders(rig);
    bookings_report(rig.m(), BookingKind::selected);
    const test::Trace trace = rig.trace();
    const test::Snapshot* marked = trace.first_with("DATA INPUT ERROR");
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->attribute(2, field_row(1)), 0x70);
    EXPECT_EQ(marked->attribute(2, field_row(5)), 0x70);
    EXPECT_EQ(marked->attribute(2, field_row(2)), 0x1E);
    EXPECT_EQ(marked->text(20, field_row(1), 10), "<13/01/96>");
    // Emptied, the form is left as with Esc: no report.
    EXPECT_EQ(trace.first_with("S/O Number"), nullptr);
}

TEST(BookingsReport, F1OnAnEmptyFormReturnsLikeEsc) {
    ReportRig rig("<Enter><F1>");
    write_orders(rig);
    bookings_report(rig.m(), BookingKind::exceptions);
    const test::Trace trace = rig.trace();
    EXPECT_EQ(trace.first_with("NO RECORDS FOUND"), nullptr);
    EXPECT_EQ(trace.first_with("S/O Number"), nullptr);
    EXPECT_TRUE(trace.last().contains("BOOKING LIMITATIONS"));
}

TEST(BookingsReport, NothingToListShowsNoRecordsFound) {
    ReportRig rig("<Enter><Enter>");
    test::write_fixture_masters(rig.dir());
    test::write_open_orders(rig.dir(), {});
    test::write_closed_orders(rig.dir(), {});
    bookings_report(rig.m(), BookingKind::all);
    EXPECT_TRUE(rig.trace().last().contains("NO RECORDS FOUND"));
}

TEST(BookingsReport, EscAtAScreenPauseStillWritesTheTotalSoFar) {
    // Six entries, five to a page: Esc at the first pause.
    ReportRig rig("<Enter><Esc><Enter>");
    test::write_fixture_masters(rig.dir());
    std::vector<test::OrderSpec> orders;
    for (int i = 0; i < 6; ++i) orders.push_back({"S" + std::to_string(i), 1, 1, 1, "05/01/96", "", "", 10});
    test::write_open_orders(rig.dir(), orders);
    test::write_closed_orders(rig.dir(), {});
    bookings_report(rig.m(), BookingKind::all);
    const test::Trace trace = rig.trace();
    const test::Snapshot& end = trace.last();
    EXPECT_TRUE(end.contains(" Total      50.00"));
    EXPECT_TRUE(end.contains("Number of Items  6"));
}

}  // namespace
}  // namespace qk
