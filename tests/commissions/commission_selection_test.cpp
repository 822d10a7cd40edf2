// The selection form of the commission history report run by the record
// entry driver.
#include <gtest/gtest.h>

#include "commissions/commission_selection.h"
#include "entry/record_entry.h"
#include "tests/entry/form_shape.h"
#include "tests/frame/item_test_rig.h"

namespace qk {
namespace {

// An empty check makes enter_record return 0 before the form's title is drawn.
TEST(CommissionSelection, AReportWithoutItsCheckShowsNothing) {
    test::ModuleRig rig;
    entry::SelectionEntry e = commission_selection_entry({});
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    EXPECT_FALSE(rig.was_shown("COMMISSION HISTORY LIMITATIONS"));
}

TEST(CommissionSelection, AnEmptyFormIsAnsweredByTheReportsCheck) {
    test::ModuleRig rig("<F1>");
    int checks = 0;
    // The lambda counts its calls through the captured reference. Its return value of 1 comes back
    // from enter_record, so the two expectations together show that F1 on an empty form still
    // reaches the check, exactly once.
    entry::SelectionEntry e = commission_selection_entry([&](Module&, entry::SelectionForm&) {
        ++checks;
        return 1;
    });
    EXPECT_EQ(entry::enter_record(rig.m(), e), 1);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(rig.was_shown("COMMISSION HISTORY LIMITATIONS"));
}

TEST(CommissionSelection, TheFormHasItsSevenLimits) {
    test::expect_form_shape(commission_limits_form(), entry::selection_field_count, "commission limits");
    // Indexes count from zero, so [3] is the fourth limit; the prompt is compared exactly, with
    // its leading space.
    EXPECT_EQ(commission_limits_form()[3].prompt_text(), " Book < (k$)");
    EXPECT_EQ(commission_limits_form()[1].type(), entry::FieldType::text);
}

}  // namespace
}  // namespace qk
