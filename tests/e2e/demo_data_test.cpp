// The demo's sample data: a fresh demo installation, its files initialized
// by the "ZZ" launch mode, then the key script of the demo typed into the
// module's maintenance screens. The stored records must be exactly the ones
// the script means; a script that falls out of step with the screens shows
// up as a refused key, a wrong record or a run that does not end in the
// suite's main menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "records/customer.h"
#include "records/item.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "records/volume_discount.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

const char* const today = "2026-05-14";

template <typename Record>
std::vector<Record> records_of(const std::string& path) {
    const std::string bytes = test::read_file(path);
    std::vector<Record> out(bytes.size() / Record::size);
    for (std::size_t i = 0; i < out.size(); ++i)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * Record::size), Record::size,
                    out[i].bytes().begin());
    return out;
}

std::string demo_keys() {
    return test::read_file(std::filesystem::path(__FILE__).parent_path() / "../../tools/demo-data.keys");
}

class DemoData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDir;
        main_ = *dir_ / "demo";
        init_ = new test::RunResult;
        entry_ = new test::RunResult;
        test::RunOptions options;
        options.env = {{"QK_TODAY", today}};
        options.unset_env = {"QK_PRINTER"};
        const test::RunResult made = test::run_script("qksuite", {"demo", main_}, "", options);
        ASSERT_EQ(made.exit_code, 0) << made.stderr_text;
        options.directory = main_;
        *init_ = test::run_script("qkmkt", {"1", "0", "ZZ"}, "", options);
        *entry_ = test::run_script("qkmkt", {"1", "0", "QK"}, demo_keys(), options);
    }
    static void TearDownTestSuite() {
        delete entry_;
        delete init_;
        delete dir_;
    }

    static std::string data(const std::string& name) { return main_ + "/DATA/" + name; }

    template <typename Record>
    static std::vector<Record> live(const std::string& name) {
        std::vector<Record> all = records_of<Record>(data(name));
        std::vector<Record> out;
        for (std::size_t i = 1; i < all.size(); ++i)
            if (!all[i].is_free()) out.push_back(all[i]);
        return out;
    }

    static test::TempDir* dir_;
    static std::string main_;
    static test::RunResult* init_;
    static test::RunResult* entry_;
};

test::TempDir* DemoData::dir_ = nullptr;
std::string DemoData::main_;
test::RunResult* DemoData::init_ = nullptr;
test::RunResult* DemoData::entry_ = nullptr;

TEST_F(DemoData, TheScriptRunsThroughWithoutARefusedKeyAndEndsInTheSuitesMenu) {
    EXPECT_EQ(init_->exit_code, 1);
    EXPECT_EQ(entry_->exit_code, 0) << entry_->stderr_text;
    EXPECT_EQ(entry_->trace.count_events("BEEP"), 0);
    const std::vector<std::string>& events = entry_->trace.events;
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "RUN replace QK.EXE 1 0 QK");
    EXPECT_EQ(events.back(), "END 0");
}

TEST_F(DemoData, SalesTaxCodesAndTermsAreStoredInTheOrderTyped) {
    const std::vector<SalesTaxRecord> taxes = live<SalesTaxRecord>("QKST.DAT");
    ASSERT_EQ(taxes.size(), 4u);
    const struct { const char* code; const char* description; float rate; } tax_cases[] = {
        {"OH", "OHIO", 5.75f}, {"IN", "INDIANA", 7.0f}, {"KY", "KENTUCKY", 6.0f}, {"MI", "MICHIGAN", 6.0f}};
    for (std::size_t i = 0; i < taxes.size(); ++i) {
        EXPECT_EQ(taxes[i].tax_code(), tax_cases[i].code);
        EXPECT_EQ(taxes[i].description(), tax_cases[i].description);
        EXPECT_FLOAT_EQ(taxes[i].tax_rate(), tax_cases[i].rate);
    }

    const std::vector<TermsRecord> terms = live<TermsRecord>("QKTM.DAT");
    ASSERT_EQ(terms.size(), 4u);
    const struct { const char* code; const char* description; int net, days; float pct; } terms_cases[] = {
        {"N", "NET 30", 30, 0, 0}, {"D", "2% 10 NET 30", 30, 10, 2}, {"M", "1% 15 NET 45", 45, 15, 1},
        {"C", "CASH", 0, 0, 0}};
    for (std::size_t i = 0; i < terms.size(); ++i) {
        EXPECT_EQ(terms[i].terms_code(), terms_cases[i].code);
        EXPECT_EQ(terms[i].description(), terms_cases[i].description);
        EXPECT_EQ(terms[i].net_days(), terms_cases[i].net);
        EXPECT_EQ(terms[i].discount_days(), terms_cases[i].days);
        EXPECT_FLOAT_EQ(terms[i].discount_pct(), terms_cases[i].pct);
    }
}

