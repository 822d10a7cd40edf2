// The entries of the order forms run by the record entry driver with key
// scripts: the order header from typing to the stored record, changing an
// order, the line limit of an order, and the forms' tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "entry/record_entry.h"
#include "orders/line_free_list.h"
#include "orders/order_entry_screens.h"
#include "records/marketing_account.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "suite/calendar_file.h"
#include "tests/entry/form_shape.h"
#include "tests/frame/item_test_rig.h"
#include "ui/dates.h"

namespace qk {
namespace {

using test::bytes_of;
using test::ModuleRig;
using test::record_in;
using test::write_records_file;

// Customer 15 (salesperson 7, terms N, discount 2.5), account 100 (the
// inventory account), an order file with record 0 and a calendar of 1996.
void write_masters(ModuleRig& rig) {
    // Today becomes the booked day of a new order, and it lies inside the 1996 calendar written
    // next.
    rig.m().clock().set_today({1996, 3, 15});
    suite::write_calendar(rig.path("QKCAL.DAT"), suite::build_calendar({{1996, 1}, {1996, 12}, {}, 1}));
    // Dates are typed as text but stored as shop days, and the conversions are given the display.
    // A test that converts a date must therefore call write_masters first.
    rig.m().display.calendar_path = rig.path("QKCAL.DAT");
    CustomerRecord c;
    c.set_customer_no(15);
    c.set_salesperson_no(7);
    c.set_terms_rec(1);
    c.set_discount_pct(2.5f);
    c.set_credit_limit(1000);
    // Each master has its reserved record 0 and one live record. The number a user types thus
    // differs from the record number stored: customer 15, salesperson 7 and account 100 are all
    // record 1 of their files.
    write_records_file<CustomerRecord>(rig.path("QKCU.DAT"), {CustomerRecord::reserved(), c});
    SalespersonRecord s;
    s.set_salesperson_no(7);
    write_records_file<SalespersonRecord>(rig.path("QKSP.DAT"), {SalespersonRecord::reserved(), s});
    MarketingAccountRecord a;
    a.set_account_no(100);
    write_records_file<MarketingAccountRecord>(rig.path("QKSAC.DAT"), {MarketingAccountRecord::reserved(), a});
    TermsRecord t;
    t.set_terms_code("N");
    write_records_file<TermsRecord>(rig.path("QKTM.DAT"), {TermsRecord::reserved(), t});
    // With only record 0 on file, a new order belongs at record 1, the number the tests pass to
    // for_new_order.
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved()});
    rig.m().config.set_inventory_account_no(100);
}

std::string downs(int n) {
    // Builds part of a key script: from field 1, downs(8) ends on field 9.
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Down>";
    return keys;
}

TEST(OrderHeaderEntry, ARejectedHeaderIsShownAgainAndTheAcceptedOneIsWrittenAtItsRecord) {
    // Customer 15 and Enter bring its defaults; the account is preset; the
    // first F1 lacks the due date; on the form shown again Downs reach the
    // due date (field 9).
    ModuleRig rig("15<Enter><Enter>VAN<F1>" + downs(8) + "04/01/96<F1>");
    // The keys were handed to the rig above but are consumed only by enter_record, so the files
    // can still be written here.
    write_masters(rig);
    SalesOrderHeader header;
    header.set_so_no("A1");
    OrderHeaderEntry e = OrderHeaderEntry::for_new_order(1, header);
    // 0 is the result of an entry that ran to its end; the tests that leave with Esc expect 1.
    ASSERT_EQ(entry::enter_record(rig.m(), e), 0);
    EXPECT_TRUE(rig.was_shown("OPEN SALES ORDER  A1"));
    EXPECT_TRUE(rig.was_shown("DATA INPUT ERROR"));
    // The form shows the salesperson's number 7, while the stored header below holds record number
    // 1.
    EXPECT_TRUE(rig.was_shown(" Sales Person No.  <7   >"));
    // Fields 14 to 16 are not offered on a new order.
    EXPECT_FALSE(rig.was_shown(" Revision"));

    const std::string son = test::read_file(rig.path("QKSON.DAT"));
    // Two records mean that the rejected first F1 left nothing extra behind: the file holds record
    // 0 and the accepted order.
    ASSERT_EQ(son.size(), 2 * SalesOrderHeader::size);
    const SalesOrderHeader h = record_in<SalesOrderHeader>(son, 1);
    EXPECT_EQ(h.so_no(), "A1");
    EXPECT_EQ(h.customer_rec(), 1);
    EXPECT_EQ(h.account_rec(), 1);
    EXPECT_EQ(h.salesperson_rec(), 1);
    EXPECT_EQ(h.terms_rec(), 1);
    // The discount was not typed either; it is the customer's 2.5, brought in by Enter on the
    // customer field.
    EXPECT_FLOAT_EQ(h.discount_pct(), 2.5f);
    EXPECT_EQ(h.ship_via(), "VAN");
    EXPECT_EQ(h.inventory_so(), 'Y');
    EXPECT_EQ(h.revision(), 0);
    EXPECT_EQ(h.status(), 10);
    EXPECT_EQ(h.printed(), 'N');
    // The day number depends on the calendar, so the test turns it back into text through the same
    // display and does not compare a bare number.
    EXPECT_EQ(ui::shop_day_to_text(rig.m().display, h.due_day()), "04/01/96");
    // The booked day was not in the key script; it is the clock's date set in write_masters.
    EXPECT_EQ(ui::shop_day_to_text(rig.m().display, h.booked_day()), "03/15/96");
}

