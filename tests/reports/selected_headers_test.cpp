// The headers a listing or report takes: every filter of the selection,
// record 0 left out whatever it holds, free records skipped, order-number
// order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/selected_headers.h"
#include "tests/orders/order_module_rig.h"

namespace qk {
namespace {

using test::OrderInstallation;

// One selection and the orders it must keep. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits and underscores.
struct SelectionCase {
    const char* name;
    SoSelection selection;
    std::vector<std::string> expected;  // "so_no@record"
};

// The orders are added out of number order, with the free record as record 2, so B2, A1, C3, D4
// and E5 are records 1, 3, 4, 5 and 6. A result in file order, or with records renumbered after
// the sort, fails.
class SelectedHeaders : public ::testing::TestWithParam<SelectionCase> {
protected:
    // Record 0 looks like a live order that every selection would keep; a
    // free record between the orders.
    SelectedHeaders() {
        SalesOrderHeader zero = install_.header("ZERO", test::twelve_inc, 20, test::order_yesterday, false);
        // Gives record 0 the look of an order with lines, so that the with_lines case cannot drop
        // it merely for having none.
        zero.set_first_line_link(1);
        install_.orders().header_zero(zero);
        auto one_line = std::vector<suite::LineSpec>{test::item_line(test::bolt, 1, 1)};
        install_.orders().order(install_.header("B2", test::twelve_inc, 10, test::order_yesterday), one_line);
        install_.orders().free_header();
        install_.orders().order(install_.header("A1", test::twelve_inc, 20, test::order_today), one_line);
        install_.orders().order(install_.header("C3", test::twelve_inc, 60, test::order_yesterday), one_line);
        // The only order without lines: kept by "all", dropped by "with_lines".
        install_.orders().order(install_.header("D4", test::twelve_inc, 10, test::order_yesterday, false), {});
        install_.orders().order(install_.header("E5", test::twelve_inc, 20, test::order_yesterday, false),
                                {test::text_line("X", "X", 1, 1)});
        install_.write();
    }

    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

// Comparing whole vectors checks the sequence as well as the members, so a missing, extra or
// misplaced order fails the case.
TEST_P(SelectedHeaders, KeepTheOrdersEveryChosenFilterKeeps) {
    test::OrderModuleRig rig(install_, "");
    const SelectedOrders selected = load_selected_so_headers(rig.m(), GetParam().selection);
    std::vector<std::string> got;
    for (const SelectedOrder& o : selected.orders) got.push_back(o.header.so_no() + "@" + std::to_string(o.rec));
    EXPECT_EQ(got, GetParam().expected);
}

// Changes the filter alone and leaves the other fields at their defaults, which the "all" case
// shows to keep every live order.
SoSelection filtered(SoTypeFilter filter) {
    SoSelection s;
    s.filter = filter;
    return s;
}

// Shipped_only keeps statuses 20 and 60, backorders only 20. Filters combine by narrowing: overdue
// leaves B2, D4 and E5, inventory then drops D4 and E5, and B2 stays because it has a line.
INSTANTIATE_TEST_SUITE_P(
    Filters, SelectedHeaders,
    ::testing::Values(
        SelectionCase{"all", {}, {"A1@3", "B2@1", "C3@4", "D4@5", "E5@6"}},
        SelectionCase{"shipped_only", {true, SoTypeFilter::all, false, false, false}, {"A1@3", "C3@4", "E5@6"}},
        SelectionCase{"inventory", filtered(SoTypeFilter::inventory), {"A1@3", "B2@1", "C3@4"}},
        SelectionCase{"non_inventory", filtered(SoTypeFilter::non_inventory), {"D4@5", "E5@6"}},
        // Due before today and not shipped complete; A1 is due today.
        SelectionCase{"overdue", {false, SoTypeFilter::all, true, false, false}, {"B2@1", "D4@5", "E5@6"}},
        SelectionCase{"backorders", {false, SoTypeFilter::all, false, true, false}, {"A1@3", "E5@6"}},
        SelectionCase{"with_lines", {false, SoTypeFilter::all, false, false, true}, {"A1@3", "B2@1", "C3@4", "E5@6"}},
        SelectionCase{"overdue_inventory_with_lines", {false, SoTypeFilter::inventory, true, false, true}, {"B2@1"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk
