// The bookings reports: open orders and the history merged by order number,
// the selection and exception limits, the report on the screen and on the
// printer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/bookings.h"
#include "reports/bookings_report.h"
#include "tests/huepick/golden_screen.h"
#include "tests/reports/report_rig.h"

namespace qk {
namespace {

using test::OrderSpec;
using test::ReportRig;

// Three open orders (and a free header between them) and three closed
// ones; see sales_fixture.h for the masters. The closed S1050 names a
// salesperson record beyond the end of QKSP.DAT.
void write_orders(const ReportRig& rig) {
    test::write_fixture_masters(rig.dir());
    test::write_open_orders(rig.dir(), {{"S1040", 1, 1, 1, "05/01/96", "06/03/96", "", 1200, 24, 1, 10},
                                        {},
                                        {"S1020", 2, 2, 2, "04/15/96", "05/20/96", "05/10/96", 500, 0, 0, 20},
                                        {"S1060", 1, 2, 1, "05/13/96", "07/01/96", "", 300, 0, 0, 10}});
    test::write_closed_orders(rig.dir(), {{"S1010", 1, 1, 1, "03/04/96", "04/01/96", "03/29/96", 800, 40, 2},
                                          {"S1050", 3, 9, 2, "05/06/96", "05/24/96", "05/22/96", 250},
                                          {"S1030", 1, 1, 2, "04/22/96", "05/15/96", "05/14/96", 150}});
}

std::vector<std::string> numbers_of(const Bookings& b) {
    std::vector<std::string> numbers;
    for (const BookingEntry& e : b.entries) numbers.emplace_back(e.so_no_text());
    return numbers;
}

TEST(Bookings, OpenAndClosedOrdersAreMergedByNumber) {
    ReportRig rig("");
    write_orders(rig);
    const Bookings b = build_bookings(rig.m(), BookingKind::all, {});
    EXPECT_EQ(numbers_of(b), (std::vector<std::string>{"S1010", "S1020", "S1030", "S1040", "S1050", "S1060"}));

    const BookingEntry& closed = b.entries[0];
    EXPECT_EQ(closed.status, 70);
    EXPECT_EQ(closed.revision, 2);
    EXPECT_EQ(closed.customer_text(), "TWELVE INC");
    EXPECT_EQ(closed.salesperson_text(), "SMITH");
    EXPECT_EQ(closed.account_no, 100);
    EXPECT_EQ(closed.sale_price, 760);
    EXPECT_EQ(closed.shipped_day, test::fixture_day("03/29/96"));

    const BookingEntry& open = b.entries[3];
    EXPECT_EQ(open.status, 10);
    EXPECT_EQ(open.shipped_day, 0);
    EXPECT_EQ(open.sale_price, 1176);
    EXPECT_EQ(b.entries[1].status, 20);
}

TEST(Bookings, AMasterRecordOutsideItsFileGivesAnEmptyOne) {
    ReportRig rig("");
    write_orders(rig);
    const Bookings b = build_bookings(rig.m(), BookingKind::all, {});
    // S1050's salesperson record 9 is not in QKSP.DAT: no name, not the
    // salesperson of the order before it.
    EXPECT_EQ(b.entries[4].so_no_text(), "S1050");
    EXPECT_EQ(b.entries[4].salesperson_text(), "");
    EXPECT_EQ(b.entries[4].customer_text(), "TWENTY CO");
}

TEST(Bookings, AllBookingsPrintedPageMatchesItsBytes) {
    ReportRig rig(test::to_printer_keys);
    write_orders(rig);
    bookings_report(rig.m(), BookingKind::all);
    test::expect_golden(test::reports_golden_dir(), "all_bookings.prn", rig.printed());
}

struct SelectionCase {
    const char* name;
    BookingKind kind;
    BookingLimits limits;
    std::vector<std::string> listed;
};

BookingLimits from_booked(const std::string& day) {
    BookingLimits l;
    l.from_booked = test::fixture_day(day);
    return l;
}

BookingLimits customer_and_salesperson(std::int32_t customer, std::int32_t salesperson) {
    BookingLimits l;
    l.customer_no = customer;
    l.salesperson_no = salesperson;
    return l;
}

BookingLimits booked_between(const std::string& from, const std::string& to) {
    BookingLimits l;
    l.from_booked = test::fixture_day(from);
    l.to_booked = test::fixture_day(to);
    return l;
}

BookingLimits due_until_and_account(const std::string& to, const std::string& account) {
    BookingLimits l;
    l.to_due = test::fixture_day(to);
    l.account_text = account;
    return l;
}

const SelectionCase selection_cases[] = {
    // A from-date alone: selected keeps the orders booked on or after it,
    // while one end of a range leaves nothing out of the exceptions.
    {"SelectedFromDateAlone", BookingKind::selected, from_booked("05/01/96"), {"S1040", "S1050", "S1060"}},
    {"ExceptionsFromDateAlone",
     BookingKind::exceptions,
     from_booked("05/01/96"),
     {"S1010", "S1020", "S1030", "S1040", "S1050", "S1060"}},
    // Customer 12 with salesperson 3: selected wants both, exceptions
    // leave out an order with either.
    {"SelectedCustomerAndSalesperson",
     BookingKind::selected,
     customer_and_salesperson(12, 3),
     {"S1010", "S1030", "S1040"}},
    {"ExceptionsCustomerAndSalesperson", BookingKind::exceptions, customer_and_salesperson(12, 3), {"S1020", "S1050"}},
    // Both ends of a range are included.
    {"SelectedBookedRange", BookingKind::selected, booked_between("04/15/96", "05/01/96"), {"S1020", "S1030", "S1040"}},
    {"ExceptionsBookedRange",
     BookingKind::exceptions,
     booked_between("04/15/96", "05/01/96"),
     {"S1010", "S1050", "S1060"}},
    {"SelectedDueAndAccount",
     BookingKind::selected,
     due_until_and_account("05/24/96", "200"),
     {"S1020", "S1030", "S1050"}},
    {"ExceptionsDueAndAccount",
     BookingKind::exceptions,
     due_until_and_account("05/24/96", "200"),
     {"S1010", "S1040", "S1060"}},
};

class BookingsListed : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(BookingsListed, ListsTheOrdersItsLimitsKeep) {
    const SelectionCase& c = GetParam();
    ReportRig rig("");
    write_orders(rig);
    EXPECT_EQ(numbers_of(build_bookings(rig.m(), c.kind, c.limits)), c.listed);
}

INSTANTIATE_TEST_SUITE_P(Cases, BookingsListed, ::testing::ValuesIn(selection_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bookings, CountsPastThe16BitLimit) {
    // 20000 open orders and 20000 closed ones: 40000 entries.
    ReportRig rig("");
    test::write_fixture_masters(rig.dir());
    std::vector<OrderSpec> open(20000), closed(20000);
    for (int i = 0; i < 20000; ++i) {
        open[static_cast<std::size_t>(i)] = {"O" + std::to_string(100000 + i), 1, 1, 1, "05/01/96", "06/03/96", ""};
        closed[static_cast<std::size_t>(i)] = {"C" + std::to_string(100000 + i), 2, 2, 2, "03/04/96", "04/01/96", ""};
    }
    test::write_open_orders(rig.dir(), open);
    test::write_closed_orders(rig.dir(), closed);
    const Bookings b = build_bookings(rig.m(), BookingKind::all, {});
    ASSERT_EQ(b.count(), 40000);
    EXPECT_EQ(b.entries.front().so_no_text(), "C100000");
    EXPECT_EQ(b.entries[19999].so_no_text(), "C119999");
    EXPECT_EQ(b.entries[20000].so_no_text(), "O100000");
    EXPECT_EQ(b.entries.back().so_no_text(), "O119999");
}

}  // namespace
}  // namespace qk