TEST(OrderHeaderEntry, DownFromTheCustomerBringsNoDefaultsAndEscWritesNothing) {
    ModuleRig rig("15<Down><Esc>");
    write_masters(rig);
    SalesOrderHeader header;
    header.set_so_no("A2");
    OrderHeaderEntry e = OrderHeaderEntry::for_new_order(1, header);
    EXPECT_EQ(entry::enter_record(rig.m(), e), 1);
    // Element 0 of a form is unused, so the index is the field number. Fields 7 and 11 are among
    // those filled from the customer, and both must still be blank.
    EXPECT_EQ(e.form()[7].value_text(), "");
    EXPECT_EQ(e.form()[11].value_text(), "");
    // The file still has the length of record 0 alone, so leaving with Esc appended no order.
    EXPECT_EQ(test::read_file(rig.path("QKSON.DAT")).size(), SalesOrderHeader::size);
}

TEST(OrderHeaderEntry, OnlyLeavingTheCustomerWithEnterBringsItsDefaults) {
    // Enter leaves the account (field 2) with the customer already typed.
    ModuleRig rig("15<Down><Enter><Esc>");
    write_masters(rig);
    SalesOrderHeader header;
    header.set_so_no("A3");
    OrderHeaderEntry e = OrderHeaderEntry::for_new_order(1, header);
    EXPECT_EQ(entry::enter_record(rig.m(), e), 1);
    // The customer is still on the form, so the blank fields below come from how the field was
    // left and not from a missing customer number.
    EXPECT_EQ(e.form()[1].value_text(), "15");
    EXPECT_EQ(e.form()[7].value_text(), "");
    EXPECT_EQ(e.form()[11].value_text(), "");
}

TEST(OrderHeaderEntry, ChangingWithoutTheOrderQuestionEndsAtOnce) {
    ModuleRig rig;
    write_masters(rig);
    // With empty plugins there is no choose_order to supply an order, so the entry ends with 0
    // before a form is drawn. The rig has no keys for one either.
    OrderHeaderEntry e = OrderHeaderEntry::for_change({});
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    EXPECT_FALSE(rig.was_shown("CHANGE SALES ORDER"));
}

