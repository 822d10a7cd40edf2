// Numbers typed as free text in the order half, run as the real module: a
// number written with an exponent ("9E99", "2E1") is refused with the beep
// and asked again, and nothing of it reaches a file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/order_fixture.h"
#include "tests/shipping/shipping_fixture.h"
#include "tests/support/program_run.h"

namespace qk::e2e {
namespace {

using test::RunResult;

TEST_F(OrderRun, AUnitPriceWithAnExponentIsRefusedAndAskedAgain) {
    install_.price_from_item_file();
    write_files();
    // A non-inventory line on the inventory order: its price is asked.
    // 2E1 would be a price of 20, 9E99 and -1e5 far beyond any price.
    const RunResult r = run(open_order_keys + "X1<Enter>" + header_keys("1001") +
                            "N<Down>A<Down><Down>2<F1>2E1<Enter>9E99<Enter>-1e5<Enter>3<Enter><F1><Enter>");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(r.trace.count_events("BEEP 500 15"), 3);
    for (const char* typed : {"Unit price <2E1", "Unit price <9E99", "Unit price <-1E5", "Unit price <3"})
        EXPECT_NE(r.trace.first_with(typed), nullptr) << typed;
    // One line, at the price finally typed.
    EXPECT_EQ(records(SalesOrderLine::file_name, SalesOrderLine::size), 2);
    EXPECT_EQ(line(1).unit_price(), 3.0f);
    EXPECT_EQ(header(1).price(), 6.0);
}

std::string backspaces(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Bksp>";
    return keys;
}

class ShippingCharges : public ::testing::Test, public test::ShippingFixture {
protected:
    void SetUp() override { write(); }

    // SHIPPING / Ship a Sales Order from the suite's menu, then the keys.
    RunResult ship(const std::string& keys) {
        test::RunOptions options;
        options.directory = main_dir();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        options.unset_env = {"QK_PRINTER"};
        return test::run_script("qkmkt", {"1", "0", "QK"}, "SS" + keys, options);
    }
};

TEST_F(ShippingCharges, WithAnExponentAreRefusedAndAskedAgain) {
    // 9E99 would be stored as shipping charges of 9 x 10^99 in the order's
    // total; 1E1 as 10. Then 12.5, today's date and Complete.
    const RunResult r = ship("A100<Enter>9E99<Enter>1E1<Enter>12.5<Enter><Enter>C<Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    for (const char* typed : {"Shipping Charges <9E99", "Shipping Charges <1E1", "Shipping Charges <12.5"})
        EXPECT_NE(r.trace.first_with(typed), nullptr) << typed;
    EXPECT_EQ(header(a100).shipping(), 12.5);
    EXPECT_EQ(header(a100).total(), 1275 + 12.5);
    EXPECT_EQ(header(a100).status(), 60);
}

TEST_F(ShippingCharges, RefusedAndThenAbandonedAtTheDateWriteNothing) {
    const Files before = snapshot();
    const RunResult r = ship("A100<Enter>9E99<Enter><Enter>" + backspaces(8) + "<Enter><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.first_with("Shipping Charges <9E99"), nullptr);
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
}

}  // namespace
}  // namespace qk::e2e
