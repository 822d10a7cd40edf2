// The invoice of a shipment with the accounting link on: its number from
// the accounting configuration, its header and lines byte for byte, the
// totals, the free list of its lines, and the cases that write no invoice.

#include <gtest/gtest.h>

#include <string>

#include "masters/master_access.h"
#include "records/free_list.h"
#include "tests/shipping/shipping_run.h"
#include "ui/dates.h"

namespace qk {
namespace {

// The message texts below spell this number out as 500, so they must change along with it.
constexpr std::uint16_t first_number = 500;

// SetUp writes the standard files before each test. A test that changes the installation
// afterwards has to call write() again.
class Invoices : public test::ShippingRun {
protected:
    void SetUp() override { write(); }

    // Reads the file afresh on each call, so it gives the number as the last run left it.
    std::uint16_t next_invoice_no() const {
        return test::record_in<AccountingConfigRecord>(file("QKACCFG.DAT"), 0).next_invoice_no();
    }
    // Stays the shop day of 03/15/96 even when a test moves today; the calendar test below relies
    // on that for the date it types.
    ShopDay today_day() { return ui::text_to_shop_day(m().display, "03/15/96"); }

    // Builds a whole record, so that comparing it also checks the links and the fields a test has
    // no special interest in. The invoice record defaults to 1, the first invoice written into an
    // empty file.
    static InvoiceLine expected_line(const char* item_no, const char* description, std::int16_t prev, std::int16_t next,
                                     std::int16_t line_no, float price, float due, float shipped, char discount,
                                     std::int16_t invoice_rec = 1) {
        InvoiceLine l;
        l.set_invoice_rec(invoice_rec);
        l.set_item_no(item_no);
        l.set_description(description);
        l.set_prev_line_link(prev);
        l.set_next_line_link(next);
        l.set_line_no(line_no);
        l.set_unit_price(price);
        l.set_qty_due(due);
        l.set_qty_shipped(shipped);
        l.set_discount_applies(discount);
        return l;
    }
};

TEST_F(Invoices, AShipmentCompleteWritesTheInvoiceOfThePart) {
    // C, then a key for the notice.
    ASSERT_TRUE(run_linked(shipment("A100", "12.5") + "C <Enter>"));
    const test::Trace t = trace();
    const test::Snapshot* notice = t.first_with("Opening Invoice # 500 ");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->contains("INVOICE MAINTENANCE"));
    EXPECT_FALSE(notice->contains("Warning"));

    // Fields not set here keep their defaults, so the byte comparison below also fails when the
    // shipment fills in one that it should leave alone.
    InvoiceHeader expected;
    expected.set_invoice_no(first_number);
    expected.set_self_rec(1);
    expected.set_customer_rec(1);
    expected.set_salesperson_rec(1);
    expected.set_terms_rec(1);
    expected.set_so_no("A100");
    expected.set_first_line_link(1);
    expected.set_ship_via("UPS GROUND");
    expected.set_fob("DAYTON");
    expected.set_customer_po_no("PO-77");
    expected.set_entered_by("From S/O");
    expected.set_our_order_no("OUR-1");
    expected.set_remarks("RUSH");
    expected.set_booked_day(20);
    expected.set_shipped_day(today_day());
    expected.set_invoice_day(today_day());
    // 1000 + 100 + 100 = 1200, the base of the tax and of the total 1287.50.
    expected.set_price(10 * 100 + 5 * 20 + 2 * 50);
    expected.set_sales_tax(75);  // 1200 at 6.25 %
    expected.set_shipping(12.5);
    expected.set_total(1200 + 75 + 12.5);
    expected.set_printed('N');
    expected.set_status(10);
    // Record 0 and the one new invoice.
    ASSERT_EQ(file("QKINV.DAT").size(), 2u * InvoiceHeader::size);
    EXPECT_EQ(test::bytes_of(invoice(1)), test::bytes_of(expected));
    // Both sides of the comparison above go through the same setters, so a field moved within the
    // record would go unnoticed there. These two raw offsets pin the layout itself.
    EXPECT_EQ(invoice(1).bytes()[203], 'N');
    EXPECT_EQ(invoice(1).bytes()[205], 10);

