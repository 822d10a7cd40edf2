// The open, overdue and backorder reports by order and by item on paper,
// compared byte for byte with golden files, with the lines each report must
// and must not list.

#include <gtest/gtest.h>

#include <string>

#include "reports/orders_by_item_report.h"
#include "reports/orders_by_so_report.h"
#include "suite/record_io.h"
#include "tests/huepick/golden_screen.h"
#include "tests/masters/listing_rig.h"
#include "tests/orders/order_module_rig.h"
#include "tests/reports/report_orders.h"

namespace qk {
namespace {

using test::OrderInstallation;
using test::OrderModuleRig;

enum class By { order, item };

struct ReportCase {
    const char* name;
    By by;
    OpenLinesKind kind;
    bool with_prices;
};

class OpenReports : public ::testing::TestWithParam<ReportCase> {
protected:
    OpenReports() {
        test::add_report_orders(install_);
        install_.write();
    }

    // The report on paper over the whole file (F for the plain listings).
    std::string printed(const ReportCase& c, SoTypeFilter filter = SoTypeFilter::all) {
        OrderModuleRig rig(install_, c.kind == OpenLinesKind::all ? "F" : "");
        const InquiryChoice choice{true, filter, c.with_prices};
        if (c.by == By::order)
            orders_by_so_report(rig.m(), choice, c.kind);
        else
            orders_by_item_report(rig.m(), choice, c.kind);
        return rig.printed();
    }

    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

TEST_P(OpenReports, PrintTheirGoldenBytes) {
    test::expect_golden(test::report_golden_dir(), std::string(GetParam().name) + ".prn", printed(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, OpenReports,
    ::testing::Values(ReportCase{"lines_by_order_prices", By::order, OpenLinesKind::all, true},
                      ReportCase{"lines_by_order", By::order, OpenLinesKind::all, false},
                      ReportCase{"open_by_item_prices", By::item, OpenLinesKind::all, true},
                      ReportCase{"open_by_item", By::item, OpenLinesKind::all, false},
                      ReportCase{"overdue_by_order", By::order, OpenLinesKind::overdue, false},
                      ReportCase{"overdue_by_item", By::item, OpenLinesKind::overdue, false},
                      ReportCase{"backorders_by_order", By::order, OpenLinesKind::backorders, false},
                      ReportCase{"backorders_by_item", By::item, OpenLinesKind::backorders, false}),
    [](const auto& info) { return std::string(info.param.name); });

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(OpenReports, EachReportListsTheLinesItShould) {
    const std::string all = printed({"", By::order, OpenLinesKind::all, false});
    const std::string open = printed({"", By::item, OpenLinesKind::all, false});
    const std::string overdue = printed({"", By::order, OpenLinesKind::overdue, false});
    const std::string overdue_items = printed({"", By::item, OpenLinesKind::overdue, false});
    const std::string back = printed({"", By::order, OpenLinesKind::backorders, false});
    const std::string back_items = printed({"", By::item, OpenLinesKind::backorders, false});

    // The credit of -3 only in the listing of every line.
    EXPECT_TRUE(has(all, "   2 BOLT            HEX BOLT            -3       0 "));
    for (const std::string& r : {open, overdue, overdue_items, back, back_items}) EXPECT_FALSE(has(r, "-3"));
    // The 5/5 line of A100: in the listings of every line and of open orders.
    EXPECT_TRUE(has(all, "   1 NUT             HEX NUT              5       5 "));
    EXPECT_TRUE(has(open, "   1  A100        TWELVE INC WARE      5       5"));
    EXPECT_FALSE(has(overdue, "HEX NUT"));
    EXPECT_FALSE(has(overdue_items, " A100        TWELVE INC WAREHOUSE         20    05/13/96       5"));
    EXPECT_FALSE(has(back, "HEX NUT"));
    EXPECT_FALSE(has(back_items, "HEX NUT"));
    // B200 is due today: not overdue. A100 due yesterday is.
    EXPECT_FALSE(has(overdue, "B200"));
    EXPECT_FALSE(has(overdue_items, "B200"));
    EXPECT_TRUE(has(overdue, " S/O #: A100"));
    // C300 is shipped complete: overdue by item (the day alone), not by order.
    EXPECT_FALSE(has(overdue, "C300"));
    EXPECT_TRUE(has(overdue_items, " C300        TWELVE INC WAREHOUSE         60    05/13/96       3          2"));
    EXPECT_FALSE(has(back_items, "C300"));
    // The non-inventory order D400 is overdue by order; it has no item.
    EXPECT_TRUE(has(overdue, " S/O #: D400"));
    EXPECT_FALSE(has(open, "SERVICE"));
    // By item, lines come in line-number order: B200's line 1 before A100's line 3.
    EXPECT_LT(open.find("   1  B200"), open.find("   3  A100"));
}

TEST_F(OpenReports, TheNonInventoryKindLeavesTheReportsByItemEmpty) {
    for (OpenLinesKind kind : {OpenLinesKind::all, OpenLinesKind::overdue, OpenLinesKind::backorders}) {
        OrderModuleRig rig(install_, "");
        orders_by_item_report(rig.m(), {true, SoTypeFilter::non_inventory, true}, kind);
        EXPECT_EQ(rig.printed(), "");
        EXPECT_TRUE(rig.trace().snapshots.empty());
    }
    // The reports by order show D400 alone.
    const std::string overdue = printed({"", By::order, OpenLinesKind::overdue, false}, SoTypeFilter::non_inventory);
    EXPECT_TRUE(has(overdue, "D400"));
    EXPECT_FALSE(has(overdue, "A100"));
}

TEST_F(OpenReports, EscTypedWhilePrintingEndsWithTheAbortLine) {
    OrderModuleRig rig(install_, "<Esc>");
    orders_by_so_report(rig.m(), {true, SoTypeFilter::all, false}, OpenLinesKind::overdue);
    EXPECT_EQ(rig.printed(), "\n\r                          P R I N T I N G   A B O R T E D\n\f");
}

}  // namespace
}  // namespace qk

namespace qk {
namespace {

class OpenReportsIndex : public ::testing::Test {
protected:
    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

TEST_F(OpenReportsIndex, AnIndexEntryOutsideTheItemFileOrForAnotherItemIsLeftOut) {
    test::add_report_orders(install_);
    install_.write();
    // BOLT, an entry past the end of the item file, an entry whose item
    // record holds another number, WASHER.
    auto entry = [](const char* item_no, std::int16_t rec) {
        ItemSortEntry e;
        e.set_item_no(item_no);
        e.set_item_record(rec);
        return e;
    };
    suite::write_records(install_.suite().data_file("QKIDX1.DAT"),
                         std::vector<ItemSortEntry>{entry("BOLT", test::bolt), entry("BRACKET", 999),
                                                    entry("NUTS", test::nut), entry("WASHER", test::washer)});
    OrderModuleRig rig(install_, "F");
    orders_by_item_report(rig.m(), {true, SoTypeFilter::all, false}, OpenLinesKind::all);
    const std::string printed = rig.printed();
    EXPECT_EQ(count_of(printed, " ITEM #:  "), 2);
    EXPECT_EQ(count_of(printed, " ITEM #:  BOLT "), 1);
    EXPECT_EQ(count_of(printed, " ITEM #:  WASHER "), 1);
    EXPECT_EQ(count_of(printed, "HEX NUT"), 0);
}

TEST_F(OpenReportsIndex, ByItemOnTheScreenWithTheGrandTotal) {
    test::add_report_orders(install_);
    install_.write();
    // By item: BOLT, a key after its block, then no item; the grand total
    // and its key.
    OrderModuleRig rig(install_, "IBOLT<Enter>x<Enter>x");
    orders_by_item_report(rig.m(), {false, SoTypeFilter::all, true}, OpenLinesKind::all);
    const test::Trace trace = rig.trace();
    const test::Snapshot* block = trace.first_with(" ITEM #:  BOLT ");
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->row(1).find("OPEN S/O's BY ITEM NUMBER"), std::string::npos);
    // The block heading centred on row 3 (its line break counted in its length).
    EXPECT_EQ(block->row(3), test::padded("            ITEM #:  BOLT             DESC: HEX BOLT"));
    EXPECT_TRUE(block->contains("   1  B200        FIFTEEN PLANT 2      2       0 05/14/96      1.500      3.00"));
    EXPECT_TRUE(block->contains("*** PRESS \"ESC\" FOR MENU"));
    const test::Snapshot* total = trace.first_with("TOTAL      12.00");
    ASSERT_NE(total, nullptr);
    // Under the question that ended the report.
    EXPECT_EQ(total->row(3), test::padded(" Item number <               >"));
    EXPECT_EQ(total->row(5), test::padded(std::string(62, ' ') + "TOTAL      12.00"));
}

}  // namespace
}  // namespace qk
