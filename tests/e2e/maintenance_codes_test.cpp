// Salespersons, marketing accounts, sales tax and terms codes from the
// FILE MAINT. column, run as the real module: stored records byte for byte,
// and the reference checks of the deletes.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/maintenance_fixture.h"

namespace qk::e2e {
namespace {

using test::RunResult;
using test::Snapshot;

// Plays maintenance key scripts against the installation that MaintenanceRun writes, then reads
// the data files back and compares bytes. Two parameterised suites cover adds, one for records
// that are stored and one for keys that are refused; the single tests cover a change and the
// deletes. Other files refer to a record by its position, and a delete empties the record in
// place, so positions stay valid. Tests that need more data call put before run. Exit code 3 is
// asserted right after each run, so that a run that ended otherwise isn't reported as a wrong
// file.
struct AddCase {
    const char* name;
    std::string script;  // ends with F1 on the empty form that follows the record
    std::string file;
    std::size_t record_size;
    int record;           // where the new record goes
    std::string expected;
};

// gtest finds this by argument-dependent lookup and prints the case name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

// Fields not set here keep the record's default, so the byte comparison also shows that the form
// left them at it.
std::vector<AddCase> add_cases() {
    SalespersonRecord s;
    s.set_salesperson_no(8);
    s.set_first_name("BOB");
    s.set_last_name("JONES");
    s.set_clock_no(12);
    s.set_region(3);
    MarketingAccountRecord a;
    a.set_account_no(400);
    a.set_description("NEW ACCOUNT");
    SalesTaxRecord t;
    t.set_tax_code("WI");
    t.set_description("WISCONSIN");
    t.set_tax_rate(5.5f);
    TermsRecord tm;
    tm.set_terms_code("D");
    tm.set_description("2/10 NET 30");
    tm.set_net_days(30);
    tm.set_discount_days(10);
    tm.set_discount_pct(2);
    // The slot number equals the count of records the fixture writes, reserved one included:
    // QKTM.DAT has three (0 to 2), so the new one is record 3. F1 straight after the last value,
    // without Enter, still takes that value.
    return {
        {"salesperson", "F2A8<Enter>BOB<Enter>JONES<Enter>12<Enter>3<F1><F1>", "QKSP.DAT", SalespersonRecord::size, 2,
         bytes_of(s)},
        {"account", "F4A400<Enter>NEW ACCOUNT<F1><F1>", "QKSAC.DAT", MarketingAccountRecord::size, 4, bytes_of(a)},
        {"sales_tax", "F5AWI<Enter>WISCONSIN<Enter>5.5<F1><F1>", "QKST.DAT", SalesTaxRecord::size, 2, bytes_of(t)},
        {"terms", "F6AD<Enter>2/10 NET 30<Enter>30<Enter>10<Enter>2<F1><F1>", "QKTM.DAT", TermsRecord::size, 3,
         bytes_of(tm)},
    };
}

class AddRun : public MaintenanceRun, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddRun, StoresTheNewRecordInTheNextSlot) {
    const AddCase& c = GetParam();
    const std::string before = file(c.file);
    RunResult r = run(c.script);
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const std::string after = file(c.file);
    // Terms, for example, must now be (3 + 1) records long. Being fatal, this check also keeps the
    // substr calls below from starting past the end of a short file.
    ASSERT_EQ(after.size(), static_cast<std::size_t>(c.record + 1) * c.record_size);
    EXPECT_EQ(after.substr(0, before.size()), before);
    // Takes everything from the new slot to the end, which the size check has made exactly one
    // record.
    EXPECT_EQ(after.substr(static_cast<std::size_t>(c.record) * c.record_size), c.expected);
}

// The case names become part of the test names, where gtest accepts only letters, digits and
// underscores, and they must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Kinds, AddRun, ::testing::ValuesIn(add_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedAdd {
    const char* name;
    std::string script;
    std::string file;
    std::string prompt;  // of the key field, shown marked
};

void PrintTo(const RefusedAdd& c, std::ostream* os) { *os << c.name; }

class RefusedAddRun : public MaintenanceRun, public ::testing::WithParamInterface<RefusedAdd> {};

