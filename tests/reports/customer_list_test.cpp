// The customer number list: the whole file in bill-to name order or
// customers picked by number, on the screen or the printer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "records/customer.h"
#include "records/sales_tax.h"
#include "records/terms.h"
#include "reports/customer_list.h"
#include "tests/masters/listing_rig.h"

namespace qk {
namespace {

using test::ListingRig;
using test::padded;

// The parts of a customer that the tests vary; customer() fills in the rest with fixed text.
// terms_rec and tax_rec are record numbers in QKTM.DAT and QKST.DAT: with the files of
// write_codes(), 1 gives N and NJ, 2 gives D and NY, and any other value names no code.
struct CustomerSpec {
    int number;
    std::string name;
    std::string name2;       // bill-to
    std::string ship_name2;  // ship-to
    int terms_rec;
    int tax_rec;
};

// The fixed texts and salesperson 3 are repeated in the expected lines further down, so a change
// here has to be made there too. The ship-to name is the bill-to name with WHSE after it, which
// gives the tests a text to search for that only a customer's block contains.
CustomerRecord customer(const CustomerSpec& s) {
    CustomerRecord r;
    r.set_customer_no(static_cast<std::int16_t>(s.number));
    r.set_bill_to_name1(s.name);
    r.set_bill_to_name2(s.name2);
    r.set_bill_to_street("12 MAIN ST");
    r.set_bill_to_city_st("NEWARK, NJ");
    r.set_bill_to_zip("07102");
    r.set_bill_to_phone("201-555-0100");
    r.set_ship_to_name1(s.name + " WHSE");
    r.set_ship_to_name2(s.ship_name2);
    r.set_ship_to_street("400 RIVER RD");
    r.set_ship_to_city_st("TRENTON, NJ");
    r.set_ship_to_zip("08601");
    r.set_ship_to_phone("609-555-0199");
    r.set_salesperson_no(3);
    r.set_terms_rec(static_cast<std::int16_t>(s.terms_rec));
    r.set_tax_rec(static_cast<std::int16_t>(s.tax_rec));
    return r;
}

// Terms N at record 1, D at 2; sales tax NJ at 1, NY at 2.
void write_codes(const ListingRig& rig) {
    TermsRecord net;
    net.set_terms_code("N");
    TermsRecord discount;
    discount.set_terms_code("D");
    // The reserved record takes position 0, which makes the first real code record 1.
    rig.write_file_of("QKTM.DAT", std::vector<TermsRecord>{TermsRecord::reserved(), net, discount});
    SalesTaxRecord nj;
    nj.set_tax_code("NJ");
    SalesTaxRecord ny;
    ny.set_tax_code("NY");
    rig.write_file_of("QKST.DAT", std::vector<SalesTaxRecord>{SalesTaxRecord::reserved(), nj, ny});
}

// Customers get record numbers from 1 in the order given, whatever their customer numbers are, so
// a test of name order has to pass them out of order. The terms and tax files are written too,
// because the listing takes its codes from them.
void write_customers(const ListingRig& rig, const std::vector<CustomerSpec>& specs) {
    std::vector<CustomerRecord> file{CustomerRecord::reserved()};
    for (const CustomerSpec& s : specs) file.push_back(customer(s));
    rig.write_file_of("QKCU.DAT", file);
    write_codes(rig);
}

// Drops what stands before the first break. A break at the very end gives a last empty line:
// "\n\rA\n\rB\n\r" becomes A, B and "". The customer block ends that way, so its expected lines
// end in an empty string.
std::vector<std::string> lines_of(const std::string& block) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while ((at = block.find("\n\r", at)) != std::string::npos) {
        at += 2;
        // The next round searches from this same position, so two breaks in a row give an empty
        // line instead of being skipped.
        const std::size_t end = block.find("\n\r", at);
        lines.push_back(block.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return lines;
}

// One layout of the block. Only the second names differ, since they decide whether the extra line
// appears.
struct BlockCase {
    const char* name;
    std::string bill_name2;
    std::string ship_name2;
    std::vector<std::string> lines;  // what the "\n\r" breaks separate
};

// The lines of customer 12 with codes N and NJ. The ship-to side starts at offset 34: a blank, the
// bill-to text padded to 32, and a blank. The printed whole file test builds its expected bytes
// from these lines as well.
const std::string name_line = " ACME                             ACME WHSE                       12      3";
const std::string street_line = " 12 MAIN ST                       400 RIVER RD                     N     NJ";
const std::string city_line = " NEWARK, NJ 07102                 TRENTON, NJ 08601";
// The 13 blanks at the end belong to the line: the 12 characters of the ship-to phone are padded
// to 25.
const std::string phone_line = " 201-555-0100                     609-555-0199             ";

// The table copies the line strings above during start-up, and globals of one source file are
// initialised in the order they stand, so it has to stay below them.
const BlockCase block_cases[] = {
    {"NoSecondNames", "", "", {name_line, street_line, city_line, phone_line, ""}},
    {"ShipToSecondName", "", "DOCK 4",
     {name_line, "                                  DOCK 4", street_line, city_line, phone_line, ""}},
    {"BillToSecondName", "ATTN PAYABLES", "",
     {name_line, " ATTN PAYABLES                    ", street_line, city_line, phone_line, ""}},
};

class CustomerBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CustomerBlock, TakesFourLinesOrFiveWithASecondNameLine) {
    const BlockCase& c = GetParam();
    const CustomerRecord r = customer({12, "ACME", c.bill_name2, c.ship_name2, 1, 1});
    const std::string block = customer_list_block(r, "N", "NJ");
    // lines_of() ignores anything before the first break, so the start of the block needs its own
    // check.
    EXPECT_EQ(block.substr(0, 2), "\n\r");
    EXPECT_EQ(lines_of(block), c.lines);
}

// The case name becomes part of the test name, and googletest wants those unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CustomerBlock, ::testing::ValuesIn(block_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomerList, ShipToCityKeepsItsColumnForAnyCityAndZipUpToThirtyCharacters) {
    // City and ZIP together have 1, 15 and 30 characters. Four single blanks stand around them and
    // the gap is 30 less their length, so the gaps are 29, 15 and 0 and the ship-to city starts at
    // 4 + 30 = 34 each time.
    for (const auto& [city, zip] : std::vector<std::pair<std::string, std::string>>{
             {"A", ""}, {"NEWARK, NJ", "07102"}, {"ABCDEFGHIJKLMNOPQRST", "0710-29999"}}) {
        CustomerRecord r = customer({1, "X", "", "", 1, 1});
        r.set_bill_to_city_st(city);
        r.set_bill_to_zip(zip);
        const std::vector<std::string> lines = lines_of(customer_list_block(r, "N", "NJ"));
        // Four lines and the empty one after the last break. Without second names the city line is
        // at index 2.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[2].find("TRENTON"), 34u) << city;
        EXPECT_EQ(lines[2].find(city), 1u);
    }
}

// The block as printf lays it out: every field padded to its column and
// never cut, a city and ZIP beyond 30 characters widening the gap as a
// negative "%*s" width does.
std::string printf_block(const CustomerRecord& c, const char* terms, const char* tax) {
    char text[1024];
    std::string block;
    std::snprintf(text, sizeof text, "\n\r %-32s %-25s    %5d  %5d", c.bill_to_name1().c_str(),
                  c.ship_to_name1().c_str(), c.customer_no(), c.salesperson_no());
    block += text;
    // One second name is enough for the extra line. The bill-to side is padded even when empty, so
    // a lone ship-to name stays at offset 34.
    if (!c.bill_to_name2().empty() || !c.ship_to_name2().empty()) {
        std::snprintf(text, sizeof text, "\n\r %-32s %s", c.bill_to_name2().c_str(), c.ship_to_name2().c_str());
        block += text;
    }
    std::snprintf(text, sizeof text, "\n\r %-32s %-25s        %s    %3s", c.bill_to_street().c_str(),
                  c.ship_to_street().c_str(), terms, tax);
    block += text;
    // The sum is cast before the subtraction, since an unsigned 30 - 32 would wrap and "%*s" takes
    // an int. NEWARK, NJ with 07102 gives 30 - 15 = 15; 32 characters give -2, which printf reads
    // as left-justified in a width of 2, so two blanks.
    const int pad = 30 - static_cast<int>(c.bill_to_city_st().size() + c.bill_to_zip().size());
    std::snprintf(text, sizeof text, "\n\r %s %s %*s %s %s", c.bill_to_city_st().c_str(), c.bill_to_zip().c_str(),
                  pad, "", c.ship_to_city_st().c_str(), c.ship_to_zip().c_str());
    block += text;
    // This closing break and the opening break of the next block together make the blank line
    // between customers.
    std::snprintf(text, sizeof text, "\n\r %-32s %-25s\n\r", c.bill_to_phone().c_str(), c.ship_to_phone().c_str());
    return block + text;
}

TEST(CustomerList, BlockIsLaidOutAsPrintfWouldForEveryFieldLength) {
    const std::string full(25, 'W');
    struct Case {
        std::int16_t number;
        std::int16_t salesperson;
        std::string text;  // every name, street and phone field
        std::string city;
        std::string zip;
        const char* terms;
        const char* tax;
    } cases[] = {
        {12, 3, "ACME", "NEWARK, NJ", "07102", "N", "NJ"},
        {32767, -12, full, std::string(20, 'C'), std::string(10, 'Z'), "D", ""},   // pad 0
        {9999, 31000, full, std::string(20, 'C'), std::string(10, 'Z'), "", "ABC"},
        {1, 0, "", std::string(20, 'C'), "1234567890", "X", "T"},
        {-5, 7, "B", "", "", "", ""},                                               // pad 30
        {77, 1, "EXACTLY THIRTY TWO CHARS LONG!!", std::string(20, 'C'), std::string(10, 'Z'), "N", "NY"},
    };
    // Both layouts read the same record, so the comparison is about columns and padding, not about
    // how the setters store a text.
    for (const Case& c : cases) {
        CustomerRecord r = customer({c.number, c.text, c.text, c.text, 1, 1});
        r.set_salesperson_no(c.salesperson);
        r.set_bill_to_street(c.text);
        r.set_ship_to_street(c.text);
        r.set_bill_to_phone(c.text.substr(0, 14));
        r.set_ship_to_phone(c.text.substr(0, 14));
        r.set_bill_to_city_st(c.city);
        r.set_bill_to_zip(c.zip);
        EXPECT_EQ(customer_list_block(r, c.terms, c.tax), printf_block(r, c.terms, c.tax)) << c.text << "/" << c.city;
    }
    // City and ZIP fields without their NUL (a file written elsewhere) hold
    // 32 characters together: the gap widens to 2.
    CustomerRecord wide = customer({5, "W", "", "", 1, 1});
    for (const char* name : {"bill_to_city_st", "bill_to_zip"}) {
        const Field& f = field_named(CustomerRecord::fields, name);
        // Goes straight to the record bytes and fills the whole field width, so that no NUL is
        // left to end the text.
        std::fill_n(wide.bytes().begin() + static_cast<std::ptrdiff_t>(f.offset), f.width, 'Q');
    }
    // Makes sure the case is really reached: up to 30 characters the pad is not negative and the
    // comparison would repeat the ones above.
    ASSERT_EQ(wide.bill_to_city_st().size() + wide.bill_to_zip().size(), 32u);
    EXPECT_EQ(customer_list_block(wide, "N", "NJ"), printf_block(wide, "N", "NJ"));
}

TEST(CustomerList, WholeFileComesOutInBillToNameOrderThreeToAScreen) {
    // Keys: screen, whole file, the page pause, the closing pause.
    ListingRig rig("<Enter>F<Enter><Enter>");
    // File order differs from name order: the first page must show records 2, 4 and 3, and record
    // 1 comes last.
    write_customers(rig, {{1, "ZENITH SUPPLY", "", "", 1, 1},
                          {2, "ACME", "", "", 2, 2},
                          {3, "MIDWAY", "", "", 1, 0},
                          {4, "BAKER", "", "", 1, 1}});
    list_customers(rig.m());

    const test::Trace trace = rig.trace();
    // One snapshot for each key waited for: the two questions, the first page and the closing
    // pause.
    ASSERT_EQ(trace.snapshots.size(), 4u);
    EXPECT_TRUE(trace.snapshots[1].contains("Customer Number or File (N/f)"));
    const test::Snapshot& first = trace.snapshots[2];
    EXPECT_NE(first.row(1).find("CUSTOMER NUMBER LIST"), std::string::npos);
    EXPECT_EQ(first.row(3), padded(" Bill to Address                  Ship to Address             Number  SalesPer "));
    EXPECT_EQ(first.row(4), padded("                                                             TermsCd   STaxCd  "));
    // Each customer takes four lines and a blank one.
    EXPECT_EQ(first.text(1, 6, 6), " ACME ");
    // ACME names record 2 in both code files, hence D and NY.
    EXPECT_EQ(first.row(7), padded(" 12 MAIN ST                       400 RIVER RD                     D     NY"));
    EXPECT_EQ(first.text(1, 11, 7), " BAKER ");
    EXPECT_EQ(first.text(1, 16, 8), " MIDWAY ");
    // No tax code: the column stays empty.
    EXPECT_EQ(first.row(17), padded(" 12 MAIN ST                       400 RIVER RD                     N        "));
    EXPECT_FALSE(first.contains("ZENITH"));
    const test::Snapshot& second = trace.snapshots[3];
    // The second page starts at row 6 again, and the count stands five rows below, where a next
    // customer would begin.
    EXPECT_EQ(second.text(1, 6, 15), " ZENITH SUPPLY ");
    EXPECT_NE(second.row(11).find("Number of Items  4"), std::string::npos);
}

TEST(CustomerList, AnEmptyCustomerFileListsNoRecordsFound) {
    ListingRig rig("<Enter>F<Enter>");
    // The file holds just its reserved record, which does not count as a customer. The closing
    // pause still comes, as the third snapshot.
    write_customers(rig, {});
    list_customers(rig.m());
    const test::Trace trace = rig.trace();
    ASSERT_EQ(trace.snapshots.size(), 3u);
    EXPECT_TRUE(trace.snapshots[2].contains("NO RECORDS FOUND"));
}

TEST(CustomerList, ByNumberEachCustomerStandsAloneAndTheNextNumberIsAskedUnderIt) {
    // Keys: screen, by number as the default answer, customer 2, the unknown 99, customer 3, an
    // empty number to end, and the closing pause. The refusal of 99 takes no key of its own, or it
    // would swallow the 3.
    ListingRig rig("<Enter><Enter>2<Enter>99<Enter>3<Enter><Enter><Enter>");
    write_customers(rig, {{1, "ZENITH SUPPLY", "", "", 1, 1}, {2, "ACME", "", "DOCK 4", 2, 2},
                          {3, "MIDWAY", "", "", 1, 0}});
    list_customers(rig.m());

    const test::Trace trace = rig.trace();
    // Question, choice, the first number (2 keys), and so on.
    const test::Snapshot* asked = trace.first_with("ACME WHSE");
    ASSERT_NE(asked, nullptr);
    EXPECT_NE(asked->row(1).find("PARTIAL CUSTOMER NUMBER LIST"), std::string::npos);
    EXPECT_EQ(asked->text(1, 6, 6), " ACME ");
    // Column 35 counted from 1 is offset 34 of the block line. The second-name line makes this
    // block five lines, rows 6 to 10, so the question lands on row 12.
    EXPECT_EQ(asked->text(35, 7, 6), "DOCK 4");
    EXPECT_EQ(asked->text(1, 12, 16), " Customer Number");
    EXPECT_FALSE(asked->contains("ZENITH"));
    // A number not on file is refused and asked again.
    EXPECT_NE(trace.first_with("This is not a valid Customer number."), nullptr);
    const test::Snapshot* next = trace.first_with("MIDWAY WHSE");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->contains("ACME WHSE"));
    EXPECT_EQ(next->text(1, 6, 8), " MIDWAY ");
    // The closing pause: no item count for a partial list.
    EXPECT_FALSE(trace.last().contains("Number of Items"));
    EXPECT_TRUE(trace.last().contains("PRESS ANY KEY TO CONTINUE"));
}

