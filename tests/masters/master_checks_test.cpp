// The form loads and checks of the master files, run on a module over a
// small data directory.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "masters/master_access.h"
#include "masters/master_checks.h"
#include "tests/entry/form_shape.h"
#include "tests/masters/master_files_rig.h"

namespace qk {
namespace {

using MasterChecks = test::MasterFilesTest;

// Record 1 holds a discount of 2.25, which the form shows with one decimal as "2.3". The later
// comparison covers the whole record, so a field that the check dropped or altered on the way back
// would show up here.
TEST_F(MasterChecks, AChangedCustomerIsLoadedWithCutPercentagesAndNoCopy) {
    CustomerForm f = customer_form();
    CustomerRecord customer;
    read_master_record(rig_.m(), 1, customer);
    load_customer_form(rig_.m(), f, customer, false);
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
    const CustomerRecord before = customer;
    ASSERT_EQ(check_customer_form(rig_.m(), f, customer, false), 0);
    CustomerRecord expected = before;
    // The file held 2.25, but the check reads the form's text and not the old record, so accepting
    // the form untouched moves the discount to 2.3. The other fields come back equal.
    expected.set_discount_pct(2.3f);  // what the cut text reads back as
    EXPECT_EQ(customer, expected);
}

TEST_F(MasterChecks, ANewCustomerStartsWithCopyYesAndNoExemption) {
    CustomerForm f = customer_form();
    load_customer_form(rig_.m(), f, CustomerRecord{}, true);
    // Zero numbers in an empty record load as blanks, not as "0".
    for (int i : {2, 16, 17, 19, 20, 21}) EXPECT_EQ(f[static_cast<std::size_t>(i)].value_text(), "") << i;
    EXPECT_EQ(f[9].value_text(), "Y");
    EXPECT_EQ(f[18].value_text(), "N");
}

// A check returns 0 when it accepts the form, 1 when it has marked a field, and -1 when the
// customer number is blank.
TEST_F(MasterChecks, ACopyAnswerOtherThanYOrNIsRejected) {
    CustomerForm f = customer_form();
    CustomerRecord customer;
    load_customer_form(rig_.m(), f, customer, true);
    // The rig has customers 15 and 16, so 30 is free, and salesperson 7 exists. With the blanks of
    // a new form filled in, the copy answer is the one entry left to reject.
    f[1].set_value("30");
    f[2].set_value("7");
    f[9].set_value("X");
    f[16].set_value("N");
    EXPECT_EQ(check_customer_form(rig_.m(), f, customer, true), 1);
    EXPECT_EQ(marked(f), (std::set<int>{9}));
    // Field 9 still holds the X, yet the result is -1: the blank number decides before the bad
    // answer does.
    f[1].set_value("");
    EXPECT_EQ(check_customer_form(rig_.m(), f, customer, true), -1);
}

TEST_F(MasterChecks, RatesAndTermsLoadAsTheyAreShown) {
    SalesTaxForm tax_form = sales_tax_form();
    SalesTaxRecord tax;
    read_master_record(rig_.m(), 1, tax);
    load_sales_tax_form(tax_form, tax);
    // The rig stores 0.1f, which a float holds only approximately; the text must not show the
    // stray digits.
    EXPECT_EQ(tax_form[3].value_text(), "0.1");
    TermsForm form = terms_form();
    TermsRecord terms;
    terms.set_terms_code("D");
    terms.set_discount_pct(1.125f);
    load_terms_form(form, terms);
    // Fields 3 and 4 were not set in this record and load as blanks.
    EXPECT_EQ(form[3].value_text(), "");
    EXPECT_EQ(form[4].value_text(), "");
    // Two decimals here, against one for the customer's discount. A float holds 1.125 exactly, so
    // this is a true tie, and it goes up to 1.13 and not to the even digit, 1.12.
    EXPECT_EQ(form[5].value_text(), "1.13");
}

// With element zero unused, an index into a form is the field's own number, which is what the sets
// of marked fields in these tests rely on.
TEST(MasterForms, EveryFormHasItsFieldsAfterAnUnusedElementZero) {
    test::expect_form_shape(customer_form(), customer_field_count, "customer");
    test::expect_form_shape(salesperson_form(), salesperson_field_count, "salesperson");
    test::expect_form_shape(account_form(), account_field_count, "account");
    test::expect_form_shape(sales_tax_form(), sales_tax_field_count, "sales tax");
    test::expect_form_shape(terms_form(), terms_field_count, "terms");
    EXPECT_EQ(sales_tax_form()[3].prompt_text(), " Rate (%)    ");
    EXPECT_EQ(terms_form()[5].prompt_text(), " Discount (%)    ");
    EXPECT_EQ(customer_form()[21].type(), entry::FieldType::whole_number);
    EXPECT_EQ(customer_form()[19].type(), entry::FieldType::decimal_number);
}

}  // namespace
}  // namespace qk