TEST(OrderHeaderEntry, AShippedOrderIsRefusedAndAChangedOneIsWrittenAndUpdated) {
    // The question gives a shipped order, then order 1, then nothing. The
    // form of order 1 takes a new remark; its second page is looked at.
    ModuleRig rig(downs(9) + "RUSH<PgDn><F1>");
    write_masters(rig);
    // This order is written to record 1 and also handed out by the question below, so the form and
    // the file start from the same contents.
    SalesOrderHeader open;
    open.set_so_no("C1");
    open.set_customer_rec(1);
    open.set_account_rec(1);
    open.set_salesperson_rec(1);
    open.set_terms_rec(1);
    open.set_status(SalesOrderStatus::open);
    open.set_due_day(ui::text_to_shop_day(rig.m().display, "04/01/96"));
    open.set_booked_day(ui::text_to_shop_day(rig.m().display, "03/15/96"));
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved(), open});
    // The shipped order exists only in memory. Record 1 on disk stays the open one, because the
    // refusal depends on the header the question hands over.
    SalesOrderHeader shipped = open;
    shipped.set_status(SalesOrderStatus::shipped_complete);

    int asked = 0;
    std::vector<std::int16_t> updated;
    OrderHeaderEntry::Plugins plugins;
    // The question puts the chosen order in entry.header() and returns its record number; 0 ends
    // the entry. Counting the calls lets one script give three answers in turn.
    plugins.choose_order = [&](Module&, OrderHeaderEntry& entry) -> std::int16_t {
        switch (asked++) {
        case 0: entry.header() = shipped; return 1;
        case 1:
            // The second question comes right after the refusal, so the message must still be on
            // the screen at this moment.
            EXPECT_NE(rig.screen_text().find("    Shipped Sales Orders cannot be changed."), std::string::npos);
            entry.header() = open;
            // The question also supplies the order number, which appears in the form's heading as
            // C1.
            entry.number_text() = "C1";
            return 1;
        default: return 0;
        }
    };
    // Called with the edited header and its record number. It must not run for the refused order,
    // so the list of records ends up holding just one entry.
    plugins.update_order = [&](Module&, OrderHeaderEntry& entry, std::int16_t rec) {
        EXPECT_EQ(entry.header().remarks(), "RUSH");
        updated.push_back(rec);
    };
    OrderHeaderEntry e = OrderHeaderEntry::for_change(plugins);
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    // One call for the refused order, one for the changed order and one that returns 0 to stop.
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(rig.was_shown("CHANGE SALES ORDER  C1"));
    // Revision, status and printed are offered on a change.
    EXPECT_TRUE(rig.was_shown(" Revision"));
    EXPECT_EQ(updated, (std::vector<std::int16_t>{1}));
    const SalesOrderHeader h = record_in<SalesOrderHeader>(test::read_file(rig.path("QKSON.DAT")), 1);
    EXPECT_EQ(h.remarks(), "RUSH");
    // A field the user did not touch has to come through the rewrite unchanged.
    EXPECT_EQ(h.customer_rec(), 1);
}

// An order (record 1) whose lines 1..count are chained in QKSOLN.DAT.
SalesOrderHeader write_order_with_lines(ModuleRig& rig, int count) {
    // Record 0 is reserved, so line i sits in record i and its line number equals its record
    // number.
    std::vector<SalesOrderLine> lines{SalesOrderLine::reserved()};
    for (int i = 1; i <= count; ++i) {
        SalesOrderLine l;
        l.set_so_rec(1);
        l.set_line_no(static_cast<std::int16_t>(i));
        // Zero ends the chain in both directions. With count 3 the previous and next links are 0
        // and 2, 1 and 3, 2 and 0.
        l.set_prev_line_link(static_cast<std::int16_t>(i - 1));
        l.set_next_line_link(static_cast<std::int16_t>(i < count ? i + 1 : 0));
        lines.push_back(l);
    }
    write_records_file<SalesOrderLine>(rig.path("QKSOLN.DAT"), lines);
    write_records_file<NonInventoryRecord>(rig.path("QKSONI.DAT"), {NonInventoryRecord::reserved()});
    // Must come after the line file is written, since the list of free records is rebuilt from
    // that file. Otherwise an added line could be given a record already in use.
    rebuild_line_free_list(rig.m());
    SalesOrderHeader h;
    h.set_so_no("L1");
    h.set_inventory_so('N');
    // An order without lines has a first link of 0, not a link to a record that does not exist.
    h.set_first_line_link(count > 0 ? 1 : 0);
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved(), h});
    return h;
}

TEST(LineAddEntry, The25thLineIsAcceptedAndThenTheMaximumIsShown) {
    ModuleRig rig("XYZ<F1>x");
    write_masters(rig);
    // 24 lines leave room for exactly one more. XYZ and F1 enter it, and the final x answers the
    // message about the maximum.
    const SalesOrderHeader header = write_order_with_lines(rig, 24);
    int checks = 0;
    // The check runs once the form is accepted and sees both the typed fields and the line about
    // to be stored.
    LineAddEntry e(1, header, [&](Module&, LineAddEntry& entry) {
        ++checks;
        // A non-inventory order starts at the item number.
        EXPECT_EQ(entry.form()[2].value_text(), "XYZ");
        EXPECT_EQ(entry.form()[1].value_text(), "");
        EXPECT_EQ(entry.form()[5].value_text(), "Y");
        // The script types no quantity, so the check sets it here; finding 1 in the file later
        // shows that changes made by the check are stored.
        entry.line().set_qty_ordered(1);
        return LineAddCheck{0, 0};
    });
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(e.line_count(), 25);
    // From line 10 on the prompt fills all 22 places and is still shown whole.
    EXPECT_TRUE(rig.was_shown(" Line# 25, Item Number  <"));
    EXPECT_TRUE(rig.was_shown("ADD S/O LINE: L1"));
    EXPECT_TRUE(rig.was_shown(" This SO has 25 Lines, the maximum."));
    const std::string soln = test::read_file(rig.path("QKSOLN.DAT"));
    // Record 0 and 25 lines make 26 records: the new line was appended, as records 1 to 24 were
    // taken.
    ASSERT_EQ(soln.size(), 26 * SalesOrderLine::size);
    const SalesOrderLine added = record_in<SalesOrderLine>(soln, 25);
    EXPECT_EQ(added.so_rec(), 1);
    EXPECT_EQ(added.line_no(), 25);
    // The new line is linked behind the former last line, record 24, and not merely written to the
    // file.
    EXPECT_EQ(added.prev_line_link(), 24);
    EXPECT_FLOAT_EQ(added.qty_ordered(), 1);
}