TEST(CustomerList, EmptyFirstNumberEndsWithoutAPause) {
    ListingRig rig("<Enter><Enter><Enter>");
    write_customers(rig, {{1, "ACME", "", "", 1, 1}});
    list_customers(rig.m());
    // The two questions and the number; a closing pause would have added a fourth snapshot.
    EXPECT_EQ(rig.trace().snapshots.size(), 3u);
}

TEST(CustomerList, EscAtTheScreenOrPrinterQuestionListsNothing) {
    ListingRig rig("<Esc>");
    write_customers(rig, {{1, "ACME", "", "", 1, 1}});
    list_customers(rig.m());
    const test::Trace trace = rig.trace();
    ASSERT_EQ(trace.snapshots.size(), 1u);
    EXPECT_TRUE(trace.last().contains("Screen or Printer (S/p)"));
    EXPECT_FALSE(trace.last().contains("Customer Number or File"));
    // Not even the start bytes that open the other print jobs are sent.
    EXPECT_EQ(rig.printed(), "");
}

// A job stopped before its first customer says so on paper; the file is
// not empty, so "NO RECORDS FOUND" would be wrong.
TEST(CustomerList, EscTypedAheadOfAWholeFilePrintJobPrintsTheAbortNotice) {
    ListingRig rig(std::string(test::print_keys) + "F<Esc>");
    write_customers(rig, {{1, "ACME", "", "", 1, 1}, {2, "BAKER", "", "", 1, 1}});
    list_customers(rig.m());

    // There is no heading and no customer, yet the count is 2: it tells how many customers the
    // list has, not how many were printed. The page line comes before the notice and the form feed
    // after it.
    const std::string expected = std::string("\x1B\x40") + "\r\n Number of Items  2" + "\n" +
                                 std::string(35, ' ') + "Page  1 of  1\n" +
                                 "\n\r                          P R I N T I N G   A B O R T E D\n\r" + "\f";
    EXPECT_EQ(rig.printed(), expected);
    EXPECT_FALSE(rig.trace().last().contains("NO RECORDS FOUND"));
}

