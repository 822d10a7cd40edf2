// The check of the booking limitations form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/booking_limits.h"
#include "reports/booking_selection.h"
#include "tests/reports/report_rig.h"

namespace qk {
namespace {

// One run of the form check: what is typed, what the check returns, and what state it leaves the
// form in.
struct CheckCase {
    const char* name;
    std::vector<std::string> fields;  // fields 1 to 7 as typed
    // 0 when the limits are accepted, 1 when every field is empty, 2 when at least one field is
    // marked.
    int result;
    // Field numbers in rising order, as the test collects them.
    std::vector<int> marked;
    std::vector<std::string> after;  // the fields after the check
};

// A date can be rewritten without being marked: 5/1/96 gains its zeros, 05/27/96 becomes 05/24/96
// and 02/30/96 becomes 02/29/96. Marked fields keep their typed text. The numbers beyond 16 bits
// are each 65536 above one on file, so 65543 would pass as 7 if it were narrowed before the
// lookup.
const CheckCase check_cases[] = {
    {"AllEmpty", {"", "", "", "", "", "", ""}, 1, {}, {"", "", "", "", "", "", ""}},
    {"DatesRewritten",
     {"5/1/96", " 05/27/96", "", "06/3/96", "", "", ""},
     0,
     {},
     {"05/01/96", "05/24/96", "", "06/03/96", "", "", ""}},
    {"BadDates",
     {"5/1/9", "02/30/96", "13/01/96", "01/01/60", "", "", ""},
     2,
     {1, 3, 4},
     {"5/1/9", "02/29/96", "13/01/96", "01/01/60", "", "", ""}},
    {"NumbersOnFile", {"", "", "", "", "15", "7", "200"}, 0, {}, {"", "", "", "", "15", "7", "200"}},
    {"NumbersNotOnFile", {"", "", "", "", "99", "0", "300"}, 2, {5, 6, 7}, {"", "", "", "", "99", "0", "300"}},
    // Numbers on file but for their exponents, and numbers beyond 16 bits
    // (65551 is customer 15 cut to 16 bits).
    {"Exponents", {"", "", "", "", "15E0", "7e0", "200E0"}, 2, {5, 6, 7}, {"", "", "", "", "15E0", "7e0", "200E0"}},
    {"ExponentsBeyondAnyNumber",
     {"", "", "", "", "9E99", "1E38", "-1e5"},
     2,
     {5, 6, 7},
     {"", "", "", "", "9E99", "1E38", "-1e5"}},
    {"BeyondSixteenBits",
     {"", "", "", "", "65551", "65543", "65736"},
     2,
     {5, 6, 7},
     {"", "", "", "", "65551", "65543", "65736"}},
    {"NoDigits", {"", "", "", "", "inf", "nan", "-"}, 2, {5, 6, 7}, {"", "", "", "", "inf", "nan", "-"}},
};

class BookingLimitsCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(BookingLimitsCheck, MarksWhatIsNotOnFileOrInTheCalendar) {
    const CheckCase& c = GetParam();
    test::ReportRig rig("");
    test::write_fixture_masters(rig.dir());
    entry::SelectionForm form = booking_limits_form();
    // Form fields count from 1 and the vector from 0, hence the shift by one.
    for (int f = 1; f <= 7; ++f) entry::set_value(form, f, c.fields[static_cast<std::size_t>(f - 1)]);
    // No case expects field 2 to be marked, so every case fails unless the check clears old marks.
    form[2].error_mark = 1;  // left from an earlier check
    BookingLimits limits;
    EXPECT_EQ(check_booking_limits(rig.m(), form, limits), c.result);
    std::vector<int> marked;
    std::vector<std::string> after;
    for (int f = 1; f <= 7; ++f) {
        if (form[static_cast<std::size_t>(f)].error_mark != 0) marked.push_back(f);
        after.push_back(entry::value_of(form, f));
    }
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(after, c.after);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BookingLimitsCheck, ::testing::ValuesIn(check_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BookingLimits, AcceptedLimitsHoldTheDaysAndNumbers) {
    test::ReportRig rig("");
    test::write_fixture_masters(rig.dir());
    entry::SelectionForm form = booking_limits_form();
    entry::set_value(form, from_booked_field, "05/01/96");
    entry::set_value(form, to_due_field, "05/27/96");
    entry::set_value(form, customer_field, "12");
    entry::set_value(form, salesperson_field, "3");
    entry::set_value(form, account_field, "100");
    BookingLimits limits;
    // An assertion that ends the test, because the limits below are only meaningful once the form
    // is accepted.
    ASSERT_EQ(check_booking_limits(rig.m(), form, limits), 0);
    EXPECT_EQ(limits.from_booked, test::fixture_day("05/01/96"));
    // A date left empty gives day 0.
    EXPECT_EQ(limits.to_booked, 0);
    // The limit holds the day of the rewritten date, not of the one typed.
    EXPECT_EQ(limits.to_due, test::fixture_day("05/24/96"));
    EXPECT_EQ(limits.customer_no, 12);
    EXPECT_EQ(limits.salesperson_no, 3);
    EXPECT_EQ(limits.account_text, "100");
}

}  // namespace
}  // namespace qk
