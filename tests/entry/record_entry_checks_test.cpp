// The form loads and checks of the master kinds and the order header, run
// on a module over a small data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "entry/entry_checks.h"
#include "entry/record_entry.h"
#include "suite/calendar_file.h"
#include "tests/frame/item_test_rig.h"
#include "tests/support/case_name.h"
#include "ui/dates.h"

namespace qk::entry {
namespace {

using test::ModuleRig;
using test::write_records_file;

// Number and balance vary; the other values are fixed because the tests compare against them. The
// 2.25 discount tells the two ways of showing a percentage apart: the defaults hook gives "2.25",
// the customer form "2.3".
CustomerRecord customer(std::int16_t number, float balance) {
    CustomerRecord c;
    c.set_customer_no(number);
    c.set_salesperson_no(7);
    c.set_bill_to_name1("ACME");
    c.set_terms_rec(1);
    c.set_discount_pct(2.25f);
    c.set_finance_charge_pct(1.5f);
    c.set_credit_limit(5000);
    c.set_balance(balance);
    c.set_tax_exempt("Y");
    return c;
}

// Customers 15 (record 1, within its limit) and 16 (record 2, over it),
// salesperson 7, accounts 100 and 200, terms N, tax code IL, a calendar of
// 1996; the inventory account is 100.
class EntryChecks : public ::testing::Test {
protected:
    // The keys become the rig's key script. Most tests here pass none, since only the credit
    // question waits for an answer.
    explicit EntryChecks(const std::string& keys = "") : rig_(keys) {
        ::setenv("QK_TODAY", "1996-03-15", 1);
        // The header checks turn typed dates into shop days through this calendar, so the file and
        // the display's path to it must both be in place before a check runs.
        suite::write_calendar(rig_.path("QKCAL.DAT"), suite::build_calendar({{1996, 1}, {1996, 12}, {}, 1}));
        rig_.m().display.calendar_path = rig_.path("QKCAL.DAT");
        // The place in the list is the record number: the reserved record takes 0, so customer 15
        // is record 1, the number the header tests expect in customer_rec. Customer 16's balance
        // of 6000 is 1000 above the limit of 5000.
        write_records_file<CustomerRecord>(rig_.path("QKCU.DAT"),
                                           {CustomerRecord::reserved(), customer(15, 0), customer(16, 6000)});
        SalespersonRecord s;
        s.set_salesperson_no(7);
        write_records_file<SalespersonRecord>(rig_.path("QKSP.DAT"), {SalespersonRecord::reserved(), s});
        MarketingAccountRecord a100, a200;
        a100.set_account_no(100);
        a200.set_account_no(200);
        write_records_file<MarketingAccountRecord>(rig_.path("QKSAC.DAT"),
                                                   {MarketingAccountRecord::reserved(), a100, a200});
        TermsRecord n;
        n.set_terms_code("N");
        write_records_file<TermsRecord>(rig_.path("QKTM.DAT"), {TermsRecord::reserved(), n});
        SalesTaxRecord il;
        il.set_tax_code("IL");
        il.set_tax_rate(0.1f);
        write_records_file<SalesTaxRecord>(rig_.path("QKST.DAT"), {SalesTaxRecord::reserved(), il});
        rig_.m().config.set_inventory_account_no(100);
    }

    // A header form as a user fills it for customer 15.
    void fill_header(const std::vector<std::pair<int, std::string>>& changes = {}) {
        // The changes are applied after the standard values, so they win for the same field. A
        // field in neither list, such as 14, keeps whatever an earlier call left in it, while a
        // field spoiled by an earlier change gets its standard text back.
        OrderHeaderForm& f = c_.forms.order_header;
        const std::vector<std::pair<int, std::string>> values = {
            {1, "15"}, {2, "100"}, {3, "TRUCK"}, {7, "7"}, {9, "04/01/96"}, {11, "N"}, {12, "2.5"},
            {13, "03/15/96"}, {15, "10"}, {16, "N"}};
        for (const auto& [field, text] : values) f[static_cast<std::size_t>(field)].set_value(text);
        for (const auto& [field, text] : changes) f[static_cast<std::size_t>(field)].set_value(text);
    }

    // Gives the marked fields as a set of form indexes. Element 0 of a form is unused, so an index
    // is also the field number used in fill_header, and comparing whole sets also catches marks
    // that should not be there.
    std::set<int> marked(std::span<const FieldDescriptor> form) const {
        std::set<int> out;
        for (std::size_t i = 0; i < form.size(); ++i)
            if (form[i].error_mark != 0) out.insert(static_cast<int>(i));
        return out;
    }