TEST(LineAddEntry, AnOrderWith25LinesShowsTheMaximumAtOnce) {
    ModuleRig rig("x");
    write_masters(rig);
    // The order is already full, so the single key x is needed only for the message.
    const SalesOrderHeader header = write_order_with_lines(rig, 25);
    bool checked = false;
    LineAddEntry e(1, header, [&](Module&, LineAddEntry&) {
        checked = true;
        return LineAddCheck{-1, 0};
    });
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    // The limit is tested before a line is offered, so the check must not be reached.
    EXPECT_FALSE(checked);
    EXPECT_TRUE(rig.was_shown("ADD LINE TO SO"));
    EXPECT_TRUE(rig.was_shown(" This SO has 25 Lines, the maximum."));
}

TEST(LineAddEntry, WithoutItsCheckNothingIsShown) {
    ModuleRig rig;
    write_masters(rig);
    // A full order is used on purpose: without a check the entry ends before it even looks at the
    // limit, so the message about the maximum does not appear either.
    const SalesOrderHeader header = write_order_with_lines(rig, 25);
    LineAddEntry e(1, header, {});
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    EXPECT_FALSE(rig.was_shown("ADD LINE TO SO"));
}

TEST(LineChangeEntry, TheChosenLineIsLoadedFromField4AndWrittenBack) {
    // Line 2 of the order: its quantity ordered becomes 7; then nothing is chosen.
    ModuleRig rig("<F2>7<F1>");
    write_masters(rig);
    const SalesOrderHeader header = write_order_with_lines(rig, 3);
    int asked = 0;
    LineChangeEntry::Plugins plugins;
    plugins.choose_line = [&](Module&, LineChangeEntry& entry) -> std::int16_t {
        if (asked++ > 0) return 0;
        entry.line() = record_in<SalesOrderLine>(test::read_file(rig.path("QKSOLN.DAT")), 2);
        // Set only in memory, the file still has the old quantity. Seeing 4 on the form therefore
        // shows that it is filled from entry.line().
        entry.line().set_qty_ordered(4);
        return 2;
    };
    plugins.check_line = [](Module&, LineChangeEntry& entry) {
        // The check carries the typed text of field 4 into the line; without this step the 7 would
        // stay on the form. The text is copied into a string because atof needs a terminated one.
        entry.line().set_qty_ordered(static_cast<float>(std::atof(std::string(entry.form()[4].value_text()).c_str())));
        return 0;
    };
    LineChangeEntry e(header, plugins);
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(rig.was_shown("CHANGE S/O LINE: L1"));
    EXPECT_TRUE(rig.was_shown(" Qty. Ordered  <4    >"));
    // Fields 1 to 3 are not offered.
    EXPECT_FALSE(rig.was_shown(" Inv. Item"));
    const SalesOrderLine line = record_in<SalesOrderLine>(test::read_file(rig.path("QKSOLN.DAT")), 2);
    // The loaded 4 is replaced by the typed 7, not extended to 47.
    EXPECT_FLOAT_EQ(line.qty_ordered(), 7);
    // The line number is not offered for change and must survive the rewrite.
    EXPECT_EQ(line.line_no(), 2);
}

TEST(OrderForms, EveryFormHasItsFieldsAfterAnUnusedElementZero) {
    // Checks each table against its field count, which catches a field added to one and not to the
    // other. The tests above index these tables by field number, so a shifted element would make
    // them look at the wrong field.
    test::expect_form_shape(order_header_form(), order_header_field_count, "order header");
    test::expect_form_shape(line_form(), line_field_count, "line");
    EXPECT_EQ(order_header_form()[header_field::customer].type(), entry::FieldType::whole_number);
    EXPECT_EQ(line_form()[line_field::unit_price].type(), entry::FieldType::decimal_number);
}

}  // namespace
}  // namespace qk