TEST_F(DemoData, SalespersonsAndMarketingAccountsIncludingTheInventoryAccount) {
    const std::vector<SalespersonRecord> people = live<SalespersonRecord>("QKSP.DAT");
    ASSERT_EQ(people.size(), 4u);
    const struct { int no; const char* first; const char* last; int clock, region; float booking, shipping; } cases[] = {
        {1, "JANE", "DOUGLAS", 101, 1, 5.0f, 2.5f}, {2, "ROBERT", "KELLER", 102, 2, 4.5f, 2.0f},
        {3, "MARIA", "ALVAREZ", 117, 3, 6.0f, 3.0f}, {4, "TOM", "BRENNAN", 121, 1, 3.5f, 1.5f}};
    for (std::size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(cases[i].no);
        EXPECT_EQ(people[i].salesperson_no(), cases[i].no);
        EXPECT_EQ(people[i].first_name(), cases[i].first);
        EXPECT_EQ(people[i].last_name(), cases[i].last);
        EXPECT_EQ(people[i].clock_no(), cases[i].clock);
        EXPECT_EQ(people[i].region(), cases[i].region);
        // The commission rates typed after the salespersons; nothing is
        // booked or shipped yet, so the period's figures stay 0.
        EXPECT_EQ(people[i].booking_rate(), cases[i].booking);
        EXPECT_EQ(people[i].shipping_rate(), cases[i].shipping);
        EXPECT_EQ(people[i].bookings(), 0.0f);
        EXPECT_EQ(people[i].shipments(), 0.0f);
        EXPECT_EQ(people[i].commission(), 0.0f);
        EXPECT_EQ(people[i].last_activity_day(), 0);
    }

    const std::vector<MarketingAccountRecord> accounts = live<MarketingAccountRecord>("QKSAC.DAT");
    ASSERT_EQ(accounts.size(), 4u);
    EXPECT_EQ(accounts[0].account_no(), 100);  // the configuration's inventory account
    EXPECT_EQ(accounts[0].description(), "INVENTORY SALES");
    EXPECT_EQ(accounts[3].account_no(), 400);
    EXPECT_EQ(accounts[3].description(), "REPAIR SERVICE");
}

struct CustomerCase {
    int no;
    int salesperson;
    std::string name;
    std::string ship_name;
    std::string ship_name2;
    std::string ship_city;
    std::string terms_code;
    std::string tax_code;  // empty: none
    std::string exempt;
    float discount;
    float finance;
    float credit;
};

TEST_F(DemoData, CustomersWithBillToAndShipToAddressesCodesAndCreditLimits) {
    const std::vector<CustomerRecord> customers = live<CustomerRecord>("QKCU.DAT");
    const std::vector<TermsRecord> terms = records_of<TermsRecord>(data("QKTM.DAT"));
    const std::vector<SalesTaxRecord> taxes = records_of<SalesTaxRecord>(data("QKST.DAT"));
    const CustomerCase cases[] = {
        {1001, 1, "HARDWARE HAVEN", "HARDWARE HAVEN", "", "SPRINGFIELD, OH", "N", "OH", "N", 0, 1.5f, 25000},
        {1002, 2, "GREEN ACRES NURSERY", "GREEN ACRES NURSERY", "RECEIVING DOCK B", "CENTERVILLE, IN", "D", "IN", "N",
         2, 1.5f, 40000},
        {1003, 3, "BLUEGRASS FARM SUPPLY", "BLUEGRASS FARM SUPPLY", "", "LEXINGTON, KY", "M", "KY", "Y", 5, 0,
         60000},
        {1004, 4, "LAKESHORE GARDEN CENTER", "LAKESHORE GARDEN CENTER", "", "HOLLAND, MI", "C", "", "N", 0, 0, 5000},
        {1005, 1, "CITY OF DAYTON", "DAYTON PARKS MAINTENANCE", "", "DAYTON, OH", "N", "OH", "Y", 0, 0, 15000},
    };
    ASSERT_EQ(customers.size(), std::size(cases));
    for (std::size_t i = 0; i < customers.size(); ++i) {
        const CustomerRecord& c = customers[i];
        const CustomerCase& want = cases[i];
        SCOPED_TRACE(want.no);
        EXPECT_EQ(c.customer_no(), want.no);
        EXPECT_EQ(c.salesperson_no(), want.salesperson);
        EXPECT_EQ(c.bill_to_name1(), want.name);
        EXPECT_EQ(c.ship_to_name1(), want.ship_name);
        EXPECT_EQ(c.ship_to_name2(), want.ship_name2);
        EXPECT_EQ(c.ship_to_city_st(), want.ship_city);
        ASSERT_GT(c.terms_rec(), 0);
        ASSERT_LT(static_cast<std::size_t>(c.terms_rec()), terms.size());
        EXPECT_EQ(terms[static_cast<std::size_t>(c.terms_rec())].terms_code(), want.terms_code);
        if (want.tax_code.empty()) {
            EXPECT_EQ(c.tax_rec(), 0);
        } else {
            ASSERT_LT(static_cast<std::size_t>(c.tax_rec()), taxes.size());
            EXPECT_EQ(taxes[static_cast<std::size_t>(c.tax_rec())].tax_code(), want.tax_code);
        }
        EXPECT_EQ(c.tax_exempt(), want.exempt);
        EXPECT_FLOAT_EQ(c.discount_pct(), want.discount);
        EXPECT_FLOAT_EQ(c.finance_charge_pct(), want.finance);
        EXPECT_FLOAT_EQ(c.credit_limit(), want.credit);
        EXPECT_FLOAT_EQ(c.balance(), 0);
    }
    // Copied ship-to addresses are the bill-to ones, field for field.
    EXPECT_EQ(customers[0].ship_to_street(), customers[0].bill_to_street());
    EXPECT_EQ(customers[0].ship_to_zip(), customers[0].bill_to_zip());
    EXPECT_EQ(customers[0].ship_to_phone(), customers[0].bill_to_phone());
    // A typed one differs.
    EXPECT_EQ(customers[1].bill_to_street(), "4410 PIKE ROAD");
    EXPECT_EQ(customers[1].ship_to_street(), "9 GREENHOUSE LANE");
    EXPECT_EQ(customers[1].ship_to_zip(), "47330");
}