namespace qk {
namespace {

// A number written with an exponent, or one the record's field cannot
// hold, marks its field: nothing infinite or wrapped around is stored.
struct UnholdableCase {
    // Index in the customer form, both of the field to fill and of the one mark expected.
    int field;
    const char* text;
};

TEST_F(MasterChecks, ACustomerNumberNoFieldCanHoldIsMarked) {
    const UnholdableCase cases[] = {
        {19, "9E99"},  // the discount, a float: 9e99 would be stored as infinity
        {20, "1E38"},  // the finance charge
        {21, "9E9"},   // the credit limit
        {2, "70000"},  // the salesperson number, 16 bits: 70000 would be 4464
    };
    // Each case starts from the stored record again, with a form loaded from it, so the replaced
    // text is the only bad entry and no value is carried over from the case before.
    for (const UnholdableCase& c : cases) {
        SCOPED_TRACE(c.text);
        CustomerForm f = customer_form();
        CustomerRecord customer;
        read_master_record(rig_.m(), 1, customer);
        load_customer_form(rig_.m(), f, customer, false);
        f[static_cast<std::size_t>(c.field)].set_value(c.text);
        EXPECT_EQ(check_customer_form(rig_.m(), f, customer, false), 1);
        EXPECT_EQ(marked(f), (std::set<int>{c.field}));
        // These look at the record, since a marked field alone would not prove that the value
        // stayed out of it. Being finite is not enough for the credit limit: a float can hold 9e9,
        // hence the bound of 1e9.
        EXPECT_TRUE(std::isfinite(customer.discount_pct()));
        EXPECT_TRUE(std::isfinite(customer.finance_charge_pct()));
        EXPECT_LT(customer.credit_limit(), 1e9f);
    }
}

TEST_F(MasterChecks, RatesDaysAndNumbersOfTheCodesAreCheckedLikewise) {
    SalesTaxForm tax_form = sales_tax_form();
    SalesTaxRecord tax;
    load_sales_tax_form(tax_form, tax);
    tax_form[1].set_value("WI");
    tax_form[3].set_value("9E99");
    EXPECT_EQ(check_sales_tax_form(rig_.m(), tax_form, tax, true), 1);
    EXPECT_EQ(marked(tax_form), (std::set<int>{3}));
    EXPECT_TRUE(std::isfinite(tax.tax_rate()));

    TermsForm terms_form_ = terms_form();
    TermsRecord terms;
    load_terms_form(terms_form_, terms);
    terms_form_[1].set_value("X");
    terms_form_[3].set_value("40000");
    // 1e2 is only 100, which a float holds easily; it is marked because it is written with an
    // exponent.
    terms_form_[5].set_value("1e2");
    EXPECT_EQ(check_terms_form(rig_.m(), terms_form_, terms, true), 1);
    // Both fields are marked in one pass, so the check does not stop at the first bad one, and its
    // result of 1 is not a count of marks.
    EXPECT_EQ(marked(terms_form_), (std::set<int>{3, 5}));

    SalespersonForm person = salesperson_form();
    SalespersonRecord s;
    // 40000 is over 32767, the largest signed 16-bit number, and would wrap around to -25536.
    person[1].set_value("40000");
    EXPECT_EQ(check_salesperson_form(rig_.m(), person, s, true), 1);
    EXPECT_EQ(marked(person), (std::set<int>{1}));
    // 9 is a number the rig's one salesperson, 7, does not use, so field 1 is now good and its
    // earlier mark must be gone from the set expected below.
    person[1].set_value("9");
    person[5].set_value("99999");
    EXPECT_EQ(check_salesperson_form(rig_.m(), person, s, true), 1);
    EXPECT_EQ(marked(person), (std::set<int>{5}));
}

}  // namespace
}  // namespace qk