// F1 submits the form with the bad key and Esc then leaves it, since a refused record keeps the
// form open.
TEST_P(RefusedAddRun, AKeyOnFileIsMarkedAndNothingStored) {
    const RefusedAdd& c = GetParam();
    const std::string before = file(c.file);
    RunResult r = run(c.script + "<F1><Esc>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* s = r.trace.last_with("DATA INPUT ERROR");
    ASSERT_NE(s, nullptr);
    // The prompt text begins with a blank in column 1, so the colour is read at column 2, on its
    // first letter.
    EXPECT_EQ(s->text(1, 4, static_cast<int>(c.prompt.size())), c.prompt);
    EXPECT_EQ(s->attribute(2, 4), input_text_colour);
    // Row 6 holds the second field; its normal colour shows that the mark is on the key alone.
    EXPECT_EQ(s->attribute(2, 6), main_text_colour);
    EXPECT_EQ(file(c.file), before);
}

// Keys 7, 200, IL and N are in the fixture's files. The numbers 0 and -5 belong to none of its
// live records, yet they are refused in the same way.
INSTANTIATE_TEST_SUITE_P(Kinds, RefusedAddRun,
                         ::testing::Values(RefusedAdd{"salesperson", "F2A7<Enter>X", "QKSP.DAT", " SalesPerson No."},
                                           RefusedAdd{"salesperson_zero", "F2A0<Enter>X", "QKSP.DAT",
                                                      " SalesPerson No."},
                                           RefusedAdd{"account", "F4A200<Enter>X", "QKSAC.DAT", " Account No."},
                                           RefusedAdd{"account_negative", "F4A-5<Enter>X", "QKSAC.DAT",
                                                      " Account No."},
                                           RefusedAdd{"sales_tax", "F5AIL<Enter>X", "QKST.DAT", " Code (State)"},
                                           RefusedAdd{"terms", "F6AN<Enter>X", "QKTM.DAT", " Code"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaintenanceRun, ChangingASalesTaxCodeShowsItsFieldsAndKeepsTheKey) {
    RunResult r = run("F5CIL<Enter><Enter><F2>7.5<F1><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* form = r.trace.first_with("CHANGE SALES TAX CODE  IL");
    ASSERT_NE(form, nullptr);
    // The first field on the form is the description: the key appears in the title and can't be
    // edited.
    EXPECT_EQ(form->text(1, 4, 32), " Description   <ILLINOIS       >");
    EXPECT_EQ(form->text(1, 6, 22), " Rate (%)      <6.25 >");
    // Starts from the stored record and alters the rate alone, so a changed code or description
    // would fail the comparison.
    SalesTaxRecord expected = tax_il();
    expected.set_tax_rate(7.5f);
    EXPECT_EQ(bytes_of(record_at<SalesTaxRecord>(file("QKST.DAT"), 1)), bytes_of(expected));
}

// Terms C is record 2, which customer 15, the open order and the invoice all refer to, so each of
// the three checks has something to find.
TEST_F(MaintenanceRun, ATermsCodeInUseEverywhereShowsAllThreeRefusalsAndStays) {
    const std::string before = file("QKTM.DAT");
    RunResult r = run("F6DC<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* s = r.trace.last_with("DELETE A TERMS CODE");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text(1, 4, 23), " Terms Code to Delete <");
    // Each refusal has its own row below the prompt. The comparison takes one column more than the
    // message, so the text must also end there.
    for (const auto& [row, message] : std::vector<std::pair<int, std::string>>{
             {5, " There is an Customer # with this number. Can't delete"},
             {6, " There is an S/O with this code. Can't delete"},
             {7, " There is an INVOICE with this code. Can't delete"}})
        EXPECT_EQ(s->text(1, row, static_cast<int>(message.size()) + 1), message + " ") << row;
    EXPECT_FALSE(s->contains("DELETED"));
    EXPECT_EQ(file("QKTM.DAT"), before);
}

// Account 100 is the configured inventory account, and the fixture's one order uses account 200.
// The configuration is therefore the single reason for the refusal.
TEST_F(MaintenanceRun, TheInventoryAccountIsNotDeletedEvenWithoutOrders) {
    const std::string before = file("QKSAC.DAT");
    RunResult r = run("F4D100<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* s = r.trace.last_with("This number is in the Configuration. Can't delete");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->contains("open S/O"));
    EXPECT_FALSE(s->contains("DELETED"));
    EXPECT_EQ(file("QKSAC.DAT"), before);
}

TEST_F(MaintenanceRun, AnAccountOfAnOpenOrderStaysAndAnUnusedOneIsEmptied) {
    // Two numbers are entered in one visit to the screen, and Enter on the empty prompt ends it.
    RunResult r = run("F4D200<Enter>300<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* s = r.trace.last_with("    DELETED");
    ASSERT_NE(s, nullptr);
    // Looked up in the snapshot that shows DELETED, so the refusal for 200 must still be on the
    // screen when 300 is deleted.
    EXPECT_TRUE(s->contains(" There is an open S/O with this number. Can't delete"));
    const std::string sac = file("QKSAC.DAT");
    EXPECT_EQ(bytes_of(record_at<MarketingAccountRecord>(sac, 2)), bytes_of(account(200, "SERVICE")));
    // The number becomes 0 and the description SPARE stays in the record.
    MarketingAccountRecord emptied = account(300, "SPARE");
    emptied.set_account_no(0);
    EXPECT_EQ(bytes_of(record_at<MarketingAccountRecord>(sac, 3)), bytes_of(emptied));
}

// The emptied customer record still holds terms record 1, as a customer delete clears just the
// number. The last step therefore works only if the reference check passes over customers with
// number 0.
TEST_F(MaintenanceRun, DeletingACodeClearsOnlyItsFirstByte) {
    // Terms N is used by customer 12 only; once the customer is gone it can go.
    RunResult r = run("F6DN<Enter><Enter>F1D12<Enter><Enter>F6DN<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* refused = r.trace.first_with(" There is an Customer # with this number. Can't delete");
    ASSERT_NE(refused, nullptr);
    // The order and the invoice use terms C, so for N the customer is the one reason given.
    EXPECT_FALSE(refused->contains("S/O with this code"));
    TermsRecord expected = terms("N", "NET 30", 30);
    // Changed directly in the bytes: the code's first byte goes to 0, and the description and net
    // days must survive.
    expected.bytes()[0] = 0;
    EXPECT_EQ(bytes_of(record_at<TermsRecord>(file("QKTM.DAT"), 1)), bytes_of(expected));
}

// Customer 12 refers to tax record 1, which is IL; customer 15 has no tax record.
TEST_F(MaintenanceRun, ASalesTaxCodeOfACustomerIsNotDeleted) {
    const std::string before = file("QKST.DAT");
    RunResult r = run("F5DIL<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with(" There is an Customer # with this number. Can't delete"), nullptr);
    EXPECT_EQ(file("QKST.DAT"), before);
}

TEST_F(MaintenanceRun, ASalespersonOfAnOpenOrderIsNotDeleted) {
    RunResult r = run("F2D7<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* s = r.trace.last_with("SALESPERSON NUMBER DELETE");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->contains(" There is an open S/O with this number, Can't delete."));
    // Both history files hold just their reserved record here, so neither history message may
    // appear.
    EXPECT_FALSE(s->contains("History"));
    EXPECT_FALSE(s->contains("Comm. History"));
    EXPECT_EQ(bytes_of(record_at<SalespersonRecord>(file("QKSP.DAT"), 1)), bytes_of(salesperson_7()));
}

// Salesperson 9 is placed in record 2. The history order refers to that record and to customer
// record 1, which is customer 12, and the commission record refers to salesperson record 2 as
// well. These are record positions, not the numbers typed at the prompts.
TEST_F(MaintenanceRun, HistoryAndCommissionHistoryKeepASalespersonAndACustomer) {
    SalespersonRecord nine;
    nine.set_salesperson_no(9);
    nine.set_last_name("NINE");
    put("QKSP.DAT", file_of<SalespersonRecord>({SalespersonRecord::reserved(), salesperson_7(), nine}));
    SalesOrderHistoryRecord old_order;
    old_order.set_so_no("H1");
    old_order.set_customer_rec(1);
    old_order.set_salesperson_rec(2);
    put("QKSOHIN.DAT", file_of<SalesOrderHistoryRecord>({SalesOrderHistoryRecord::reserved(), old_order}));
    CommissionHistoryRecord closed;
    closed.set_salesperson_rec(2);
    put("QKCH.DAT", file_of<CommissionHistoryRecord>({CommissionHistoryRecord::reserved(), closed}));
    // Read after the files are replaced and before the run, so the comparison at the end is with
    // this test's own data.
    const std::string sp = file("QKSP.DAT"), cu = file("QKCU.DAT");

    RunResult r = run("F2D9<Enter><Enter>F1D12<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    const Snapshot* s = r.trace.last_with("SALESPERSON NUMBER DELETE");
    ASSERT_NE(s, nullptr);
    // Both reasons are shown together on rows 4 and 5; the blanks at the end are part of the
    // check.
    EXPECT_EQ(s->text(1, 4, 59), " There is a History S/O with this number, Can't delete.    ");
    EXPECT_EQ(s->text(1, 5, 57), " There is Comm. History with this number, Can't delete.  ");
    // The open order belongs to salesperson 7, so 9 is held by history alone.
    EXPECT_FALSE(s->contains("open S/O"));
    const Snapshot* c = r.trace.last_with("DELETE A CUSTOMER NUMBER");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->contains(" There is a History S/O with this #, Can't delete."));
    EXPECT_EQ(file("QKSP.DAT"), sp);
    EXPECT_EQ(file("QKCU.DAT"), cu);
}

TEST_F(MaintenanceRun, ADeletedSalespersonNumberCanBeAddedAgainIntoItsSlot) {
    SalespersonRecord nine;
    nine.set_salesperson_no(9);
    nine.set_last_name("NINE");
    // Gives the old record a value that the add form script never types, to see whether it
    // outlives the delete and the new add.
    nine.set_bookings(50);
    put("QKSP.DAT", file_of<SalespersonRecord>({SalespersonRecord::reserved(), salesperson_7(), nine}));
    RunResult r = run("F2D9<Enter><Enter>F2A9<Enter>NEW<Enter>NINE<F1><F1>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with("   DELETED"), nullptr);
    const std::string sp = file("QKSP.DAT");
    // Still three records: the add took the emptied slot 2 instead of appending a fourth.
    ASSERT_EQ(sp.size(), 3 * SalespersonRecord::size);
    // Built from a new record with bookings left at the default, so the old 50 must be gone from
    // the reused slot.
    SalespersonRecord again;
    again.set_salesperson_no(9);
    again.set_first_name("NEW");
    again.set_last_name("NINE");
    EXPECT_EQ(bytes_of(record_at<SalespersonRecord>(sp, 2)), bytes_of(again));
}

}  // namespace
}  // namespace qk::e2e
