// The sorted listings of the sales tax, terms, salesperson and marketing
// account files, on the screen page by page and on the printer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masters/listings.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "tests/masters/listing_rig.h"

namespace qk {
namespace {

using test::ListingRig;
using test::padded;

// The numbers are passed as int for convenience and narrowed to 16 bits, so callers must keep them
// within -32768 to 32767. A record with number 0 counts as deleted in the listing, whatever its
// name.
SalespersonRecord salesperson(const std::string& last, const std::string& first, int number, int clock, int region) {
    SalespersonRecord r;
    r.set_last_name(last);
    r.set_first_name(first);
    r.set_salesperson_no(static_cast<std::int16_t>(number));
    r.set_clock_no(static_cast<std::int16_t>(clock));
    r.set_region(static_cast<std::int16_t>(region));
    return r;
}

// An empty code makes a record that the listing leaves out; the description and figures do not
// matter then.
TermsRecord terms(const std::string& code, const std::string& description, int net, int discount_days, float pct) {
    TermsRecord r;
    r.set_terms_code(code);
    r.set_description(description);
    r.set_net_days(static_cast<std::int16_t>(net));
    r.set_discount_days(static_cast<std::int16_t>(discount_days));
    r.set_discount_pct(pct);
    return r;
}

SalesTaxRecord tax(const std::string& code, const std::string& description, float rate) {
    SalesTaxRecord r;
    r.set_tax_code(code);
    r.set_description(description);
    r.set_tax_rate(rate);
    return r;
}

// Account number 0 gives a deleted record, as with salespersons.
MarketingAccountRecord account(int number, const std::string& description) {
    MarketingAccountRecord r;
    r.set_account_no(static_cast<std::int16_t>(number));
    r.set_description(description);
    return r;
}

// Sixteen salespersons, stored in reverse name order: the list sorts them.
std::vector<SalespersonRecord> sixteen_salespersons() {
    // Record 0 is the reserved one and is not listed. Counting i down puts SELLER P in record 1
    // and SELLER A in record 16; i also sets the numbers, so SELLER P has number 115 and clock
    // number 15.
    std::vector<SalespersonRecord> file{SalespersonRecord::reserved()};
    for (int i = 15; i >= 0; --i)
        file.push_back(salesperson(std::string("SELLER ") + static_cast<char>('A' + i), "FIRST", 100 + i, i, 1));
    return file;
}

TEST(MasterListing, SixteenSalespersonsTakeTwoScreenPagesOfFifteenAndOne) {
    // One key for the screen-or-printer question, one for the pause after the full page, one for
    // the closing pause. A missing key would end the test program, so the script must match the
    // number of pauses.
    ListingRig rig("<Enter><Enter><Enter>");
    rig.write_file_of("QKSP.DAT", sixteen_salespersons());
    list_master_file(rig.m(), MasterKind::salesperson);

    const test::Trace trace = rig.trace();
    ASSERT_EQ(trace.snapshots.size(), 3u);  // the question, the page pause, the closing pause
    const test::Snapshot& first = trace.snapshots[1];
    EXPECT_NE(first.row(1).find("SALESPERSON LIST"), std::string::npos);
    EXPECT_EQ(first.row(3), padded(" LastName          FirstName  Number  ClkNo Region "));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(first.text(1, 5 + i, 9), std::string(" SELLER ") + static_cast<char>('A' + i)) << i;
    EXPECT_EQ(first.row(20), padded(""));
    EXPECT_TRUE(first.contains("*** PRESS \"ESC\" FOR MENU"));

    const test::Snapshot& second = trace.snapshots[2];
    EXPECT_EQ(second.row(3), padded(" LastName          FirstName  Number  ClkNo Region "));
    // The second page repeats the heading and starts again on row 5 with the sixteenth name, 'A' +
    // 15 = 'P'.
    EXPECT_EQ(second.row(5), padded(" SELLER P         FIRST          115     15      1"));
    // The count follows the last line after one blank row, here 5 + 2 = 7. It covers the whole
    // list, not the one line of this page.
    EXPECT_EQ(second.row(7), padded(" Number of Items  16"));
    EXPECT_FALSE(second.contains("SELLER A"));
}

TEST(MasterListing, EscAtThePagePauseEndsTheList) {
    // Esc leaves the list but not the closing pause, which still needs the last Enter.
    ListingRig rig("<Enter><Esc><Enter>");
    rig.write_file_of("QKSP.DAT", sixteen_salespersons());
    list_master_file(rig.m(), MasterKind::salesperson);

    const test::Trace trace = rig.trace();
    ASSERT_EQ(trace.snapshots.size(), 3u);
    // The closing pause comes on the cleared screen, without the last page.
    EXPECT_FALSE(trace.snapshots[2].contains("SELLER P"));
    // The total is still 16 although fifteen lines were shown: stopping early does not reduce it.
    EXPECT_TRUE(trace.snapshots[2].contains("Number of Items  16"));
}

TEST(MasterListing, TermsNumbersAreRightAlignedAndThePercentHasTwoDecimals) {
    ListingRig rig("<Enter><Enter>");
    // N is stored before C, so the expected rows also show the sort by code.
    rig.write_file_of("QKTM.DAT", std::vector<TermsRecord>{TermsRecord::reserved(),
                                                           terms("N", "2% 10 NET 30", 30, 10, 2.0f),
                                                           terms("C", "CASH", 0, 0, 0.0f)});
    list_master_file(rig.m(), MasterKind::terms);

    const test::Trace trace = rig.trace();
    // at() throws when the snapshot is missing, where [] would read past the end.
    const test::Snapshot& s = trace.snapshots.at(1);
    EXPECT_EQ(s.row(3), padded(" Code  Description      NetDay  DiscntDay  Discount(%) "));
    EXPECT_EQ(s.row(5), padded("  C    CASH                0        0         0.00"));
    EXPECT_EQ(s.row(6), padded("  N    2% 10 NET 30       30       10         2.00"));
    EXPECT_EQ(s.row(8), padded(" Number of Items  2"));
}

// Per kind: the file, its title, heading, and a file whose live records
// come out in the order and lines given.
struct KindCase {
    // Becomes the last part of the test's name through the generator at INSTANTIATE_TEST_SUITE_P,
    // so it must be unique and made of letters, digits or underscores.
    const char* name;
    MasterKind kind;
    std::string title;
    std::string heading;
    // Written exactly as printed, trailing blanks included. The screen tests pad them to 80
    // columns, so a wrong blank at the end shows up in the printing test alone.
    std::vector<std::string> lines;
    // Writes the file of this kind. With false it holds just the reserved record and a deleted
    // one, so the file exists but has nothing to list.
    void (*write)(const ListingRig&, bool with_live_records);
};

void write_sales_tax(const ListingRig& rig, bool live) {
    // The empty code makes this record a deleted one; its description is the text the tests look
    // for to prove it was left out.
    SalesTaxRecord deleted = tax("", "DELETED", 1.0f);
    std::vector<SalesTaxRecord> file{SalesTaxRecord::reserved(), deleted};
    if (live) {
        // Stored against the order of the codes, so that NJ before NY in the listing can come from
        // sorting alone.
        file.push_back(tax("NY", "NEW YORK", 8.25f));
        file.push_back(tax("NJ", "NEW JERSEY", 6.0f));
    }
    rig.write_file_of("QKST.DAT", file);
}
void write_terms(const ListingRig& rig, bool live) {
    std::vector<TermsRecord> file{TermsRecord::reserved(), terms("", "DELETED", 1, 1, 1.0f)};
    if (live) {
        file.push_back(terms("N", "NET 30", 30, 0, 0.0f));
        file.push_back(terms("D", "2% 10 NET 30", 30, 10, 2.0f));
    }
    rig.write_file_of("QKTM.DAT", file);
}
void write_salespersons(const ListingRig& rig, bool live) {
    // Deleted by its number 0 although it has a name, which is why the tests look for GONE and not
    // for DELETED here.
    std::vector<SalespersonRecord> file{SalespersonRecord::reserved(), salesperson("GONE", "X", 0, 1, 1)};
    if (live) {
        // ZIMMER comes first in the file and has the lower number, 7 against 1001, so neither file
        // order nor number order would give the expected ADAMS, ZIMMER.
        file.push_back(salesperson("ZIMMER", "ANN", 7, 700, 2));
        file.push_back(salesperson("ADAMS", "JOHN", 1001, 12, 3));
    }
    rig.write_file_of("QKSP.DAT", file);
}
void write_accounts(const ListingRig& rig, bool live) {
    std::vector<MarketingAccountRecord> file{MarketingAccountRecord::reserved(), account(0, "DELETED")};
    if (live) {
        // The expected order 25, 100, 420 is numeric: sorted as text, 100 would come before 25.
        file.push_back(account(420, "SALES - PARTS"));
        file.push_back(account(100, "INVENTORY"));
        file.push_back(account(25, "FREIGHT"));
    }
    rig.write_file_of("QKSAC.DAT", file);
}

const KindCase kind_cases[] = {
    {"SalesTax", MasterKind::sales_tax, "SALES TAX CODES", " Code   Description       Rate ",
     {" NJ     NEW JERSEY        6.00", " NY     NEW YORK          8.25"}, write_sales_tax},
    {"Terms", MasterKind::terms, "TERMS", " Code  Description      NetDay  DiscntDay  Discount(%) ",
     {"  D    2% 10 NET 30       30       10         2.00", "  N    NET 30             30        0         0.00"},
     write_terms},
    {"Salesperson", MasterKind::salesperson, "SALESPERSON LIST", " LastName          FirstName  Number  ClkNo Region ",
     {" ADAMS            JOHN          1001     12      3", " ZIMMER           ANN              7    700      2"},
     write_salespersons},
    {"MarketingAccount", MasterKind::marketing_account, "MARKETING ACCOUNTS", " Acct#  Description ",
     {"   25   FREIGHT                  ", "  100   INVENTORY                ", "  420   SALES - PARTS            "},
     write_accounts},
};

class EachKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EachKind, ListsLiveRecordsSortedUnderTitleAndHeading) {
    const KindCase& c = GetParam();
    // Two keys are enough, as no kind has more than three lines: the question and the closing
    // pause, with no page pause between.
    ListingRig rig("<Enter><Enter>");
    c.write(rig, true);
    list_master_file(rig.m(), c.kind);

