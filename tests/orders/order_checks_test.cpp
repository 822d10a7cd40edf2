// The load and check of the sales order header form and its customer
// defaults, run on a module over a small data directory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "orders/order_checks.h"
#include "tests/masters/master_files_rig.h"
#include "tests/support/case_name.h"
#include "ui/dates.h"

namespace qk {
namespace {

class EntryChecks : public test::MasterFilesTest {
protected:
    explicit EntryChecks(const std::string& keys = "") : MasterFilesTest(keys) {}

    // A header form as a user fills it for customer 15.
    void fill_header(const std::vector<std::pair<int, std::string>>& changes = {}) {
        const std::vector<std::pair<int, std::string>> values = {
            {1, "15"}, {2, "100"}, {3, "TRUCK"}, {7, "7"}, {9, "04/01/96"}, {11, "N"}, {12, "2.5"},
            {13, "03/15/96"}, {15, "10"}, {16, "N"}};
        for (const auto& [field, text] : values) form_[static_cast<std::size_t>(field)].set_value(text);
        for (const auto& [field, text] : changes) form_[static_cast<std::size_t>(field)].set_value(text);
    }

    int check_header(bool adding) { return check_order_header_form(rig_.m(), form_, header_, customer_, adding); }

    OrderHeaderForm form_ = order_header_form();
    SalesOrderHeader header_;
    CustomerRecord customer_;
};

TEST_F(EntryChecks, ANewOrderHeaderTakesItsRecordsAndTheNewOrderDefaults) {
    fill_header({{14, ""}});
    ASSERT_EQ(check_header(true), 0);
    const SalesOrderHeader& h = header_;
    EXPECT_EQ(h.customer_rec(), 1);
    EXPECT_EQ(h.account_rec(), 1);
    EXPECT_EQ(h.inventory_so(), 'Y');
    EXPECT_EQ(h.salesperson_rec(), 1);
    EXPECT_EQ(h.terms_rec(), 1);
    EXPECT_EQ(h.ship_via(), "TRUCK");
    EXPECT_FLOAT_EQ(h.discount_pct(), 2.5f);
    EXPECT_EQ(ui::shop_day_to_text(rig_.m().display, h.due_day()), "04/01/96");
    EXPECT_EQ(ui::shop_day_to_text(rig_.m().display, h.booked_day()), "03/15/96");
    EXPECT_EQ(h.revision(), 0);
    EXPECT_EQ(h.status(), 10);
    EXPECT_EQ(h.printed(), 'N');
    EXPECT_TRUE(marked(form_).empty());
}

TEST_F(EntryChecks, AnOrderOnAnotherAccountIsNoInventoryOrderWhenNew) {
    fill_header({{2, "200"}});
    ASSERT_EQ(check_header(true), 0);
    EXPECT_EQ(header_.inventory_so(), 'N');
    // A change never takes the inventory flag back.
    header_.set_inventory_so('Y');
    ASSERT_EQ(check_header(false), 0);
    EXPECT_EQ(header_.inventory_so(), 'Y');
}

struct InventoryAccountCase {
    std::int16_t configured;  // the configuration's inventory account number
    const char* rejected_account;
};

class RejectedInventoryAccount : public EntryChecks, public ::testing::WithParamInterface<InventoryAccountCase> {};

// A changed order keeps its inventory flag once set, so a pass rejected at
// the account must not set it on the way to the pass that is stored.
TEST_P(RejectedInventoryAccount, LeavesAChangedOrderNoInventoryOrder) {
    rig_.m().config.set_inventory_account_no(GetParam().configured);
    header_.set_inventory_so('N');
    fill_header({{2, GetParam().rejected_account}});
    ASSERT_EQ(check_header(false), 1);
    EXPECT_EQ(marked(form_), (std::set<int>{2}));
    fill_header({{2, "200"}});
    ASSERT_EQ(check_header(false), 0);
    EXPECT_EQ(header_.inventory_so(), 'N');
}

INSTANTIATE_TEST_SUITE_P(Table, RejectedInventoryAccount,
                         ::testing::Values(InventoryAccountCase{0, ""}, InventoryAccountCase{300, "300"}),
                         [](const auto& info) {
                             return "configured_" + std::to_string(info.param.configured) + "_typed_" +
                                    test::case_name(info.param.rejected_account);
                         });

TEST_F(EntryChecks, EveryRejectedHeaderFieldIsMarkedInOnePass) {
    fill_header({{1, "0"}, {2, "999"}, {7, ""}, {9, ""}, {11, "Q"}, {13, "13/45/96"}});
    EXPECT_EQ(check_header(false), 1);
    EXPECT_EQ(marked(form_), (std::set<int>{1, 2, 7, 9, 11, 13}));
    // The next pass starts from clear marks.
    fill_header();
    EXPECT_EQ(check_header(false), 0);
    EXPECT_TRUE(marked(form_).empty());
}

struct RevisionCase {
    int stored_revision;
    const char* typed_revision;
    const char* typed_printed;
    char printed;
};

class HeaderRevision : public EntryChecks, public ::testing::WithParamInterface<RevisionCase> {};

TEST_P(HeaderRevision, ANewRevisionMarksTheOrderUnprinted) {
    const RevisionCase& rc = GetParam();
    header_.set_revision(static_cast<std::int8_t>(rc.stored_revision));
    fill_header({{14, rc.typed_revision}, {16, rc.typed_printed}, {15, "20"}});
    ASSERT_EQ(check_header(false), 0);
    EXPECT_EQ(header_.printed(), rc.printed);
    EXPECT_EQ(header_.revision(), std::atoi(rc.typed_revision));
    EXPECT_EQ(header_.status(), 20);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderRevision,
                         ::testing::Values(RevisionCase{1, "2", "Y", 'N'}, RevisionCase{1, "1", "Y", 'Y'},
                                           RevisionCase{0, "0", "N", 'N'}, RevisionCase{3, "3", "", '\0'}),
                         [](const auto& info) {
                             return "stored_" + std::to_string(info.param.stored_revision) + "_typed_" +
                                    test::case_name(info.param.typed_revision) + "_printed_" +
                                    test::case_name(info.param.typed_printed);
                         });

TEST_F(EntryChecks, ANewRevisionStillMarksTheOrderUnprintedAfterARejectedPass) {
    header_.set_revision(1);
    fill_header({{9, ""}, {14, "2"}, {16, "Y"}});
    ASSERT_EQ(check_header(false), 1);
    fill_header({{14, "2"}, {16, "Y"}});
    ASSERT_EQ(check_header(false), 0);
    EXPECT_EQ(header_.revision(), 2);
    EXPECT_EQ(header_.printed(), 'N');
}

struct UnholdableHeaderCase {
    int field;
    const char* text;
};

// Numbers written with an exponent, and values the header's fields cannot
// hold (the discount a float, revision and status one byte each), mark
// their field; nothing not finite or cut to a byte reaches the header.
TEST_F(EntryChecks, AHeaderNumberItsFieldCannotHoldIsMarked) {
    const UnholdableHeaderCase cases[] = {
        {1, "15E0"},  // customer 15 but for the exponent
        {2, "100E0"},
        {7, "7E0"},
        {1, "65551"},  // 15 when cut to 16 bits
        {12, "9E99"},
        {12, "1E38"},
        {12, "-1e5"},
        {14, "9E99"},
        {14, "128"},  // a byte holds -128 to 127
        {14, "-129"},
        {15, "1E1"},
        {15, "200"},
    };
    for (const UnholdableHeaderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        form_ = order_header_form();
        header_ = SalesOrderHeader{};
        header_.set_revision(1);
        fill_header({{14, "1"}, {c.field, c.text}});
        EXPECT_EQ(check_header(false), 1);
        EXPECT_EQ(marked(form_), (std::set<int>{c.field}));
        EXPECT_TRUE(std::isfinite(header_.discount_pct()));
        EXPECT_EQ(header_.revision(), 1);
        EXPECT_EQ(header_.status(), c.field == 15 ? 0 : 10);  // a refused status is not taken
    }
}

TEST_F(EntryChecks, TheEdgesOfTheHeaderNumbersAndTextsWithoutANumberAreTaken) {
    const UnholdableHeaderCase cases[] = {
        {14, "127"},
        {14, "-128"},
        {15, "-128"},
        {12, "9999999999999999999999999"},  // 25 digits, the most a field holds
        {12, "inf"},                        // no digits: no number, 0 as for any other text
        {12, "nan"},
    };
    for (const UnholdableHeaderCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        form_ = order_header_form();
        fill_header({{c.field, c.text}});
        EXPECT_EQ(check_header(false), 0);
        EXPECT_TRUE(marked(form_).empty());
        EXPECT_TRUE(std::isfinite(header_.discount_pct()));
    }
    EXPECT_EQ(header_.discount_pct(), 0.0f);  // the "nan" of the last case
    fill_header({{14, "-128"}, {15, "127"}});
    ASSERT_EQ(check_header(false), 0);
    EXPECT_EQ(header_.revision(), -128);
    EXPECT_EQ(header_.status(), 127);
}

TEST_F(EntryChecks, ACustomerNumberWithAnExponentGivesNoDefaults) {
    customer_defaults(rig_.m(), form_, customer_, 1, "15E0");
    EXPECT_EQ(form_[7].value_text(), "");
    EXPECT_EQ(form_[11].value_text(), "");
}

TEST_F(EntryChecks, TheCustomerDefaultsFillSalespersonTermsAndDiscount) {
    Screen& screen = rig_.screen();
    screen.go_to(30, 6);
    screen.set_attribute(0x1A);
    customer_defaults(rig_.m(), form_, customer_, 1, "15");
    const OrderHeaderForm& f = form_;
    EXPECT_EQ(f[7].value_text(), "7");
    EXPECT_EQ(f[11].value_text(), "N");
    EXPECT_EQ(f[12].value_text(), "2.25");  // four significant digits, not cut
    EXPECT_EQ(screen.row_text(16, 21, 4), "7   ");
    EXPECT_EQ(screen.attribute_at(21, 16), rig_.m().display.text_color(ui::data_screen));
    EXPECT_EQ(screen.cursor_x(), 30);
    EXPECT_EQ(screen.cursor_y(), 6);
    EXPECT_EQ(screen.attribute(), 0x1A);
}

TEST_F(EntryChecks, AnUnknownCustomerGivesNoDefaults) {
    form_[7].set_value("9");
    customer_defaults(rig_.m(), form_, customer_, 1, "99");
    customer_defaults(rig_.m(), form_, customer_, 2, "15");  // not the customer field
    EXPECT_EQ(form_[7].value_text(), "9");
    EXPECT_EQ(form_[11].value_text(), "");
    EXPECT_EQ(rig_.screen().row_text(16, 21, 4), "    ");
}

// The credit check asks; the key answers.
class CreditQuestion : public EntryChecks {
protected:
    CreditQuestion() : EntryChecks("NY") {}
};

TEST_F(CreditQuestion, ACustomerOverTheLimitIsAskedAboutWhenTheHeaderIsNew) {
    fill_header({{1, "16"}});
    EXPECT_EQ(check_header(true), -1);  // N
    EXPECT_TRUE(rig_.was_shown("Customer is over the Credit Limit of 5000 by 1000, continue (N/y)"));
    EXPECT_EQ(check_header(true), 0);  // Y
    // A change is never asked about.
    EXPECT_EQ(check_header(false), 0);
}

TEST_F(CreditQuestion, AnUnknownCustomerIsRejectedWithoutAQuestion) {
    // Customer 16, over its limit, is the file's last record: a failed
    // search must not ask about it.
    fill_header({{1, "99"}});
    EXPECT_EQ(check_header(true), 1);
    EXPECT_EQ(marked(form_), (std::set<int>{1}));
    EXPECT_FALSE(rig_.was_shown("Credit Limit"));
}

}  // namespace
}  // namespace qk
