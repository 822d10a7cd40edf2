// The master file listings and the customer list, reached through the main
// menu of the real module on an installation whose module files were made
// by the "ZZ" launch mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/customer.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

// Runs the module on an installation in a temporary directory and compares its listings with
// literal text. Before each test the constructor writes the installation and makes one ZZ launch
// to create the module files. A test may then replace a data file through write_master_file, and
// this has to happen before run plays the keys. Screen checks read the snapshots in the returned
// trace, while the printer check reads the file named by QK_PRINTER. Today's date is fixed at
// 1996-05-14, so the printed date can be compared too.
class ListingRun : public ::testing::Test {
protected:
    ListingRun() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").calendar_around({1996, 5, 14}).write();
        // This launch ends with exit code 1. gtest's fatal assertions can't be used in a
        // constructor, so after a failure here the test body still runs.
        const test::RunResult init = run("", {"1", "0", "ZZ"});
        EXPECT_EQ(init.exit_code, 1);
    }

    test::RunResult run(const std::string& script, std::vector<std::string> args = {"1", "0", "QK"}) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-05-14"}, {"QK_PRINTER", printer_file()}};
        return test::run_script("qkmkt", args, script, options);
    }

    template <typename Record>
    void write_master_file(const std::string& name, std::vector<Record> live) const {
        // The vector is a by-value copy, so putting the reserved record in front leaves the
        // caller's list alone. It also moves live[0] to record 1 of the file.
        live.insert(live.begin(), Record::reserved());
        std::string bytes;
        for (const Record& r : live) bytes.append(reinterpret_cast<const char*>(r.bytes().data()), Record::size);
        test::write_file(install_.data_file(name), bytes);
    }

    std::string printer_file() const { return printer_dir_ / "printer.prn"; }
    std::string printed() const { return test::read_file(printer_file()); }

    // The directories are declared before install_ because members are built in this order and
    // install_ takes dir_.path().
    test::TempDir dir_;
    test::TempDir printer_dir_;
    suite::Installation install_;
};

// Fills to the 80 columns of a screen row; longer text would be cut.
std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

TEST_F(ListingRun, SixteenSalespersonsTakeTwoScreenPages) {
    std::vector<SalespersonRecord> people;
    // Written in reverse: record 1 is number 16, NAME P, and record 16 is number 1, NAME A. A
    // listing in file order would fail.
    for (int i = 0; i < 16; ++i) {
        SalespersonRecord r;
        r.set_salesperson_no(static_cast<std::int16_t>(16 - i));
        r.set_last_name(std::string("NAME ") + static_cast<char>('P' - i));
        r.set_first_name("FIRST");
        people.push_back(r);
    }
    write_master_file("QKSP.DAT", people);
    // INQUIRY, J Sales Person, the screen, the page pause, the closing pause.
    const test::RunResult r = run("IJ<Enter><Enter><Enter>");

    const test::Snapshot* first = r.trace.first_with("NAME A ");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->row(3), padded(" LastName          FirstName  Number  ClkNo Region "));
    EXPECT_EQ(first->row(5), padded(" NAME A           FIRST            1      0      0"));
    // Names start at row 5, so the fifteenth, NAME O, is on row 19 and the sixteenth goes to the
    // next page.
    EXPECT_EQ(first->text(1, 19, 8), " NAME O ");
    EXPECT_FALSE(first->contains("NAME P"));
    EXPECT_TRUE(first->contains("*** PRESS \"ESC\" FOR MENU"));
    const test::Snapshot* second = r.trace.first_with("NAME P ");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->row(5), padded(" NAME P           FIRST           16      0      0"));
    EXPECT_EQ(second->row(7), padded(" Number of Items  16"));
    EXPECT_FALSE(second->contains("NAME A"));
}

TEST_F(ListingRun, PrintedTermsListingMatchesItsBytes) {
    TermsRecord net;
    net.set_terms_code("N");
    net.set_description("NET 30");
    net.set_net_days(30);
    TermsRecord discount;
    discount.set_terms_code("D");
    discount.set_description("2% 10 NET 30");
    discount.set_net_days(30);
    discount.set_discount_days(10);
    discount.set_discount_pct(2.0f);
    write_master_file("QKTM.DAT", std::vector<TermsRecord>{net, discount});
    // INQUIRY, N Terms, the printer, standard options, the top-of-form pause.
    run("INP<Enter><Enter>");

    // The widths add up to 80 columns: 15 + 21 + 5 + 15 + 10 + 14.
    const std::string title = "       05/14/96" + std::string(21, ' ') + "TERMS" + std::string(15, ' ') +
                              "ACME TOOLS" + std::string(14, ' ');
    // The title ends in a bare carriage return, so the underscores go over the same line. Line
    // ends differ within the listing and are spelled out. Terms D comes before N although N is
    // stored first.
    const std::string expected =
        std::string("\x1B\x40") + title + "\r" + std::string(79, '_') + "\n\r" +
        "\n\r Code  Description      NetDay  DiscntDay  Discount(%) \n\r" + std::string(79, '-') + "\n\r" +
        "\n\r  D    2% 10 NET 30       30       10         2.00" +
        "\n\r  N    NET 30             30        0         0.00" + "\n\r" + "\r\n Number of Items  2" + "\n" +
        std::string(35, ' ') + "Page  1 of  1\n" + "\f";
    EXPECT_EQ(printed(), expected);
}

TEST_F(ListingRun, FreshlyInitializedFilesListNoRecordsFound) {
    // M Sale Tax on the screen, then I Customer Number for the whole file.
    const test::RunResult r = run("IM<Enter><Enter>II<Enter>F<Enter>");
    int found = 0;
    // Counts snapshots, one expected from each listing.
    for (const test::Snapshot& s : r.trace.snapshots)
        if (s.contains("NO RECORDS FOUND")) ++found;
    EXPECT_EQ(found, 2);
    const test::Snapshot* tax = r.trace.first_with("NO RECORDS FOUND");
    ASSERT_NE(tax, nullptr);
    EXPECT_NE(tax->row(1).find("SALES TAX CODES"), std::string::npos);
    EXPECT_NE(r.trace.last_with("NO RECORDS FOUND")->row(1).find("CUSTOMER NUMBER LIST"), std::string::npos);
}

TEST_F(ListingRun, CustomerListByFileComesOutInBillToNameOrder) {
    std::vector<CustomerRecord> customers;
    const char* names[] = {"WALTON FEED", "ABBOT TOOLS", "MILLER FARMS"};
    for (int i = 0; i < 3; ++i) {
        CustomerRecord c;
        // Numbers follow file order, 101 to 103, so ABBOT TOOLS with 102 in the first place shows
        // that names decide the order.
        c.set_customer_no(static_cast<std::int16_t>(101 + i));
        c.set_bill_to_name1(names[i]);
        c.set_ship_to_name1(names[i]);
        c.set_terms_rec(0);
        customers.push_back(c);
    }
    write_master_file("QKCU.DAT", customers);
    const test::RunResult r = run("II<Enter>F<Enter>");

    const test::Snapshot* list = r.trace.first_with("Number of Items  3");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(1, 6, 13), " ABBOT TOOLS ");
    EXPECT_EQ(list->text(1, 11, 14), " MILLER FARMS ");
    EXPECT_EQ(list->text(1, 16, 13), " WALTON FEED ");
    EXPECT_EQ(list->text(64, 6, 5), "  102");
}

}  // namespace
}  // namespace qk
