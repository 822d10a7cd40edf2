// The record entry driver with key scripts: the order header from typing to
// the stored record, the line limit of an order, the selection forms and
// the field tables' shape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "entry/record_entry.h"
#include "orders/line_free_list.h"
#include "suite/calendar_file.h"
#include "tests/frame/item_test_rig.h"
#include "ui/dates.h"

namespace qk::entry {
namespace {

using test::bytes_of;
using test::ModuleRig;
using test::record_in;
using test::write_records_file;

// Customer 15 (salesperson 7, terms N, discount 2.5), account 100 (the
// inventory account), an order file with record 0 and a calendar of 1996.
void write_masters(ModuleRig& rig) {
    ::setenv("QK_TODAY", "1996-03-15", 1);
    // Shop days are converted through this file, so the calendar and its path are needed before
    // the driver checks a typed date and before a test turns a stored day back into text.
    suite::write_calendar(rig.path("QKCAL.DAT"), suite::build_calendar({{1996, 1}, {1996, 12}, {}, 1}));
    rig.m().display.calendar_path = rig.path("QKCAL.DAT");
    CustomerRecord c;
    c.set_customer_no(15);
    c.set_salesperson_no(7);
    // A customer refers to its terms by record number. Terms N is written further down as record
    // 1, right after the reserved record, and the two must stay in step.
    c.set_terms_rec(1);
    c.set_discount_pct(2.5f);
    c.set_credit_limit(1000);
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
    // With only record 0 in the order file, the first order stored becomes record 1 and the file
    // grows to two records. A size of one record therefore proves that nothing was written.
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved()});
    // The driver offers this account as the preset on a new order, which is why the key scripts
    // pass the account field with a bare Enter.
    rig.m().config.set_inventory_account_no(100);
}

std::string downs(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Down>";
    return keys;
}

TEST(OrderHeaderEntry, ARejectedHeaderIsShownAgainAndTheAcceptedOneIsWrittenAtItsRecord) {
    // Customer 15 and Enter bring its defaults; the account is preset; the
    // first F1 lacks the due date; on the form shown again Downs reach the
    // due date (field 9).
    ModuleRig rig("15<Enter><Enter>VAN<F1>" + downs(8) + "04/01/96<F1>");
    // The files must exist before enter_record, which looks up the customer, account, salesperson
    // and terms while the keys are played.
    write_masters(rig);
    EntryContext c;
    c.header().set_so_no("A1");
    // The 1 asks for a new record and 0 for a change. The result 0 means the header was accepted
    // and stored, whereas Esc gives 1.
    ASSERT_EQ(enter_record(rig.m(), c, 1, EntryKind::order_header_entry), 0);
    EXPECT_TRUE(rig.was_shown("OPEN SALES ORDER  A1"));
    EXPECT_TRUE(rig.was_shown("DATA INPUT ERROR"));
    EXPECT_TRUE(rig.was_shown(" Sales Person No.  <7   >"));
    // Fields 14 to 16 are not offered on a new order.
    EXPECT_FALSE(rig.was_shown(" Revision"));

    const std::string son = test::read_file(rig.path("QKSON.DAT"));
    // Two records, the reserved one and this order: the first F1, rejected for its missing due
    // date, left no record behind.
    ASSERT_EQ(son.size(), 2 * SalesOrderHeader::size);
    const SalesOrderHeader h = record_in<SalesOrderHeader>(son, 1);
    EXPECT_EQ(h.so_no(), "A1");
    EXPECT_EQ(h.customer_rec(), 1);
    EXPECT_EQ(h.account_rec(), 1);
    EXPECT_EQ(h.salesperson_rec(), 1);
    EXPECT_EQ(h.terms_rec(), 1);
    EXPECT_FLOAT_EQ(h.discount_pct(), 2.5f);
    EXPECT_EQ(h.ship_via(), "VAN");
    EXPECT_EQ(h.inventory_so(), 'Y');
    // The revision, status and printed flag were never typed, as their fields are not offered.
    // They must come from the defaults the check gives a new order.
    EXPECT_EQ(h.revision(), 0);
    EXPECT_EQ(h.status(), 10);
    EXPECT_EQ(h.printed(), 'N');
    EXPECT_EQ(ui::shop_day_to_text(rig.m().display, h.due_day()), "04/01/96");
    EXPECT_EQ(ui::shop_day_to_text(rig.m().display, h.booked_day()), "03/15/96");
}

