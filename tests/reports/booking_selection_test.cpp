// The selection form of the bookings report run by the record entry driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/record_entry.h"
#include "reports/booking_selection.h"
#include "tests/entry/form_shape.h"
#include "tests/frame/item_test_rig.h"

namespace qk {
namespace {

TEST(BookingSelection, TheFormStartsEmptyEveryTimeAndReturnsTheReportsResult) {
    // First entry: rejected once (2), then accepted with 0. Second entry: F1
    // on the empty form, which the check answers with 1.
    test::ModuleRig rig("04/01/96<F1>X<F1><F1>");
    std::vector<std::string> seen;
    std::vector<int> answers{2, 0, 1};
    entry::SelectionEntry e = booking_selection_entry([&](Module&, entry::SelectionForm& form) {
        seen.emplace_back(form[1].value_text());
        form[1].error_mark = 1;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    EXPECT_TRUE(rig.was_shown("BOOKING LIMITATIONS"));
    EXPECT_TRUE(rig.was_shown("DATA INPUT ERROR"));
    EXPECT_EQ(entry::enter_record(rig.m(), e), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"04/01/96", "X4/01/96", ""}));
    EXPECT_EQ(e.form()[1].error_mark, 1);  // left as the check set it
}

TEST(BookingSelection, TheFormHasItsSevenLimits) {
    test::expect_form_shape(booking_limits_form(), entry::selection_field_count, "booking limits");
    EXPECT_EQ(booking_limits_form()[1].prompt_text(), " From Booked Date");
    EXPECT_EQ(booking_limits_form()[7].type(), entry::FieldType::whole_number);
}

}  // namespace
}  // namespace qk
