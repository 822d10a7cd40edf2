// Shipments with the accounting link on, through the module's menus: the
// delivered module is built with the link off, so this run is the whole
// module in this process, built with both switches on (development mode
// ends the run instead of starting the suite's main program).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/program_entry.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "shipping/ship_sales_orders.h"
#include "tests/shipping/shipping_fixture.h"
#include "tests/support/module_run.h"

namespace qk::e2e {
namespace {

using test::ShippingFixture;

constexpr std::int16_t march_15 = 55;  // shop day of 03/15/96

class LinkedShippingMenu : public ::testing::Test, public ShippingFixture {
protected:
    void SetUp() override { write(); }

    // The module from its command line with the keys, from the SHIPPING
    // column on; leaves through the last column.
    int run(const std::string& keys) {
        const std::filesystem::path cwd = std::filesystem::current_path();
        test::KeyPipe pipe("SS" + keys + "<Left>M");
        ScriptConsole console(pipe.fd(), trace_dir_ / "trace.txt");
        Printer printer("", "");
        StartOptions start = test::start_in(main_dir());
        start.today = CalendarDate{1996, 3, 15};
        ModuleHooks hooks;
        hooks.operations[MenuOperation::ship_sales_order] = ship_sales_orders;
        ModuleSwitches switches;
        switches.development_mode = true;
        switches.accounting_link = true;
        const int exit_code = run_module(console, printer, start, {"1", "0", "QK"}, hooks, switches);
        std::filesystem::current_path(cwd);
        trace_ = test::parse_trace(test::read_file(trace_dir_ / "trace.txt"));
        return exit_code;
    }

    test::TempDir trace_dir_;
    test::Trace trace_;
};

TEST_F(LinkedShippingMenu, TwoShipmentsOpenInvoicesNAndNPlusOne) {
    // A100 by line, line 1 only; a key for the invoice notice. Then A200
    // complete, and its notice.
    ASSERT_EQ(run("A100<Enter>12.5<Enter><Enter>L<Down><F2><Down><F2><F1> "
                  "A200<Enter><Enter><Enter>C <Enter>"),
              0);
    ASSERT_NE(trace_.first_with("Opening Invoice # 500 "), nullptr);
    ASSERT_NE(trace_.first_with("Opening Invoice # 501 "), nullptr);
    EXPECT_EQ(get<AccountingConfigRecord>("QKACCFG.DAT", 0).next_invoice_no(), 502);

    InvoiceHeader expected;
    expected.set_invoice_no(500);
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
    expected.set_shipped_day(march_15);
    expected.set_invoice_day(march_15);
    expected.set_price(1000);
    expected.set_sales_tax(62.5);
    expected.set_shipping(12.5);
    expected.set_total(1000 + 62.5 + 12.5);
    expected.set_printed('N');
    expected.set_status(10);
    EXPECT_EQ(test::bytes_of(invoice(1)), test::bytes_of(expected));
    EXPECT_EQ(invoice_line(1).qty_shipped(), 10);
    EXPECT_EQ(invoice_line(1).next_line_link(), 0);

    // A200: the open quantities, the return included; an exempt customer.
    const InvoiceHeader second = invoice(2);
    EXPECT_EQ(second.invoice_no(), 501);
    EXPECT_EQ(second.self_rec(), 2);
    EXPECT_EQ(second.so_no(), "A200");
    EXPECT_EQ(second.price(), 3 * 100 + 1 * 120 - 2 * 100);
    EXPECT_EQ(second.sales_tax(), 0);
    const InvoiceLine third = invoice_line(4);
    EXPECT_EQ(third.line_no(), 3);
    EXPECT_EQ(third.prev_line_link(), 3);
    EXPECT_EQ(invoice_line(3).next_line_link(), 4);
    EXPECT_EQ(third.qty_due(), -2);
    EXPECT_EQ(third.qty_shipped(), -2);
    EXPECT_EQ(header(a200).status(), 60);
    EXPECT_EQ(header(a100).status(), 20);
}

}  // namespace
}  // namespace qk::e2e