// Only Enter on the customer field runs the defaults, so Down leaves salesperson and terms empty
// even though 15 is a customer on file. The order file keeps its single reserved record after Esc.
TEST(OrderHeaderEntry, DownFromTheCustomerBringsNoDefaultsAndEscWritesNothing) {
    ModuleRig rig("15<Down><Esc>");
    write_masters(rig);
    EntryContext c;
    c.header().set_so_no("A2");
    EXPECT_EQ(enter_record(rig.m(), c, 1, EntryKind::order_header_entry), 1);
    EXPECT_EQ(c.forms.order_header[7].value_text(), "");
    EXPECT_EQ(c.forms.order_header[11].value_text(), "");
    EXPECT_EQ(test::read_file(rig.path("QKSON.DAT")).size(), SalesOrderHeader::size);
}

// The 0 asks for a change, and the context has no plugin set to ask which order. The driver
// returns 0 without being given a single key.
TEST(OrderHeaderEntry, ChangingWithoutTheOrderQuestionEndsAtOnce) {
    ModuleRig rig;
    write_masters(rig);
    EntryContext c;
    EXPECT_EQ(enter_record(rig.m(), c, 0, EntryKind::order_header_entry), 0);
}

// An order (record 1) whose lines 1..count are chained in QKSOLN.DAT.
void write_order_with_lines(ModuleRig& rig, EntryContext& c, int count) {
    // The place in this list is the record number, and starting with the reserved record makes
    // line i also record i. The links below rely on that.
    std::vector<SalesOrderLine> lines{SalesOrderLine::reserved()};
    for (int i = 1; i <= count; ++i) {
        SalesOrderLine l;
        l.set_so_rec(1);
        l.set_line_no(static_cast<std::int16_t>(i));
        l.set_prev_line_link(static_cast<std::int16_t>(i - 1));
        l.set_next_line_link(static_cast<std::int16_t>(i < count ? i + 1 : 0));
        lines.push_back(l);
    }
    write_records_file<SalesOrderLine>(rig.path("QKSOLN.DAT"), lines);
    write_records_file<NonInventoryRecord>(rig.path("QKSONI.DAT"), {NonInventoryRecord::reserved()});
    // The free list is rebuilt only after the line file and the non-inventory file are written, so
    // that it describes these files and a new line can be given a record.
    rebuild_line_free_list(rig.m());
    SalesOrderHeader& h = c.header();
    h.set_so_no("L1");
    h.set_inventory_so('N');
    // An order without lines must point to 0 and not to record 1, which would not exist.
    h.set_first_line_link(count > 0 ? 1 : 0);
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved(), h});
}

TEST(LineAddEntry, The25thLineIsAcceptedAndThenTheMaximumIsShown) {
    ModuleRig rig("XYZ<F1>x");
    write_masters(rig);
    EntryContext c;
    write_order_with_lines(rig, c, 24);
    int checks = 0;
    // The check is replaced so that the test can look at the form as the driver hands it over,
    // without needing item files. The result of zeros lets the line be stored.
    c.plugins.check_line_add = [&](Module&, EntryContext& ctx) {
        ++checks;
        // A non-inventory order starts at the item number.
        EXPECT_EQ(ctx.forms.line[2].value_text(), "XYZ");
        EXPECT_EQ(ctx.forms.line[1].value_text(), "");
        EXPECT_EQ(ctx.forms.line[5].value_text(), "Y");
        // The quantity is set in the context's line and not typed. Finding it in the file later
        // shows that the driver stores this record after the check has worked on it.
        ctx.line().set_qty_ordered(1);
        return LineAddCheck{0, 0};
    };
    EXPECT_EQ(enter_record(rig.m(), c, 1, EntryKind::line_add_entry), 0);
    EXPECT_EQ(checks, 1);
    // From line 10 on the prompt fills all 22 places and is still shown whole.
    EXPECT_TRUE(rig.was_shown(" Line# 25, Item Number  <"));
    EXPECT_TRUE(rig.was_shown("ADD S/O LINE: L1"));
    EXPECT_TRUE(rig.was_shown(" This SO has 25 Lines, the maximum."));
    const std::string soln = test::read_file(rig.path("QKSOLN.DAT"));
    // The reserved record and 25 lines make 26 records, so the new line was appended as record 25.
    // Its back link of 24 ties it to the former end of the chain.
    ASSERT_EQ(soln.size(), 26 * SalesOrderLine::size);
    const SalesOrderLine added = record_in<SalesOrderLine>(soln, 25);
    EXPECT_EQ(added.so_rec(), 1);
    EXPECT_EQ(added.line_no(), 25);
    EXPECT_EQ(added.prev_line_link(), 24);
    EXPECT_FLOAT_EQ(added.qty_ordered(), 1);
}