    ModuleRig rig_;
    EntryContext c_;
};

// Each typed number or code must come out as a record number: customer 15, account 100,
// salesperson 7 and terms N are all record 1 of their files. Account 100 is also the configured
// inventory account, which turns the inventory flag to 'Y'.
TEST_F(EntryChecks, ANewOrderHeaderTakesItsRecordsAndTheNewOrderDefaults) {
    fill_header({{14, ""}});
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, true), 0);
    const SalesOrderHeader& h = c_.header();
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
    EXPECT_TRUE(marked(c_.forms.order_header).empty());
}

// The form still holds account 200 in the second pass, and that account gave 'N' on the new order.
// The 'Y' set by hand therefore survives only because a change leaves the flag alone.
TEST_F(EntryChecks, AnOrderOnAnotherAccountIsNoInventoryOrderWhenNew) {
    fill_header({{2, "200"}});
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, true), 0);
    EXPECT_EQ(c_.header().inventory_so(), 'N');
    // A change never takes the inventory flag back.
    c_.header().set_inventory_so('Y');
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, false), 0);
    EXPECT_EQ(c_.header().inventory_so(), 'Y');
}

// In both rows the typed number equals the configured one although no such account is on file: an
// empty text counts as 0, and 300 is missing beside accounts 100 and 200. A check that compared
// the numbers before looking up the account would set the flag here.
struct InventoryAccountCase {
    std::int16_t configured;  // the configuration's inventory account number
    const char* rejected_account;
};

class RejectedInventoryAccount : public EntryChecks, public ::testing::WithParamInterface<InventoryAccountCase> {};

// A changed order keeps its inventory flag once set, so a pass rejected at
// the account must not set it on the way to the pass that is stored.
TEST_P(RejectedInventoryAccount, LeavesAChangedOrderNoInventoryOrder) {
    rig_.m().config.set_inventory_account_no(GetParam().configured);
    // The order starts as a stored non-inventory order, so a 'Y' at the end could only come from
    // the rejected pass.
    c_.header().set_inventory_so('N');
    fill_header({{2, GetParam().rejected_account}});
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, false), 1);
    EXPECT_EQ(marked(c_.forms.order_header), (std::set<int>{2}));
    // Account 200 exists and differs from the configured number, so this pass has no reason of its
    // own to set the flag. It would only carry along what the first pass left in the header.
    fill_header({{2, "200"}});
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, false), 0);
    EXPECT_EQ(c_.header().inventory_so(), 'N');
}

INSTANTIATE_TEST_SUITE_P(Table, RejectedInventoryAccount,
                         ::testing::Values(InventoryAccountCase{0, ""}, InventoryAccountCase{300, "300"}),
                         [](const auto& info) {
                             return "configured_" + std::to_string(info.param.configured) + "_typed_" +
                                    test::case_name(info.param.rejected_account);
                         });

TEST_F(EntryChecks, EveryRejectedHeaderFieldIsMarkedInOnePass) {
    // Each field fails in its own way: customer 0, an account not on file, an empty salesperson
    // and due date, a terms code not on file, and a date in month 13. The result is 1 however many
    // fields are marked, so the marks alone tell which ones failed.
    fill_header({{1, "0"}, {2, "999"}, {7, ""}, {9, ""}, {11, "Q"}, {13, "13/45/96"}});
    EXPECT_EQ(check_order_header_form(rig_.m(), c_, false), 1);
    EXPECT_EQ(marked(c_.forms.order_header), (std::set<int>{1, 2, 7, 9, 11, 13}));
    // The next pass starts from clear marks.
    fill_header();
    EXPECT_EQ(check_order_header_form(rig_.m(), c_, false), 0);
    EXPECT_TRUE(marked(c_.forms.order_header).empty());
}

// The last member is the printed flag expected after the check. The typed flag counts only while
// the revision stays the same: stored 1 and typed 2 gives 'N' despite the typed "Y", stored 1 and
// typed 1 keeps 'Y', and an empty answer is stored as '\0'.
struct RevisionCase {
    int stored_revision;
    const char* typed_revision;
    const char* typed_printed;
    char printed;
};

class HeaderRevision : public EntryChecks, public ::testing::WithParamInterface<RevisionCase> {};