    const test::Trace trace = rig.trace();
    ASSERT_EQ(trace.snapshots.size(), 2u);
    // The title line stands above the screen-or-printer question already.
    EXPECT_NE(trace.snapshots[0].row(1).find(c.title), std::string::npos);
    const test::Snapshot& s = trace.snapshots[1];
    EXPECT_NE(s.row(1).find(c.title), std::string::npos);
    EXPECT_EQ(s.row(3), padded(c.heading));
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(s.row(5 + static_cast<int>(i)), padded(c.lines[i]));
    const int after = 5 + static_cast<int>(c.lines.size());
    EXPECT_EQ(s.row(after), padded(""));
    EXPECT_EQ(s.row(after + 1), padded(" Number of Items  " + std::to_string(c.lines.size())));
    EXPECT_FALSE(s.contains("DELETED"));
    EXPECT_FALSE(s.contains("GONE"));
}

TEST_P(EachKind, AFileWithoutLiveRecordsListsNoRecordsFound) {
    const KindCase& c = GetParam();
    // An empty list still waits at a closing pause, so the second Enter is needed here too.
    ListingRig rig("<Enter><Enter>");
    c.write(rig, false);
    list_master_file(rig.m(), c.kind);

    const test::Trace trace = rig.trace();
    ASSERT_EQ(trace.snapshots.size(), 2u);
    // The notice takes the place of the count: no "Number of Items  0" is shown.
    EXPECT_TRUE(trace.snapshots[1].contains("NO RECORDS FOUND"));
    EXPECT_TRUE(trace.snapshots[1].contains("PRESS ANY KEY TO CONTINUE"));
    EXPECT_FALSE(trace.snapshots[1].contains("Number of Items"));
}

// On paper the heading keeps its trailing blank, which the screen cannot show.
TEST_P(EachKind, PrintsHeadingAndLinesByteForByte) {
    const KindCase& c = GetParam();
    ListingRig rig(test::print_keys);
    c.write(rig, true);
    list_master_file(rig.m(), c.kind);

    const std::string printed = rig.printed();
    const std::string underline = "\r" + std::string(79, '_');
    // The carriage return sets the underscores over the title line already printed. Searching for
    // them finds the end of the title, so the date and company spacing can be left to the sales
    // tax test.
    const std::size_t header = printed.find(underline);
    ASSERT_NE(header, std::string::npos);
    // Searches backwards from the underline, because the title is printed ahead of it.
    EXPECT_NE(printed.rfind(c.title, header), std::string::npos);
    std::string expected = "\n\r\n\r" + c.heading + "\n\r" + std::string(79, '-') + "\n\r";
    for (const std::string& line : c.lines) expected += "\n\r" + line;
    // The count comes after the last line, and the form feed after the page number.
    expected += "\n\r\r\n Number of Items  " + std::to_string(c.lines.size()) + "\n" + std::string(35, ' ') +
                "Page  1 of  1\n\f";
    // Takes the rest of the output to its end, so anything printed after the form feed would fail
    // the test.
    EXPECT_EQ(printed.substr(header + underline.size()), expected);
}

TEST_P(EachKind, EscAtTheScreenOrPrinterQuestionListsNothing) {
    const KindCase& c = GetParam();
    // Esc is the whole script, so a closing pause after it would run out of keys; the single
    // snapshot is the question itself.
    ListingRig rig("<Esc>");
    c.write(rig, true);
    list_master_file(rig.m(), c.kind);
    EXPECT_EQ(rig.trace().snapshots.size(), 1u);
    // The job has not begun at this point, so not even the printer's reset is sent.
    EXPECT_EQ(rig.printed(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::ValuesIn(kind_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The underlined title line of a printed page: date, title and company
// spread over 80 columns, then a carriage return and 79 underscores.
std::string printed_title(const std::string& line) { return line + "\r" + std::string(79, '_'); }

TEST(MasterListing, PrintedSalesTaxListingMatchesItsBytes) {
    ListingRig rig(test::print_keys);
    write_sales_tax(rig, true);
    list_master_file(rig.m(), MasterKind::sales_tax);

    // Adds up to 80: 7 blanks and 8 for the date make 15, 16 blanks 31, the title 46, 13 blanks
    // 59, the company 69, and 11 blanks 80. Date and company are the fixed ones of ListingRig, so
    // changing them there changes this line.
    const std::string title = "       05/14/96" + std::string(16, ' ') + "SALES TAX CODES" + std::string(13, ' ') +
                              "ACME TOOLS" + std::string(11, ' ');
    // Guards the expectation itself: a miscounted blank stops the test here, before the long
    // comparison that would be hard to read.
    ASSERT_EQ(title.size(), 80u);
    const std::string expected = std::string("\x1B\x40") + printed_title(title) +
                                 "\n\r\n\r Code   Description       Rate \n\r" + std::string(79, '-') + "\n\r" +
                                 "\n\r NJ     NEW JERSEY        6.00" + "\n\r NY     NEW YORK          8.25" +
                                 "\n\r" + "\r\n Number of Items  2" + "\n" + std::string(35, ' ') +
                                 "Page  1 of  1\n" + "\f";
    EXPECT_EQ(rig.printed(), expected);
}

TEST(MasterListing, EscTypedAheadOfAPrintJobPrintsOnlyTheAbortNotice) {
    // Esc is the fourth key, after the three that start the job, and already waits in the pipe
    // when printing begins.
    ListingRig rig(std::string(test::print_keys) + "<Esc>");
    write_sales_tax(rig, true);
    list_master_file(rig.m(), MasterKind::sales_tax);

    // The abort comes before the title, so title, heading and lines are all absent. The count of 2
    // and the page number are still printed, then the notice and the form feed that ends the job.
    const std::string expected = std::string("\x1B\x40") + "\n\r" + "\r\n Number of Items  2" + "\n" +
                                 std::string(35, ' ') + "Page  1 of  1\n" +
                                 "\n\r                          P R I N T I N G   A B O R T E D\n\r" + "\f";
    EXPECT_EQ(rig.printed(), expected);
    // No line was printed, yet the list is not empty: an aborted job must not be reported as a
    // file without records.
    EXPECT_FALSE(rig.trace().last().contains("NO RECORDS FOUND"));
}

TEST(MasterListing, FiftyOneAccountsPrintOnTwoNumberedPages) {
    ListingRig rig(test::print_keys);
    std::vector<MarketingAccountRecord> file{MarketingAccountRecord::reserved()};
    // Fifty-one is one more than a printed page holds, the smallest list that needs a second page.
    // The numbers start at 1 because account 0 would count as deleted.
    for (int i = 1; i <= 51; ++i) file.push_back(account(i, "ACCOUNT " + std::to_string(i)));
    rig.write_file_of("QKSAC.DAT", file);
    list_master_file(rig.m(), MasterKind::marketing_account);

    const std::string printed = rig.printed();
    // Between pages the numbers are printed without padding, "Page 1 of 2"; the last page, checked
    // below, pads them to two places, "Page  2 of  2".
    const std::string page_break = "\n\n" + std::string(35, ' ') + "Page 1 of 2\f";
    const std::size_t at = printed.find(page_break);
    ASSERT_NE(at, std::string::npos);
    // Fifty lines on the first page, the fifty-first after the new header.
    EXPECT_NE(printed.rfind("\n\r   50   ACCOUNT 50", at), std::string::npos);
    EXPECT_NE(printed.find("\n\r   51   ACCOUNT 51", at), std::string::npos);
    // The first place it occurs in the whole output equals the first place after the break, so the
    // line is not on page one as well.
    EXPECT_EQ(printed.find("ACCOUNT 51"), printed.find("ACCOUNT 51", at));
    // The title is printed again for the second page.
    EXPECT_NE(printed.find("MARKETING ACCOUNTS", at), std::string::npos);
    const std::string end = "\n\r\r\n Number of Items  51\n" + std::string(35, ' ') + "Page  2 of  2\n\f";
    // Must hold before the next line, where the difference of the unsigned sizes would otherwise
    // wrap round and substr would throw.
    ASSERT_GE(printed.size(), end.size());
    EXPECT_EQ(printed.substr(printed.size() - end.size()), end);
}

}  // namespace
}  // namespace qk
