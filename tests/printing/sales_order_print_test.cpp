// The sales order document on plain paper: its heading block, its column
// headings underlined by rules of 83 underscores printed over them after a
// carriage return, its lines and totals. The stream is made here by hand,
// field by field in the document's formats, for one order of two lines; at
// 10 characters an inch a rule (and an order line of 81 characters) is
// longer than the 80-column line and the printer wraps its end onto the
// next line, at 12 (the printer options' elite) all of it fits.
//
// ---- The sales order document printed by the module -----------------------
// Its place is here, once orders/ prints the document: print an order by
// number through the script console (menu "7 Print Sales Order", as
// module_print_test.cpp prints the listings), render the printer file with
// qkprint, and compare the page text with printed_pages() of the bytes and
// with a golden text, as the tests below do for the hand-made stream; both
// the plain paper and the pre-printed form.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

using test::joined_pages;
using test::pdf_page_texts;
using test::printed_pages;

std::string format(const char* pattern, ...) {
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

const std::string rule(83, '_');

struct OrderLine {
    float ordered;
    const char* item;
    const char* description;
    float price;
    bool discount_applies;
};

// The heading block and the addresses (receiving location 1 without a
// second name line, a customer with a bill-to second name).
std::string heading_and_addresses() {
    std::string s = format("     %-25s %21s SALES ORDER#: %s", "MAPLE RIDGE MFG", "", "1001");
    s += format("\n\r     %-25s", "4400 INDUSTRIAL PKWY");
    const std::string city = "DAYTON, OH", zip = "45414";
    s += format("\n\r     %s %s %*sCUSTOMER#: %d\n\r", city.c_str(), zip.c_str(),
                49 - static_cast<int>(city.size() + zip.size()), "", 1002);
    s += "\n\r";
    s += spaces(57) + format("REVISION: %d\n\n\r", 2);
    s += spaces(57) + format("ACCOUNT#: %d\n\n\r", 100);
    s += spaces(57) + format("DUE DATE: %s\n\n\r", "06/12/26");
    s += format("  BILL TO: %30s SHIP TO:\n\r", "");
    s += spaces(11) + format("%-39s %s\n\r", "GREEN ACRES NURSERY", "GREEN ACRES NURSERY");
    s += spaces(11) + format("%-39s %s\n\r", "ACCOUNTS PAYABLE", "");
    s += spaces(11) + format("%-39s %s\n\r", "4410 PIKE ROAD", "9 GREENHOUSE LANE");
    const std::string bill_city = "RICHMOND, IN", bill_zip = "47374";
    s += spaces(11) + format("%9s %s %*s %s %s\n\r", bill_city.c_str(), bill_zip.c_str(),
                             37 - static_cast<int>(bill_city.size() + bill_zip.size()), "", "CENTERVILLE, IN",
                             "47330");
    s += "\n\n";
    return s;
}

// Terms, purchase order and the line headings, each heading underlined by
// a rule printed over it.
std::string terms_and_headings() {
    std::string s = rule + "\n\r    Date   |     Ship Via     |      F.O.B.      |            Terms";
    s += "\r" + rule + "\n\r";
    s += format("  %s  %-18s  %-15s        %4.1f%% %2d NET %2d\n\r", "05/14/26", "UPS GROUND", "DAYTON", 2.0, 10,
                30);
    s += rule + "\n\r  Purchase Order No  | OrderDt |           Salesperson          |  Our Order Number\r" + rule +
         "\n\r";
    s += format("  %-15s     %s  %10s %-15s       %s\n\r", "PO-77812", "05/14/26", "ROBERT", "KELLER", "SO-1001");
    s += rule + "\n\r   Reqrd|Shipd| B.O.|   Item No.  |        Description       |Ut Price| Ext. Price\r" + rule;
    s += "\n\r";
    return s;
}

std::string lines_and_totals() {
    const OrderLine lines[] = {
        {12, "RAKE-24", "GARDEN RAKE 24 TEETH", 14.5f, true},
        {4, "SPREADER-50", "BROADCAST SPREADER", 89.0f, false},
    };
    std::string s;
    double price = 0;
    for (const OrderLine& l : lines) {
        const char mark = l.discount_applies ? ' ' : '*';
        s += format("\n\r  %6.0f", static_cast<double>(l.ordered));
        s += format("%12s", "");
        s += format(" %-15s  %-20s   %9.3f%c %9.2f", l.item, l.description, static_cast<double>(l.price), mark,
                    static_cast<double>(l.price * l.ordered));
        price += static_cast<double>(l.price * l.ordered);
    }
    const double discount = 3.48;
    const std::string note = "\"*\" Discount does not apply.";
    s += format("\n\n\r             %s%*sPRICE %9.2f", "", 53, "", price);
    s += format("\n\r             %s%*sDISCOUNT(%4.1f%%) %9.2f", note.c_str(), 43 - static_cast<int>(note.size()), "",
                2.0, discount);
    s += format("\n\r%66sTOTAL %9.2f", "", price - discount);
    s += format("\n\r%61sTAX(%4.1f%%) %9.2f", "", 7.0, 36.07);
    s += format("\n\r%66sTOTAL %9.2f", "", price - discount + 36.07);
    s += "\n\r   Remarks: DELIVER TO DOCK B";
    s += "\f";
    return s;
}

// The printer reset of the job, the printer options' codes (elite when
// asked for), then the document.
std::string sales_order_stream(bool elite) {
    std::string s = "\x1B@";
    if (elite) s += std::string("\x1BM\0", 3);
    return s + heading_and_addresses() + terms_and_headings() + lines_and_totals();
}

class SalesOrderDocument : public ::testing::TestWithParam<bool> {};

TEST_P(SalesOrderDocument, ReadsAsPrintedWithTheRulesUnderTheHeadings) {
    const bool elite = GetParam();
    test::TempDir dir;
    const std::string stream = sales_order_stream(elite);
    const test::RunResult r = test::run(test::qkprint_path(), {"-o", dir / "order.pdf"}, stream);
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.stderr_text, "");
    const auto pages = pdf_page_texts(dir / "order.pdf", elite ? 6.0 : 7.2);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages, printed_pages(stream));
    // Read without a pitch, pdftotext places a block of lines that starts
    // right of another one's end at least three columns after it: the
    // wrapped ends of the rules at 10 characters an inch move the headings
    // under them. At 12 the page reads right that way too.
    if (elite) {
        EXPECT_EQ(test::pdf_layout_texts(dir / "order.pdf"), pages);
    }
    const std::string name = elite ? "sales_order_elite.txt" : "sales_order_pica.txt";
    EXPECT_EQ(joined_pages(pages), test::golden(name, joined_pages(pages)));
}

TEST(SalesOrderDocument, InEliteEachRuleUnderlinesItsWholeHeading) {
    const std::vector<Page> pages = test::print(sales_order_stream(true));
    ASSERT_EQ(pages.size(), 1u);
    int outlined_underscores = 0;
    for (const Strike& s : pages[0].strikes)
        if (s.code == '_' && s.ink == Ink::overprint) ++outlined_underscores;
    // The three headings, of 67, 83 and 82 characters, each under its rule
    // of 83: every printed place of a heading has its underscore drawn.
    EXPECT_EQ(outlined_underscores, 67 + 83 + 82);
}

INSTANTIATE_TEST_SUITE_P(Pitches, SalesOrderDocument, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "elite" : "pica"); });

}  // namespace
}  // namespace qk::printing