TEST_P(HeaderRevision, ANewRevisionMarksTheOrderUnprinted) {
    const RevisionCase& rc = GetParam();
    // The stored revision must be in the header before the check, which compares the typed one
    // with it and then overwrites it.
    c_.header().set_revision(static_cast<std::int8_t>(rc.stored_revision));
    fill_header({{14, rc.typed_revision}, {16, rc.typed_printed}, {15, "20"}});
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, false), 0);
    EXPECT_EQ(c_.header().printed(), rc.printed);
    EXPECT_EQ(c_.header().revision(), std::atoi(rc.typed_revision));
    EXPECT_EQ(c_.header().status(), 20);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderRevision,
                         ::testing::Values(RevisionCase{1, "2", "Y", 'N'}, RevisionCase{1, "1", "Y", 'Y'},
                                           RevisionCase{0, "0", "N", 'N'}, RevisionCase{3, "3", "", '\0'}),
                         [](const auto& info) {
                             return "stored_" + std::to_string(info.param.stored_revision) + "_typed_" +
                                    test::case_name(info.param.typed_revision) + "_printed_" +
                                    test::case_name(info.param.typed_printed);
                         });

// The empty due date rejects the first pass while revision 2 is already typed. Had that pass
// stored the 2, the second would compare 2 with 2, see no new revision and keep the typed "Y".
TEST_F(EntryChecks, ANewRevisionStillMarksTheOrderUnprintedAfterARejectedPass) {
    c_.header().set_revision(1);
    fill_header({{9, ""}, {14, "2"}, {16, "Y"}});
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, false), 1);
    fill_header({{14, "2"}, {16, "Y"}});
    ASSERT_EQ(check_order_header_form(rig_.m(), c_, false), 0);
    EXPECT_EQ(c_.header().revision(), 2);
    EXPECT_EQ(c_.header().printed(), 'N');
}

TEST_F(EntryChecks, TheCustomerDefaultsFillSalespersonTermsAndDiscount) {
    Screen& screen = rig_.screen();
    // A cursor place and colour that the hook has no use for, so the checks at the end show that
    // it puts both back after painting the defaults.
    screen.go_to(30, 6);
    screen.set_attribute(0x1A);
    customer_defaults_hook(rig_.m(), c_, order_header_form_kind, 1, "15");
    const OrderHeaderForm& f = c_.forms.order_header;
    EXPECT_EQ(f[7].value_text(), "7");
    EXPECT_EQ(f[11].value_text(), "N");
    EXPECT_EQ(f[12].value_text(), "2.25");  // four significant digits, not cut
    // The arguments change order between these two calls: row_text takes the row first, then the
    // column, while attribute_at takes the column first. Both look at column 21 of row 16.
    EXPECT_EQ(screen.row_text(16, 21, 4), "7   ");
    EXPECT_EQ(screen.attribute_at(21, 16), rig_.m().display.text_color(ui::data_screen));
    EXPECT_EQ(screen.cursor_x(), 30);
    EXPECT_EQ(screen.cursor_y(), 6);
    EXPECT_EQ(screen.attribute(), 0x1A);
}

// The first call has an unknown number in the right field, the second a known number in the wrong
// field. The "9" typed beforehand shows that neither call clears or replaces a value, and the
// blank screen cells that neither paints one.
TEST_F(EntryChecks, AnUnknownCustomerGivesNoDefaults) {
    c_.forms.order_header[7].set_value("9");
    customer_defaults_hook(rig_.m(), c_, order_header_form_kind, 1, "99");
    customer_defaults_hook(rig_.m(), c_, order_header_form_kind, 2, "15");  // not the customer field
    EXPECT_EQ(c_.forms.order_header[7].value_text(), "9");
    EXPECT_EQ(c_.forms.order_header[11].value_text(), "");
    EXPECT_EQ(rig_.screen().row_text(16, 21, 4), "    ");
}