TEST(CustomerList, PrintedWholeFileMatchesItsBytes) {
    ListingRig rig(std::string(test::print_keys) + "F");
    write_customers(rig, {{12, "ACME", "", "", 1, 1}});
    list_customers(rig.m());

    // 7 blanks, 8 for the date, 14 blanks, 20 for the title, 11 blanks, 10 for the company and 10
    // blanks make 80.
    const std::string title = "       05/14/96" + std::string(14, ' ') + "CUSTOMER NUMBER LIST" +
                              std::string(11, ' ') + "ACME TOOLS" + std::string(10, ' ');
    ASSERT_EQ(title.size(), 80u);
    // The heading's trailing blanks show only on paper.
    const std::string headings = "\n\r Bill to Address" + std::string(18, ' ') + "Ship to Address" +
                                 std::string(13, ' ') + "Number  SalesPer \n\r" + std::string(61, ' ') +
                                 "TermsCd   STaxCd  \n\r";
    // The title ends in a lone "\r", so the underscores go over the same paper line. The break
    // after the dashes and the one that opens the block leave a blank line before the customer.
    // The count starts with "\r\n", not "\n\r", and the comparison is byte for byte.
    const std::string expected =
        std::string("\x1B\x40") + title + "\r" + std::string(79, '_') + "\n\r" + headings +
        std::string(79, '-') + "\n\r" + "\n\r" + name_line + "\n\r" + street_line + "\n\r" + city_line + "\n\r" +
        phone_line + "\n\r" + "\r\n Number of Items  1" + "\n" + std::string(35, ' ') + "Page  1 of  1\n" + "\f";
    EXPECT_EQ(rig.printed(), expected);
}

