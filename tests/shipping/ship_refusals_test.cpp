// The ways out of a shipment that write nothing: an order refused at the
// S/O number, an empty date, and Ctrl-End at any question of a shipment
// (the S/O number, the charges, the date, C/l, the grid, the invoice
// notice, the calendar notice). Every file of the data directory stays
// byte for byte as it was, and a shipment tried again afterwards credits
// and charges once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shipping/shipping_run.h"

namespace qk {
namespace {

class ShipRefusals : public test::ShippingRun {
protected:
    void SetUp() override {
        install().work_orders_for_so();
        write();
    }
};

TEST_F(ShipRefusals, RefusedOrdersAreAskedForAgainAndWriteNothing) {
    const auto before = snapshot();
    ASSERT_TRUE(run("XX<Enter>A400<Enter>A500<Enter><Enter>"));
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
    const test::Trace t = trace();
    const test::Snapshot& last = t.last();
    EXPECT_TRUE(last.contains(" S/O Number <XX        >")) << last.row(3);
    EXPECT_TRUE(last.contains(" This is not a valid Sales Order number."));
    EXPECT_TRUE(last.contains("     This S/O has no Line Items."));
    EXPECT_TRUE(last.contains("     This S/O has been shipped complete."));
    EXPECT_TRUE(last.contains("SHIP SALES ORDERS"));
    EXPECT_EQ(t.count_events("BEEP 500 15"), 1) << "only the unknown number beeps";
}

TEST_F(ShipRefusals, AnEmptyDateAbandonsTheShipment) {
    const auto before = snapshot();
    std::string clear_date;
    for (int i = 0; i < 8; ++i) clear_date += "<Bksp>";
    ASSERT_TRUE(run(shipment("A100", "25", clear_date + "<Enter>") + "<Enter>"));
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
}

TEST_F(ShipRefusals, AnotherDateIsOfferedUntilOneIsInTheCalendar) {
    std::string keys = "A100<Enter><Enter>";
    for (int i = 0; i < 8; ++i) keys += "<Bksp>";
    keys += "01/01/97<Enter>";
    for (int i = 0; i < 8; ++i) keys += "<Bksp>";
    keys += "<Enter><Enter>";
    const auto before = snapshot();
    ASSERT_TRUE(run(keys));
    EXPECT_TRUE(shown("    This date is not within the calender."));
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
}

struct CtrlEndCase {
    const char* name;
    const char* keys;
    bool linked;
    const char* question;  // what the screen shows when Ctrl-End is pressed
};

class CtrlEndAtAQuestion : public ShipRefusals, public ::testing::WithParamInterface<CtrlEndCase> {};

TEST_P(CtrlEndAtAQuestion, LeavesEveryFileAsItWas) {
    const auto before = snapshot();
    const CtrlEndCase& c = GetParam();
    EXPECT_FALSE(c.linked ? run_linked(c.keys) : run(c.keys)) << "the module was left";
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
    EXPECT_TRUE(trace().last().contains(c.question));
}

INSTANTIATE_TEST_SUITE_P(
    Shipping, CtrlEndAtAQuestion,
    ::testing::Values(
        CtrlEndCase{"so_number", "A1<CtrlEnd>", false, " S/O Number <A1"},
        CtrlEndCase{"charges", "A100<Enter>12<CtrlEnd>", false, " Shipping Charges <12"},
        CtrlEndCase{"date", "A100<Enter>12<Enter><CtrlEnd>", false, " Date Shipped <03/15/96>"},
        CtrlEndCase{"complete_or_by_line", "A100<Enter>12<Enter><Enter><CtrlEnd>", false,
                    "Shipped Complete or enter by Line# (C/l)"},
        // The order built on a work order: its release comes before C/l in the order of the writes, but no
        // write is made before the last answer.
        CtrlEndCase{"complete_or_by_line_of_a_work_order_order", "A300<Enter>12<Enter><Enter><CtrlEnd>", false,
                    "Shipped Complete or enter by Line# (C/l)"},
        CtrlEndCase{"grid", "A100<Enter>12<Enter><Enter>L<F2>3<CtrlEnd>", false, "S/O # A100 SHIPPING ENTRY"},
        CtrlEndCase{"invoice_notice", "A100<Enter>12<Enter><Enter>C<CtrlEnd>", true, "Opening Invoice # 500 "},
        CtrlEndCase{"invoice_notice_after_the_grid", "A300<Enter><Enter><Enter>L<F1><CtrlEnd>", true,
                    "Opening Invoice # 500 "}),
    [](const ::testing::TestParamInfo<CtrlEndCase>& info) { return std::string(info.param.name); });

TEST_F(ShipRefusals, CtrlEndAtTheCalendarNoticeLeavesEveryFileAsItWas) {
    const auto before = snapshot();
    today = {1997, 6, 2};  // not in the calendar: today's shop day is asked for with a notice
    std::string keys = "A100<Enter><Enter>";
    for (int i = 0; i < 8; ++i) keys += "<Bksp>";
    EXPECT_FALSE(run(keys + "03/15/96<Enter><CtrlEnd>"));
    EXPECT_TRUE(shown("CALENDER STATUS"));
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
}

TEST_F(ShipRefusals, ATryAfterCtrlEndCreditsAndChargesOnce) {
    EXPECT_FALSE(run("A300<Enter>12<Enter><Enter><CtrlEnd>"));
    const ItemRecord bolt_before = item(bolt);
    ASSERT_TRUE(run(shipment("A300", "12") + "C<Enter>"));
    EXPECT_EQ(salesperson_on_file().shipments(), 100 + 200);
    EXPECT_EQ(header(a300).shipping(), 12);
    EXPECT_EQ(header(a300).total(), 200 + 12);
    // The work order was released by this try, so the line moved no stock.
    EXPECT_EQ(item(bolt).qty_on_hand(), bolt_before.qty_on_hand());
    EXPECT_EQ(item(so_a300).work_order_link(), 0);
}

}  // namespace
}  // namespace qk
