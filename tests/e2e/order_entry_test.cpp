// Opening sales orders from ORDER ENTRY, run as the real module: the stored
// header, lines, non-inventory records, salesperson and items are read back
// from the files and compared field by field or byte for byte.

#include <string>

#include "tests/e2e/order_fixture.h"

namespace qk::e2e {
namespace {

using test::RunResult;

// Shop days of the calendar of 1996 (weekdays from January 1 = 1).
constexpr std::int16_t march_15 = 55;
// January 1996 has 23 weekdays and February 21, so March 1 is day 45 and March 15 is day 55. March
// ends at 65, which makes Monday, April 15 day 76. The calendar takes out no holidays; one before
// April 15 would shift these numbers.
constexpr std::int16_t april_15 = 76;

// A non-inventory line: item number, quantity, the discount answer, price.
std::string service_line(const std::string& item, const std::string& qty, const std::string& discount,
                         const std::string& price) {
    // Two Downs after the item number pass over a field that stays empty; F1 ends the form. These
    // keys suit an order on the service account, 200; a line on the inventory account is keyed
    // differently, as the last test shows.
    return item + "<Down><Down>" + qty + "<Down>" + discount + "<Down>" + price + "<F1>";
}

// The text record expected for such a line: only the item number is set, and the rest keeps its
// defaults because service_line types nothing else into it.
NonInventoryRecord nonstock(const std::string& item_no) {
    NonInventoryRecord n;
    n.set_item_no(item_no);
    return n;
}

TEST_F(OrderRun, TheTwoLineOrderStoresPriceDiscountTaxAndTotalAndBooksThePrice) {
    write_files();
    // Customer 1001 brings a discount of 10 %; its tax code is 6 %.
    const RunResult r = run(open_order_keys + "A1<Enter>" + header_keys_on_account("1001", "200") +
                            service_line("A", "1", "Y", "100") + service_line("B", "1", "N", "50") + "<F1><Enter>");
    // The script ends while the module is still running, and 3 is the exit code expected of such a
    // run; a run that leaves through the menus ends with 0.
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;

    // Built field by field from a default record and compared as bytes, so a value the module
    // stores in a field not set here fails the test as well.
    SalesOrderHeader want;
    want.set_so_no("A1");
    want.set_self_rec(1);
    want.set_customer_rec(1);
    // Account 200 is the second account record after the reserved one. Not being the inventory
    // account, it also explains the 'N' set for inventory_so below.
    want.set_account_rec(2);
    want.set_salesperson_rec(1);
    want.set_terms_rec(1);
    want.set_first_line_link(1);
    want.set_booked_day(march_15);
    want.set_due_day(april_15);
    want.set_discount_pct(10);
    want.set_price(150);
    // Only line A was answered Y, so the discount is 10 % of 100 and not of 150. Tax is 6 % of the
    // remaining 140, which is 8.40, and the total 148.40.
    want.set_discount(10);
    want.set_sales_tax(8.4);
    want.set_total(150 - 10 + 8.4);
    want.set_inventory_so('N');
    want.set_printed('N');
    want.set_status(SalesOrderStatus::open);
    EXPECT_EQ(bytes_of(header(1)), bytes_of(want));
    EXPECT_EQ(header(1).total(), 148.4);

    SalesOrderLine first;
    first.set_so_rec(1);
    first.set_nonstock_rec(1);
    first.set_next_line_link(2);
    first.set_line_no(1);
    first.set_unit_price(100);
    first.set_qty_ordered(1);
    first.set_due_day(april_15);
    first.set_discount_applies('Y');
    EXPECT_EQ(bytes_of(line(1)), bytes_of(first));
    // Starts as a copy, so order, due day and quantity are the same as on the first line; only
    // what differs is set. The next link goes back to 0, which ends the chain.
    SalesOrderLine second = first;
    second.set_nonstock_rec(2);
    second.set_prev_line_link(1);
    second.set_next_line_link(0);
    second.set_line_no(2);
    second.set_unit_price(50);
    second.set_discount_applies('N');
    EXPECT_EQ(bytes_of(line(2)), bytes_of(second));
    // The reserved record, then one text record for each line in the order of entry; these are
    // records 1 and 2 that nonstock_rec refers to.
    EXPECT_EQ(file(NonInventoryRecord::file_name),
              bytes_of(NonInventoryRecord::reserved()) + bytes_of(nonstock("A")) + bytes_of(nonstock("B")));

    // Bookings 1000 + 150; commission 1150 x 5 % + shipments 500 x 2 %.
    const SalespersonRecord s = salesperson_on_file();
    // The booking is the price of 150, before discount and tax.
    EXPECT_EQ(s.bookings(), 1150.0f);
    EXPECT_EQ(s.commission(), 67.5f);
    EXPECT_EQ(s.last_activity_day(), march_15);
}

TEST_F(OrderRun, EachExtendedPriceIsRoundedToCentsBeforeItIsAdded) {
    write_files();
    // Customer 1002: no discount, no tax code.
    const RunResult r =
        run(open_order_keys + "R1<Enter>" + header_keys_on_account("1002", "200") +
            service_line("A", "3", "Y", "0.333") + "<F1>" + "R2<Enter>" + header_keys_on_account("1002", "200") +
            service_line("B", "3", "Y", "1.005") + service_line("C", "3", "Y", "0.333") + "<F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // 0.999 gives 1.00; the float32 1.005 times 3 lies below 3.015.
    EXPECT_EQ(header(1).price(), 1.0);
    // With neither discount nor tax the total equals the rounded price.
    EXPECT_EQ(header(1).total(), 1.0);
    // Written as the sum of the two rounded lines because the comparison is exact, and a sum of
    // doubles need not equal the literal 4.01 to the last bit.
    EXPECT_EQ(header(2).price(), 3.01 + 1.0);
    EXPECT_EQ(header(2).sales_tax(), 0.0);
    // Line records are numbered through the whole file: R1 took record 1, so record 2 is line B of
    // R2. The unit price itself stays unrounded.
    EXPECT_EQ(line(2).unit_price(), 1.005f);
}

TEST_F(OrderRun, OverTheLimitAfterTheLinesAnswerNTakesTheOrderOutWithItsBooking) {
    write_files();
    // Customer 1002: limit 5000, balance 4000; the order comes to 1500.
    const RunResult r = run(open_order_keys + "C1<Enter>" + header_keys_on_account("1002", "200") +
                            service_line("A", "1", "Y", "1500") + "<F1>N" + "<Enter>x<Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // 4000 owed and 1500 ordered make 5500, which is 500 over the limit. The check can only come
    // after the lines, when the price is known.
    EXPECT_NE(r.trace.last_with("Customer is over the Credit Limit of 5000 by 500, continue (N/y)"), nullptr);
    const test::Snapshot* deleted = r.trace.last_with("Sales Order C1 deleted");
    ASSERT_NE(deleted, nullptr);
    EXPECT_TRUE(deleted->contains("OPEN A SALES ORDER"));
    // The header's record stays in the file but is cleared to a default one; the same is expected
    // of the text record below.
    EXPECT_EQ(bytes_of(header(1)), bytes_of(SalesOrderHeader{}));
    EXPECT_EQ(line(1).so_rec(), 0);
    EXPECT_EQ(bytes_of(record_at<NonInventoryRecord>(file(NonInventoryRecord::file_name), 1)),
              bytes_of(NonInventoryRecord{}));
    // The 1500 is out of the bookings again, and the commission is back to 1000 x 5 % + 500 x 2 %
    // = 60.
    EXPECT_EQ(salesperson_on_file().bookings(), 1000.0f);
    EXPECT_EQ(salesperson_on_file().commission(), 60.0f);
}

TEST_F(OrderRun, OverTheLimitAfterTheLinesAnswerYKeepsTheOrder) {
    write_files();
    const RunResult r = run(open_order_keys + "C2<Enter>" + header_keys_on_account("1002", "200") +
                            service_line("A", "1", "Y", "1500") + "<F1>Y<Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(header(1).so_no(), "C2");
    EXPECT_EQ(header(1).price(), 1500.0);
    // The same order as in the test before, but kept: 1000 + 1500.
    EXPECT_EQ(salesperson_on_file().bookings(), 2500.0f);
}

TEST_F(OrderRun, ABalanceAlreadyOverTheLimitIsAskedAboutAtTheHeaderAndNWritesNothing) {
    write_files();
    // Taken after write_files, so the comparison covers just what the run did. Unlike the case
    // above, the question comes before anything is stored, so the files must stay equal to the
    // byte.
    const std::string before_headers = file(SalesOrderHeader::file_name);
    const std::string before_lines = file(SalesOrderLine::file_name);
    // Customer 1003 owes 6000 on a limit of 5000; N ends the opening.
    const RunResult r = run(open_order_keys + "D1<Enter>" + header_keys_on_account("1003", "200") + "N");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.last_with("Customer is over the Credit Limit of 5000 by 1000, continue (N/y)"), nullptr);
    EXPECT_EQ(file(SalesOrderHeader::file_name), before_headers);
    EXPECT_EQ(file(SalesOrderLine::file_name), before_lines);
    EXPECT_EQ(salesperson_on_file().bookings(), 1000.0f);
    // Back at the menu, not at the line form.
    EXPECT_FALSE(r.trace.last().contains("ADD S/O LINE"));
}

TEST_F(OrderRun, ANumberInHistoryOrInUseIsRefusedWithItsMessagesAndAskedAgain) {
    write_files();
    // Three cases: H1 is only in history, U1 only among the open orders, and B1 in both.
    SalesOrderHistoryRecord closed;
    closed.set_so_no("H1");
    SalesOrderHistoryRecord both;
    both.set_so_no("B1");
    // put replaces the whole file, so the reserved record has to be written again in front.
    put(SalesOrderHistoryRecord::file_name,
        bytes_of(SalesOrderHistoryRecord::reserved()) + bytes_of(closed) + bytes_of(both));
    put_order(1, "U1", {});
    put_order(2, "B1", {});
    const RunResult r = run(open_order_keys + "H1<Enter>U1<Enter>B1<Enter>x<Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // By the last screen with the B1 question the earlier refusals are still visible above it, so
    // one snapshot serves for all three. The rows are compared at their full width of 80, with the
    // number field ten characters wide.
    const test::Snapshot* asked = r.trace.last_with("Sales Order number <B1        >");
    ASSERT_NE(asked, nullptr);
    const test::Snapshot& s = *asked;
    EXPECT_EQ(s.row(3), " Sales Order number <H1        >" + std::string(48, ' '));
    EXPECT_EQ(s.row(4), " This Sales Order number is in History." + std::string(41, ' '));
    EXPECT_EQ(s.row(6), " Sales Order number <U1        >" + std::string(48, ' '));
    EXPECT_EQ(s.row(7), " This Sales Order number is already in use." + std::string(37, ' '));
    EXPECT_EQ(s.row(9), " Sales Order number <B1        >" + std::string(48, ' '));
    // A number found in both places gets both messages, history first, under a single question.
    EXPECT_EQ(s.row(10), " This Sales Order number is in History." + std::string(41, ' '));
    EXPECT_EQ(s.row(11), " This Sales Order number is already in use." + std::string(37, ' '));
    // One beep for each refused number and not for each message: B1 shows two messages but beeps
    // once.
    EXPECT_EQ(r.trace.count_events("BEEP 500 15"), 3);
    // The fourth number is new: its header form is shown.
    EXPECT_TRUE(r.trace.last().contains("OPEN SALES ORDER  X"));
}

TEST_F(OrderRun, EscInALineFormEndsOpeningWithTheHeaderAndLinesOnFileWithoutTotals) {
    write_files();
    // F1 in service_line stores the first line and brings up the form for the next; Esc is pressed
    // in that second form.
    const RunResult r = run(open_order_keys + "E1<Enter>" + header_keys_on_account("1001", "200") +
                            service_line("A", "2", "Y", "100") + "<Esc>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(header(1).so_no(), "E1");
    EXPECT_EQ(header(1).first_line_link(), 1);
    EXPECT_EQ(line(1).qty_ordered(), 2.0f);
    // No order update: no totals, no booking, no own record number yet.
    EXPECT_EQ(header(1).price(), 0.0);
    EXPECT_EQ(header(1).self_rec(), 0);
    EXPECT_EQ(salesperson_on_file().bookings(), 1000.0f);
    // Back at the menu: the operation ended.
    EXPECT_TRUE(r.trace.last().contains("1 Open   Sales Ord."));
}

TEST_F(OrderRun, ARejectedNonInventoryLineLeavesNoTextRecordBehind) {
    write_files();
    // Quantity 0 is rejected; the form shown again gets 4.
    const RunResult r = run(open_order_keys + "N1<Enter>" + header_keys_on_account("1001", "200") +
                            service_line("A", "0", "Y", "100") + "<Down><Down><F2>4<F1><F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.first_with("DATA INPUT ERROR"), nullptr);
    // The reserved record and one text. Had the rejected attempt stored its text, there would be
    // three, and the line would point to record 2.
    EXPECT_EQ(records(NonInventoryRecord::file_name, NonInventoryRecord::size), 2);
    EXPECT_EQ(line(1).nonstock_rec(), 1);
    EXPECT_EQ(line(1).qty_ordered(), 4.0f);
    EXPECT_EQ(header(1).price(), 400.0);
}

TEST_F(OrderRun, APriceBeyondWhatALineCanHoldIsAskedForAgain) {
    // Has to come before write_files, which writes the installation with the options set so far.
    install_.price_from_item_file();
    write_files();
    // The question takes exponent notation: 10^38 (and 9E99, no number at
    // all) are refused with the beep and asked again.
    const RunResult r = run(open_order_keys + "X1<Enter>" + header_keys("1001") +
                            "N<Down>A<Down><Down>2<F1>1E38<Enter>9E99<Enter>3<Enter><F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    // One beep for each refused price; the 3 is taken without one, and two pieces at 3 give the
    // order price of 6.
    EXPECT_EQ(r.trace.count_events("BEEP 500 15"), 2);
    EXPECT_EQ(line(1).unit_price(), 3.0f);
    EXPECT_EQ(header(1).price(), 6.0);
}

}  // namespace
}  // namespace qk::e2e