// Customers share their terms and sales tax records; each block shows the
// codes of its own records, and a record number that names none (0, past
// the end of the file, negative) shows no code, never the code before it.
TEST(CustomerList, PrintedWholeFileGivesEachCustomerTheCodesOfItsOwnRecords) {
    ListingRig rig(std::string(test::print_keys) + "F");
    // The names sort in file order, so the blocks can be checked in the order of this table.
    // Customers 1 and 3 share their records with customer 2 between them, and 4, 6 and 8, which
    // name no record, each follow one that has codes.
    const std::vector<CustomerSpec> specs = {{1, "A1", "", "", 1, 2}, {2, "A2", "", "", 2, 1}, {3, "A3", "", "", 1, 2},
                                             {4, "A4", "", "", 0, 0}, {5, "A5", "", "", 2, 1}, {6, "A6", "", "", 9, 9},
                                             {7, "A7", "", "", 1, 1}, {8, "A8", "", "", -3, -3}};
    write_customers(rig, specs);
    list_customers(rig.m());

    const std::string printed = rig.printed();
    const char* codes[][2] = {{"N", "NY"}, {"D", "NJ"}, {"N", "NY"}, {"", ""},
                              {"D", "NJ"}, {"", ""},    {"N", "NJ"}, {"", ""}};
    // Each search starts where the block before it ended, so a correct block in the wrong place is
    // not found.
    std::size_t at = 0;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const std::string block = customer_list_block(customer(specs[i]), codes[i][0], codes[i][1]);
        const std::size_t found = printed.find(block, at);
        ASSERT_NE(found, std::string::npos) << specs[i].name;
        at = found + block.size();
    }
}

