// The sales order document as the module prints it (an order by number,
// through print_sales_orders), rendered by qkprint: on plain paper and on
// the pre-printed form, each page's text must be what the printer prints,
// checked against printed_pages() of the bytes and a golden text. The
// document's lines reach column 83 (its rules, the heading of the lines and
// the order lines with their marks), so it is printed in elite, chosen in
// the printer options, where 96 columns fit; at 10 characters an inch the
// printer wraps the ends of those lines.

#include <gtest/gtest.h>

#include <string>

#include "orders/print_sales_orders.h"
#include "tests/orders/document_orders.h"
#include "tests/orders/order_module_rig.h"
#include "tests/printing/print_support.h"

namespace qk::printing {
namespace {

using test::joined_pages;
using test::pdf_page_texts;
using test::printed_pages;

// Non-standard printer options: down to "Elite char." (the last row),
// Enter to turn it on, F1; the top-of-form pause; SO1001 by number.
constexpr const char* elite_keys =
    "N<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
    "<Enter><F1><Enter>NSO1001<Enter><Enter>";

struct Layout {
    const char* name;
    bool preprinted;
};

class SalesOrderPdf : public ::testing::TestWithParam<Layout> {};

TEST_P(SalesOrderPdf, ReadsInEliteAsThePrinterPrintsIt) {
    qk::test::TempDir dir;
    qk::test::OrderInstallation install(dir.path());
    qk::test::add_marked_order(install);
    if (GetParam().preprinted) install.no_location().suite().preprinted_so_form();
    install.write();
    std::string stream;
    {
        qk::test::OrderModuleRig rig(install, elite_keys);
        print_sales_orders(rig.m(), false);
        stream = rig.printed();
    }
    ASSERT_EQ(stream.substr(0, 5), std::string("\x1B@\x1BM\0", 5));
    const std::string pdf = dir / "order.pdf";
    test::write_file(dir / "order.prn", stream);
    const test::RunResult r = test::run(test::qkprint_path(), {"--paper", "letter", "-o", pdf, dir / "order.prn"});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.stderr_text, "");
    const auto pages = pdf_page_texts(pdf, 6.0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages, printed_pages(stream));
    const std::string name = std::string("module_") + GetParam().name + ".txt";
    EXPECT_EQ(joined_pages(pages), test::golden(name, joined_pages(pages)));
    // No line of the page runs past the 96 columns of elite.
    for (const std::string& line : pages[0]) EXPECT_LE(line.size(), 96u) << line;
}

INSTANTIATE_TEST_SUITE_P(Layouts, SalesOrderPdf,
                         ::testing::Values(Layout{"sales_order_plain", false}, Layout{"sales_order_preprinted", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk::printing