// The single key answers the message, as no form is opened. The title also differs from that of
// the form: "ADD LINE TO SO" here, "ADD S/O LINE: L1" while a line is being typed.
TEST(LineAddEntry, AnOrderWith25LinesShowsTheMaximumAtOnce) {
    ModuleRig rig("x");
    write_masters(rig);
    EntryContext c;
    write_order_with_lines(rig, c, 25);
    bool checked = false;
    c.plugins.check_line_add = [&](Module&, EntryContext&) {
        checked = true;
        return LineAddCheck{-1, 0};
    };
    EXPECT_EQ(enter_record(rig.m(), c, 1, EntryKind::line_add_entry), 0);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(rig.was_shown("ADD LINE TO SO"));
    EXPECT_TRUE(rig.was_shown(" This SO has 25 Lines, the maximum."));
}

TEST(SelectionEntry, TheFormStartsEmptyEveryTimeAndReturnsTheReportsResult) {
    // First call: rejected once (2), then accepted with 0. Second call: F1
    // on the empty form, which the check answers with 1.
    ModuleRig rig("04/01/96<F1>X<F1><F1>");
    EntryContext c;
    std::vector<std::string> seen;
    // The check hands these out one at a time. After 2 the form is shown again, while 0 and 1 end
    // the entry and become its result. The key script must cause exactly three calls, as a fourth
    // would read from an empty list.
    std::vector<int> answers{2, 0, 1};
    c.plugins.check_booking_limits = [&](Module&, EntryContext& ctx) {
        seen.emplace_back(ctx.forms.booking_limits[1].value_text());
        // The mark is set even on the accepted call, which shows that the driver goes by the
        // returned number and not by the marks.
        ctx.forms.booking_limits[1].error_mark = 1;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    EXPECT_EQ(enter_record(rig.m(), c, 0, EntryKind::booking_selection_entry), 0);
    EXPECT_TRUE(rig.was_shown("BOOKING LIMITATIONS"));
    EXPECT_TRUE(rig.was_shown("DATA INPUT ERROR"));
    EXPECT_EQ(enter_record(rig.m(), c, 0, EntryKind::booking_selection_entry), 1);
    // After the rejection the form keeps its text with the cursor at its start, so the X replaces
    // the 0 and gives "X4/01/96". The empty third text shows that the next entry starts from a
    // cleared form.
    EXPECT_EQ(seen, (std::vector<std::string>{"04/01/96", "X4/01/96", ""}));
    EXPECT_EQ(c.forms.booking_limits[1].error_mark, 1);  // left as the check set it
}

// No plugin is set for the commission report, so the driver returns 0 before it draws the title.
TEST(SelectionEntry, AReportWithoutItsCheckShowsNothing) {
    ModuleRig rig;
    EntryContext c;
    EXPECT_EQ(enter_record(rig.m(), c, 0, EntryKind::commission_selection_entry), 0);
    EXPECT_FALSE(rig.was_shown("COMMISSION HISTORY LIMITATIONS"));
}

TEST(FieldTables, EveryFormHasItsFieldsAfterAnUnusedElementZero) {
    EntryForms forms;
    const EntryKind kinds[] = {EntryKind::customer_entry,      EntryKind::order_header_entry,
                               EntryKind::line_add_entry,      EntryKind::salesperson_entry,
                               EntryKind::booking_selection_entry, EntryKind::commission_selection_entry,
                               EntryKind::account_entry,       EntryKind::sales_tax_entry,
                               EntryKind::terms_entry};
    for (EntryKind kind : kinds) {
        const std::span<FieldDescriptor> table = forms.table(kind);
        // This has to stop the test at once, because the lines below read element 0 and would have
        // nothing to look at in an empty table.
        ASSERT_EQ(static_cast<int>(table.size()), field_count(kind) + 1) << static_cast<int>(kind);
        EXPECT_EQ(table[0].width, 0);
        EXPECT_EQ(table[0].prompt_text(), "");
        for (std::size_t i = 1; i < table.size(); ++i) {
            EXPECT_EQ(table[i].prompt_text().substr(0, 1), " ") << static_cast<int>(kind) << ":" << i;
            EXPECT_GE(table[i].width, 1);
            EXPECT_LE(table[i].width, 25);
            EXPECT_EQ(table[i].value_text(), "");
        }
    }
    // Changing a line uses the very same table as adding one, not a copy, so the list above leaves
    // that kind out. A value left by one of them is seen by the other.
    EXPECT_EQ(forms.table(EntryKind::line_change_entry).data(), forms.line.data());
    EXPECT_EQ(forms.sales_tax[3].prompt_text(), " Rate (%)    ");
    EXPECT_EQ(forms.terms[5].prompt_text(), " Discount (%)    ");
    EXPECT_EQ(forms.customer[21].type(), FieldType::whole_number);
    EXPECT_EQ(forms.customer[19].type(), FieldType::decimal_number);
}

}  // namespace
}  // namespace qk::entry