    ASSERT_EQ(file("QKINVLN.DAT").size(), 4u * InvoiceLine::size);
    EXPECT_EQ(invoice_line(1), expected_line("BOLT", "HEX BOLT", 0, 2, 1, 100, 10, 10, 'Y'));
    EXPECT_EQ(invoice_line(2), expected_line("NUT", "HEX NUT", 1, 3, 2, 20, 5, 5, 'Y'));
    // The third line: chained both ways, number 3; a non-inventory line
    // takes its typed number and description.
    EXPECT_EQ(invoice_line(3), expected_line("FREIGHT", "FREIGHT CHARGE", 2, 0, 3, 50, 2, 2, 'N'));
    EXPECT_EQ(next_invoice_no(), first_number + 1);
}

TEST_F(Invoices, TwoShipmentsTakeConsecutiveNumbers) {
    const std::string config = file("QKACCFG.DAT");
    ASSERT_TRUE(run_linked(shipment("A100") + "L<Down><F2><Down><F2><F1> <Enter>"));
    ASSERT_TRUE(run_linked(shipment("A100") + "L<F1> <Enter>"));
    EXPECT_EQ(invoice(1).invoice_no(), first_number);
    EXPECT_EQ(invoice(2).invoice_no(), first_number + 1);
    EXPECT_EQ(invoice(2).self_rec(), 2);
    EXPECT_EQ(next_invoice_no(), first_number + 2);
    // The rest of the accounting configuration stays as it was.
    std::string expected = config;
    // The number is stored low byte first at offsets 29 and 30: 502 is 0x01F6, so F6 and then 01.
    expected[29] = static_cast<char>((first_number + 2) & 0xFF);
    expected[30] = static_cast<char>((first_number + 2) >> 8);
    EXPECT_EQ(file("QKACCFG.DAT"), expected);
    // The second invoice holds the lines of the second shipment only,
    // with the quantity due before it.
    EXPECT_EQ(invoice_line(invoice(2).first_line_link()), expected_line("NUT", "HEX NUT", 0, 3, 1, 20, 5, 5, 'Y', 2));
    EXPECT_EQ(invoice(2).shipping(), 0);
}

TEST_F(Invoices, TheDiscountOnlyOnDiscountableLinesAndNoTaxForAnExemptCustomer) {
    // The order is changed on file before the run, so the shipment reads the discount and the
    // other customer from there.
    patch<SalesOrderHeader>(SalesOrderHeader::file_name, a100, [](SalesOrderHeader& h) {
        h.set_discount_pct(10);
        h.set_customer_rec(2);  // exempt, though a tax code is on file
    });
    // 1 BOLT at 100.00 (discountable) and 2 FREIGHT at 50.00 (not).
    ASSERT_TRUE(run_linked(shipment("A100", "3") + "L<F2>1<Down><F2><F1> <Enter>"));
    const InvoiceHeader h = invoice(1);
    EXPECT_EQ(h.discount_pct(), 10);
    EXPECT_EQ(h.price(), 200);
    // 10 % of the 100 for the BOLT alone; taken on the whole 200 it would be 20.
    EXPECT_EQ(h.discount(), 10);
    EXPECT_EQ(h.sales_tax(), 0);
    EXPECT_EQ(h.total(), 200 - 10 + 3);
}

TEST_F(Invoices, AFreeListEntryIsReusedAndMarkedTaken) {
    // Line 1 belongs to another invoice; line 2 is free and listed.
    InvoiceLine other = expected_line("OLD", "OLD LINE", 0, 0, 1, 1, 1, 1, 'Y', 7);
    // Appended after record 0, these become records 1 and 2, the second one blank.
    put("QKINVLN.DAT", file("QKINVLN.DAT") + test::bytes_of(other) + test::bytes_of(InvoiceLine{}));
    // The entry names record 2 with mark 0, free. The shipment must set the mark to 1 and leave
    // the entry in the list.
    put("QKILNPTR.DAT", test::file_of<FreeRecordEntry>({FreeRecordEntry::reserved(), FreeRecordEntry::make(2, 0)}));
    ASSERT_TRUE(run_linked(shipment("A100") + "C <Enter>"));
    EXPECT_EQ(file("QKILNPTR.DAT"),
              test::file_of<FreeRecordEntry>({FreeRecordEntry::reserved(), FreeRecordEntry::make(2, 1)}));
    EXPECT_EQ(invoice(1).first_line_link(), 2);
    EXPECT_EQ(invoice_line(2).next_line_link(), 3) << "the list used up, the next lines are added at the end";
    EXPECT_EQ(invoice_line(3).next_line_link(), 4);
    EXPECT_EQ(invoice_line(1), other);
    // Record 0, the old line, the reused record 2 and the appended 3 and 4.
    EXPECT_EQ(file("QKINVLN.DAT").size(), 5u * InvoiceLine::size);
}

TEST_F(Invoices, WithTheLinkOffNoInvoiceFileChanges) {
    const auto before = snapshot();
    // There is no key for a notice after C here, as no invoice is opened.
    ASSERT_TRUE(run(shipment("A100") + "C<Enter>"));
    const auto after = snapshot();
    // Only the invoice side is compared, because the shipment itself does change the order's
    // files.
    for (const char* name : {"QKINV.DAT", "QKINVLN.DAT", "QKILNPTR.DAT", "QKACCFG.DAT"})
        EXPECT_EQ(after.at(name), before.at(name)) << name;
    EXPECT_EQ(header(a100).status(), 60) << "the order is shipped all the same";
    EXPECT_FALSE(shown("INVOICE MAINTENANCE"));
}

TEST_F(Invoices, WithoutOpenInvoicesNoInvoiceFileChanges) {
    install().accounting(false, first_number);
    // SetUp has already written the files with open invoices on, so they are written again with
    // the change.
    write();
    const auto before = snapshot();
    ASSERT_TRUE(run_linked(shipment("A100") + "C<Enter>"));
    for (const char* name : {"QKINV.DAT", "QKINVLN.DAT", "QKILNPTR.DAT", "QKACCFG.DAT"})
        EXPECT_EQ(snapshot().at(name), before.at(name)) << name;
}

TEST_F(Invoices, ByLineWithNothingShippedOpensNoInvoice) {
    const auto before = snapshot();
    // F2 on each of the three lines clears its offered quantity. The order still becomes partly
    // shipped, but no invoice number is used up.
    ASSERT_TRUE(run_linked(shipment("A100") + "L<F2><Down><F2><Down><F2><F1><Enter>"));
    EXPECT_EQ(snapshot().at("QKINV.DAT"), before.at("QKINV.DAT"));
    EXPECT_EQ(snapshot().at("QKACCFG.DAT"), before.at("QKACCFG.DAT"));
    EXPECT_EQ(header(a100).status(), 20);
}

TEST_F(Invoices, AnOrderWithoutTermsGetsTheWarningAndAnInvoice) {
    // Terms record 0 means no terms; the invoice carries the 0 over, and the notice gets the
    // warning added.
    patch<SalesOrderHeader>(SalesOrderHeader::file_name, a100, [](SalesOrderHeader& h) { h.set_terms_rec(0); });
    ASSERT_TRUE(run_linked(shipment("A100") + "C <Enter>"));
    EXPECT_TRUE(shown("Opening Invoice # 500 . Warning add Terms code to Invoice"));
    EXPECT_EQ(invoice(1).terms_rec(), 0);
    EXPECT_EQ(invoice(1).invoice_no(), first_number);
}

TEST_F(Invoices, TodayOutsideTheCalendarGivesNoInvoiceDay) {
    // This day has no shop day, so the fields that depend on today get 0, while the shipped day
    // comes from the typed date.
    today = {1997, 6, 2};
    std::string keys = "A100<Enter><Enter>";
    // Eight backspaces clear the offered date, which is eight characters long like 03/15/96.
    for (int i = 0; i < 8; ++i) keys += "<Bksp>";
    // A key for the calendar notice, C, a key for the invoice notice.
    ASSERT_TRUE(run_linked(keys + "03/15/96<Enter> C <Enter>"));
    EXPECT_TRUE(shown("CALENDER STATUS"));
    EXPECT_EQ(invoice(1).invoice_day(), 0);
    EXPECT_EQ(invoice(1).shipped_day(), today_day());
    EXPECT_EQ(salesperson_on_file().last_activity_day(), 0);
}

TEST_F(Invoices, AreFoundByTheirTermsWithSearchMode8) {
    ASSERT_TRUE(run_linked(shipment("A100") + "C <Enter>"));
    EXPECT_EQ(find_master_record(m(), MasterSearch::invoice_terms_rec, {}, 1), 1);
    // No invoice has terms record 2, so the search gives 0.
    EXPECT_EQ(find_master_record(m(), MasterSearch::invoice_terms_rec, {}, 2), 0);
}

// An invoice file without its record 0 is not set up: the shipment stops
// with a message and no file changes, and record 0 is never written.
class InvoiceFileNotSetUp : public Invoices, public ::testing::WithParamInterface<const char*> {};

TEST_P(InvoiceFileNotSetUp, TheShipmentWritesNothing) {
    // Emptying the file takes away its record 0 as well.
    put(GetParam(), "");
    const auto before = snapshot();
    // One key more after C than in a shipment that goes through, because the message has to be
    // answered too.
    ASSERT_TRUE(run_linked(shipment("A100") + "C  <Enter>"));
    EXPECT_TRUE(shown(std::string(GetParam()) + " IS NOT SET UP (NO RECORD 0) - NOTHING SHIPPED"));
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shipping, InvoiceFileNotSetUp, ::testing::Values("QKINV.DAT", "QKINVLN.DAT"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // A gtest parameter name may not contain a point, so QKINV.DAT is cut
                             // to QKINV.
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
}  // namespace qk