// The load takes its values from the record in the context, so that must be read first. The
// discount of 2.25 is shown as "2.3": an exact half goes up, where rounding to even would give
// "2.2".
TEST_F(EntryChecks, AChangedCustomerIsLoadedWithCutPercentagesAndNoCopy) {
    read_master_record(rig_.m(), 1, c_.customer());
    load_customer_form(rig_.m(), c_, false);
    const CustomerForm& f = c_.forms.customer;
    EXPECT_EQ(f[2].value_text(), "7");
    EXPECT_EQ(f[3].value_text(), "ACME");
    EXPECT_EQ(f[9].value_text(), "N");
    EXPECT_EQ(f[16].value_text(), "N");
    EXPECT_EQ(f[17].value_text(), "");
    EXPECT_EQ(f[18].value_text(), "Y");
    EXPECT_EQ(f[19].value_text(), "2.3");
    EXPECT_EQ(f[20].value_text(), "1.5");
    EXPECT_EQ(f[21].value_text(), "5000");
    // Accepting it unchanged stores the same bytes.
    const CustomerRecord before = c_.customer();
    ASSERT_EQ(check_customer_form(rig_.m(), c_, false), 0);
    // Comparing whole records, with only the discount adjusted, also catches a field that the form
    // changes without showing it.
    CustomerRecord expected = before;
    expected.set_discount_pct(2.3f);  // what the cut text reads back as
    EXPECT_EQ(c_.customer(), expected);
}

TEST_F(EntryChecks, ANewCustomerStartsWithCopyYesAndNoExemption) {
    load_customer_form(rig_.m(), c_, true);
    const CustomerForm& f = c_.forms.customer;
    for (int i : {2, 16, 17, 19, 20, 21}) EXPECT_EQ(f[static_cast<std::size_t>(i)].value_text(), "") << i;
    EXPECT_EQ(f[9].value_text(), "Y");
    EXPECT_EQ(f[18].value_text(), "N");
}

// The two results differ: 1 means marked fields to correct, -1 an empty customer number. The -1
// comes back although the "X" is still in field 9, so the missing number decides first.
TEST_F(EntryChecks, ACopyAnswerOtherThanYOrNIsRejected) {
    load_customer_form(rig_.m(), c_, true);
    CustomerForm& f = c_.forms.customer;
    f[1].set_value("30");
    f[2].set_value("7");
    f[9].set_value("X");
    f[16].set_value("N");
    EXPECT_EQ(check_customer_form(rig_.m(), c_, true), 1);
    EXPECT_EQ(marked(f), (std::set<int>{9}));
    f[1].set_value("");
    EXPECT_EQ(check_customer_form(rig_.m(), c_, true), -1);
}

TEST_F(EntryChecks, RatesAndTermsLoadAsTheyAreShown) {
    read_master_record(rig_.m(), 1, c_.sales_tax);
    load_sales_tax_form(c_);
    EXPECT_EQ(c_.forms.sales_tax[3].value_text(), "0.1");
    c_.terms.set_terms_code("D");
    // 1.125 is exact in a float, so "1.13" pins that a half is rounded up. Fields 3 and 4 were
    // never set in the record, and their zeros are shown as empty texts.
    c_.terms.set_discount_pct(1.125f);
    load_terms_form(c_);
    EXPECT_EQ(c_.forms.terms[3].value_text(), "");
    EXPECT_EQ(c_.forms.terms[4].value_text(), "");
    EXPECT_EQ(c_.forms.terms[5].value_text(), "1.13");
}

// The credit check asks; the key answers.
class CreditQuestion : public EntryChecks {
protected:
    // One key for each question, in order: N for the first new header, Y for the second. The later
    // change asks nothing and needs no key, so another question in between would shift the
    // answers.
    CreditQuestion() : EntryChecks("NY") {}
};

// Customer 16 owes 6000 against a limit of 5000, hence the 1000 in the question. Refusing gives -1
// and not 1, since no field is wrong.
TEST_F(CreditQuestion, ACustomerOverTheLimitIsAskedAboutWhenTheHeaderIsNew) {
    fill_header({{1, "16"}});
    EXPECT_EQ(check_order_header_form(rig_.m(), c_, true), -1);  // N
    EXPECT_TRUE(rig_.was_shown("Customer is over the Credit Limit of 5000 by 1000, continue (N/y)"));
    EXPECT_EQ(check_order_header_form(rig_.m(), c_, true), 0);  // Y
    // A change is never asked about.
    EXPECT_EQ(check_order_header_form(rig_.m(), c_, false), 0);
}

TEST_F(CreditQuestion, AnUnknownCustomerIsRejectedWithoutAQuestion) {
    // Customer 16, over its limit, is the file's last record: a failed
    // search must not ask about it.
    fill_header({{1, "99"}});
    // The result also shows that nothing was asked: a question would have taken the N from the key
    // script and returned -1.
    EXPECT_EQ(check_order_header_form(rig_.m(), c_, true), 1);
    EXPECT_EQ(marked(c_.forms.order_header), (std::set<int>{1}));
    EXPECT_FALSE(rig_.was_shown("Credit Limit"));
}

}  // namespace
}  // namespace qk::entry