TEST_F(DemoData, VolumeDiscountTablesHangOffTheirItems) {
    const std::vector<ItemRecord> items = records_of<ItemRecord>(data("QKITEM.DAT"));
    const std::vector<VolumeDiscountRecord> tables = records_of<VolumeDiscountRecord>(data("QKVD.DAT"));
    const struct { const char* item; std::vector<std::pair<int, float>> breaks; } cases[] = {
        {"GC-100", {{1, 149.0f}, {10, 139.0f}, {25, 129.0f}}},
        {"WB-4", {{1, 79.5f}, {12, 74.0f}, {48, 69.0f}}},
        {"P-WHEEL-10", {{1, 14.5f}, {50, 12.75f}, {200, 11.5f}, {1000, 10.25f}}},
    };
    int linked = 0;
    for (const ItemRecord& item : items)
        if (item.volume_discount_link() != 0) ++linked;
    EXPECT_EQ(linked, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto item = std::find_if(items.begin() + 1, items.end(),
                                       [&](const ItemRecord& r) { return r.item_no() == c.item; });
        ASSERT_NE(item, items.end());
        const auto link = static_cast<std::size_t>(item->volume_discount_link());
        ASSERT_GT(link, 0u);
        ASSERT_LT(link, tables.size());
        const VolumeDiscountRecord& table = tables[link];
        EXPECT_EQ(table.item_no(), c.item);
        for (int k = 1; k <= 5; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            EXPECT_EQ(table.break_qty(k), i < c.breaks.size() ? c.breaks[i].first : 0) << k;
            EXPECT_FLOAT_EQ(table.break_price(k), i < c.breaks.size() ? c.breaks[i].second : 0.0f) << k;
        }
    }
}

// tools/demo.sh as `make demo` runs it: a new demo is set up with its data
// and the module then started; the module's final run here takes its keys
// from the script console too and leaves at once.
TEST(DemoScript, SetsUpANewDemoWithItsDataOnceAndThenStartsTheModule) {
    test::TempDir dir;
    const std::filesystem::path tools = std::filesystem::path(__FILE__).parent_path() / "../../tools";
    test::write_file(dir / "keys", "<Left>MQ");
    const std::string command = "cd '" + dir.path() + "' && env QK_CONSOLE=script QK_TODAY=2026-05-14 QK_TRACE='" +
                                (dir / "trace") + "' sh '" + (tools / "demo.sh").string() + "' '" +
                                QK_BINARY_DIR + "' demo <keys >out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << test::read_file(dir / "out");
    EXPECT_FALSE(std::filesystem::exists(dir / "demo.new"));
    EXPECT_FALSE(std::filesystem::exists(dir / "demo/demo-data.trace"));
    const std::string customers = dir / "demo/DATA/QKCU.DAT";
    EXPECT_EQ(test::read_file(customers).size(), 6 * CustomerRecord::size);
    const test::Trace trace = test::parse_trace(test::read_file(dir / "trace"));
    ASSERT_FALSE(trace.events.empty());
    EXPECT_EQ(trace.events.back(), "END 0");

    // A second start finds the demo and leaves its data alone.
    const std::string before = test::read_file(customers);
    ASSERT_EQ(std::system(command.c_str()), 0) << test::read_file(dir / "out");
    EXPECT_EQ(test::read_file(customers), before);
    EXPECT_EQ(test::read_file(dir / "out").find("sample data entered"), std::string::npos);
}

}  // namespace
}  // namespace qk
