// Adding, changing and deleting customers from the FILE MAINT. column, run
// as the real module; every stored record is compared byte for byte.

#include <string>

#include "tests/e2e/maintenance_fixture.h"

namespace qk::e2e {
namespace {

using test::RunResult;
using test::Snapshot;

// FILE MAINT., "1 Customer Number", then the sub-list entry.
const std::string add_customer = "F1A";
const std::string change_customer = "F1C";
const std::string delete_customer = "F1D";

// Fields 2 to 8 of a new customer, from field 2 on (salesperson 7).
const std::string bill_to = "7<Enter>NEW CO<Enter>SUITE 2<Enter>5 OAK AVE<Enter>PEORIA, IL<Enter>61602<Enter>"
                            "309-555-0100<Enter>";
// From the first field of page 2 to "Terms Code", then code N.
const std::string terms_n = "<PgDn><Enter><Enter><Enter><Enter><Enter>N";
// Fields 10 to 15 typed on the first and second page.
const std::string other_ship_to = "ELSEWHERE<PgDn>X2<Enter>X ST<Enter>X CITY<Enter>99999<Enter>555<Enter>";

// The record that bill_to with copy Y gives, before the page-2 fields.
CustomerRecord new_customer(std::int16_t number) {
    CustomerRecord c;
    c.set_customer_no(number);
    c.set_salesperson_no(7);
    c.set_bill_to_name1("NEW CO");
    c.set_bill_to_name2("SUITE 2");
    c.set_bill_to_street("5 OAK AVE");
    c.set_bill_to_city_st("PEORIA, IL");
    c.set_bill_to_zip("61602");
    c.set_bill_to_phone("309-555-0100");
    c.set_ship_to_name1("NEW CO");
    c.set_ship_to_name2("SUITE 2");
    c.set_ship_to_street("5 OAK AVE");
    c.set_ship_to_city_st("PEORIA, IL");
    c.set_ship_to_zip("61602");
    c.set_ship_to_phone("309-555-0100");
    return c;
}

// The page of the customer form that shows the error box and the prompt.
const Snapshot* error_page(const RunResult& r, const std::string& prompt) {
    for (const Snapshot& s : r.trace.snapshots)
        if (s.contains("DATA INPUT ERROR") && s.contains(prompt)) return &s;
    return nullptr;
}

// The prompt colour of the field on the given row of a page.
int prompt_colour(const Snapshot& s, int row) { return s.attribute(2, row); }

TEST_F(MaintenanceRun, CopyShipToYesStoresTheBillToFieldsWhateverTheShipToFieldsHold) {
    // Field 9 keeps its "Y"; page 2: terms N, no tax code, exemption left
    // "N", discount, finance charge; page 3: credit limit. The empty form
    // that follows ends adding at F1.
    RunResult r = run(add_customer + "20<Enter>" + bill_to + "<Enter>" + other_ship_to +
                      "N<Enter><Enter><Enter>2.5<Enter>1.5<PgDn>5000<F1><F1>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* form = r.trace.first_with("ADD CUSTOMER NUMBER");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->text(1, 4, 21), " Customer No.  <    >");
    EXPECT_EQ(form->text(1, 20, 24), " Copy Ship to (Y/N)  <Y>");

    CustomerRecord expected = new_customer(20);
    expected.set_terms_rec(1);
    expected.set_tax_rec(0);
    expected.set_tax_exempt("N");
    expected.set_discount_pct(2.5f);
    expected.set_finance_charge_pct(1.5f);
    expected.set_credit_limit(5000);
    const std::string cu = file("QKCU.DAT");
    ASSERT_EQ(cu.size(), 4 * CustomerRecord::size);
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(cu, 3)), bytes_of(expected));
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(cu, 2)), bytes_of(customer_15()));
}

// A file-size limit makes the append fail (EFBIG) instead of killing the
// module: the failure message, no partial record, and the run goes on. The
// customer file is made larger than the trace will grow, which the same
// limit holds.
TEST_F(MaintenanceRun, AFileSizeLimitRefusesTheRecordAndLeavesNoPartOfIt) {
    std::vector<CustomerRecord> customers{CustomerRecord::reserved(), customer_12(), customer_15()};
    for (std::int16_t n = 100; n < 12000; ++n) {
        customers.push_back(customer_12());
        customers.back().set_customer_no(n);
    }
    put("QKCU.DAT", file_of(customers));
    const std::size_t size = customers.size() * CustomerRecord::size;
    test::RunOptions options;
    options.directory = dir_.path();
    options.env = {{"QK_TODAY", "1996-03-15"}};
    options.file_size_limit = static_cast<long long>(size) + 100;
    RunResult r = test::run_script("qkmkt", {"1", "0", "QK"},
                                   add_customer + "20<Enter>" + bill_to + terms_n + "<F1>x<F1>", options);
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.first_with("CAN'T WRITE QKCU.DAT - RECORD NOT SAVED"), nullptr);
    EXPECT_EQ(file("QKCU.DAT").size(), size);
}