// In development mode a read of record 0 tells of itself and waits for a
// key: it does so for every customer that names record 0, not only the
// first.
TEST(CustomerList, DevelopmentModeTellsOfEveryReadOfRecordZero) {
    ListingRig rig(std::string(test::print_keys) + "F<Enter><Enter>");
    rig.m().switches.development_mode = true;
    // Customers 1 and 3 name terms record 0, customer 2 does not, and the tax records are all real
    // ones. That makes two messages, both about QKTM.DAT.
    write_customers(rig, {{1, "A1", "", "", 0, 1}, {2, "A2", "", "", 1, 1}, {3, "A3", "", "", 0, 2}});
    list_customers(rig.m());

    const test::Trace trace = rig.trace();
    // The print keys, F, and one key after each message.
    ASSERT_EQ(trace.snapshots.size(), 6u);
    EXPECT_TRUE(trace.snapshots[4].contains("Attempting to read Rec. 0  QKTM.DAT"));
    EXPECT_TRUE(trace.snapshots[5].contains("Attempting to read Rec. 0  QKTM.DAT"));
}

TEST(CustomerList, PrintedByNumberListsTheCustomersInTheOrderAskedWithoutACount) {
    ListingRig rig(std::string(test::print_keys) + "N3<Enter>1<Enter><Enter>");
    // Customer 3 is asked for before customer 1, so a listing in file order would put them the
    // other way round.
    write_customers(rig, {{1, "ZENITH SUPPLY", "", "", 1, 1}, {3, "ACME", "", "", 2, 2}});
    list_customers(rig.m());

    const std::string printed = rig.printed();
    EXPECT_NE(printed.find("PARTIAL CUSTOMER NUMBER LIST"), std::string::npos);
    // The break before the name and the two blanks after it limit the match to a name line; the
    // company name in a page title has one blank after ACME.
    const std::size_t acme = printed.find("\n\r ACME  ");
    const std::size_t zenith = printed.find("\n\r ZENITH SUPPLY  ");
    ASSERT_NE(acme, std::string::npos);
    ASSERT_NE(zenith, std::string::npos);
    EXPECT_LT(acme, zenith);
    EXPECT_EQ(printed.find("Number of Items"), std::string::npos);
    // The page line follows the last block directly, with no count between them.
    const std::string end = "609-555-0199             \n\r\n" + std::string(35, ' ') + "Page  1 of  1\n\f";
    // With a shorter output the subtraction below would wrap and substr() would throw.
    ASSERT_GE(printed.size(), end.size());
    EXPECT_EQ(printed.substr(printed.size() - end.size()), end);
}

TEST(CustomerList, NineCustomersPrintEightToAPage) {
    ListingRig rig(std::string(test::print_keys) + "F");
    std::vector<CustomerSpec> specs;
    // One-digit numbers keep name order and number order the same; CUSTOMER 10 would sort before
    // CUSTOMER 2.
    for (int i = 1; i <= 9; ++i) specs.push_back({i, "CUSTOMER " + std::to_string(i), "", "", 1, 1});
    write_customers(rig, specs);
    list_customers(rig.m());

    const std::string printed = rig.printed();
    // The page line at a page break has single blanks around its numbers, while the one that ends
    // the job has two, as the last check shows.
    const std::size_t page_break = printed.find("\n\n" + std::string(35, ' ') + "Page 1 of 2\f");
    ASSERT_NE(page_break, std::string::npos);
    EXPECT_LT(printed.find(" CUSTOMER 8 "), page_break);
    EXPECT_GT(printed.find(" CUSTOMER 9 "), page_break);
    EXPECT_NE(printed.find("Page  2 of  2\n\f"), std::string::npos);
}

}  // namespace
}  // namespace qk