TEST_F(MaintenanceRun, CustomerNumberZeroIsRejectedAtFieldOne) {
    RunResult r = run(add_customer + "0<Enter>" + bill_to + terms_n + "<F1><Esc>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* page = error_page(r, " Customer No.");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(prompt_colour(*page, 4), input_text_colour);
    EXPECT_EQ(prompt_colour(*page, 6), main_text_colour);  // salesperson 7 exists
    EXPECT_EQ(page->text(29, 23, 22), "\u2551  DATA INPUT ERROR  \u2551");
    EXPECT_EQ(r.trace.count_events("BEEP 500 15"), 1);
    EXPECT_EQ(file("QKCU.DAT").size(), 3 * CustomerRecord::size);
}

TEST_F(MaintenanceRun, AnExistingNumberIsRejectedAndTheOtherFieldsAreCheckedInTheSamePass) {
    // Customer 15 exists, salesperson 99 does not, the terms code is empty
    // and tax code ZZ is unknown: all four are marked at once.
    const std::string wrong_bill_to = "99" + bill_to.substr(1);
    RunResult r = run(add_customer + "15<Enter>" + wrong_bill_to + "<PgDn><Enter><Enter><Enter><Enter><Enter><Enter>ZZ<F1>"
                           "<PgDn><Esc>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* marked1 = error_page(r, " Customer No.");
    ASSERT_NE(marked1, nullptr);
    EXPECT_EQ(prompt_colour(*marked1, 4), input_text_colour);   // field 1
    EXPECT_EQ(prompt_colour(*marked1, 6), input_text_colour);   // field 2
    EXPECT_EQ(prompt_colour(*marked1, 8), main_text_colour);    // field 3
    EXPECT_EQ(prompt_colour(*marked1, 20), main_text_colour);   // field 9 holds "Y"
    const Snapshot* marked2 = error_page(r, " Sales Tax Code");
    ASSERT_NE(marked2, nullptr);
    EXPECT_EQ(marked2->text(1, 14, 12), " Terms Code ");
    EXPECT_EQ(prompt_colour(*marked2, 14), input_text_colour);  // field 16, empty
    EXPECT_EQ(prompt_colour(*marked2, 16), input_text_colour);  // field 17, ZZ
    EXPECT_EQ(prompt_colour(*marked2, 18), main_text_colour);   // field 18
    EXPECT_EQ(file("QKCU.DAT").size(), 3 * CustomerRecord::size);
}

TEST_F(MaintenanceRun, AnEmptyTaxCodeStoresNoneAndAKnownOneItsRecord) {
    // Customer 21 with tax code IL, then customer 22 with none.
    const std::string tail = terms_n + "<Enter>";
    RunResult r = run(add_customer + "21<Enter>" + bill_to + tail + "IL<F1>" + "22<Enter>" + bill_to + tail +
                      "<F1><F1>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const std::string cu = file("QKCU.DAT");
    ASSERT_EQ(cu.size(), 5 * CustomerRecord::size);
    CustomerRecord with_tax = new_customer(21);
    with_tax.set_terms_rec(1);
    with_tax.set_tax_rec(1);
    with_tax.set_tax_exempt("N");
    CustomerRecord without_tax = new_customer(22);
    without_tax.set_terms_rec(1);
    without_tax.set_tax_exempt("N");
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(cu, 3)), bytes_of(with_tax));
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(cu, 4)), bytes_of(without_tax));
}

TEST_F(MaintenanceRun, ChangeLoadsNoCopySoTheShipToFieldsStay) {
    RunResult r = run(change_customer + "15<Enter><F1><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* form = r.trace.first_with("CHANGE CUSTOMER NUMBER 15");
    ASSERT_NE(form, nullptr);
    // Field 1 is the key and not shown: the page starts at field 2.
    EXPECT_EQ(form->text(1, 4, 24), " Salesperson No.  <7   >");
    EXPECT_EQ(form->text(1, 18, 24), " Copy Ship to (Y/N)  <N>");
    EXPECT_EQ(form->text(1, 20, 19), " Ship to Name1  <FI");
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(file("QKCU.DAT"), 2)), bytes_of(customer_15()));
}

TEST_F(MaintenanceRun, ChangeWithCopyYesTakesTheBillToFieldsAndKeepsTheBalance) {
    // Field 9 is the eighth field of the first page.
    RunResult r = run(change_customer + "15<Enter><Down><Down><Down><Down><Down><Down><Down>Y<F1><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    CustomerRecord expected = customer_15();
    expected.set_ship_to_name1("FIFTEEN LTD");
    expected.set_ship_to_name2("");
    expected.set_ship_to_street("1 BILL ST");
    expected.set_ship_to_city_st("BILLTOWN, OH");
    expected.set_ship_to_zip("");
    expected.set_ship_to_phone("");
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(file("QKCU.DAT"), 2)), bytes_of(expected));
}

TEST_F(MaintenanceRun, TwelveAAtTheCustomerPromptFindsCustomer12) {
    RunResult r = run(change_customer + "12A<Enter><Esc>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.first_with("CHANGE CUSTOMER NUMBER 12"), nullptr);

    r = run(delete_customer + "12A<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.first_with("DELETE A CUSTOMER NUMBER"), nullptr);
    EXPECT_NE(r.trace.last_with("   DELETED"), nullptr);
    CustomerRecord deleted = customer_12();
    deleted.set_customer_no(0);
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(file("QKCU.DAT"), 1)), bytes_of(deleted));
}

TEST_F(MaintenanceRun, ACustomerOfAnOpenOrderIsNotDeleted) {
    RunResult r = run(delete_customer + "15<Enter>99<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* s = r.trace.last_with("There is an open S/O with this #, Can't delete.");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->contains("History S/O"));
    EXPECT_NE(r.trace.last_with("This is not a valid Customer number."), nullptr);
    EXPECT_EQ(bytes_of(record_at<CustomerRecord>(file("QKCU.DAT"), 2)), bytes_of(customer_15()));
}

}  // namespace
}  // namespace qk::e2e
