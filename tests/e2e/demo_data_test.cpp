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
#include "records/history.h"
#include "records/item.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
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

// The key script with the orders' due date put in, as tools/demo.sh puts
// it in: 45 days after today.
const char* const due = "06/28/26";

std::string demo_keys() {
    std::string keys = test::read_file(std::filesystem::path(__FILE__).parent_path() / "../../tools/demo-data.keys");
    for (std::size_t at; (at = keys.find("{DUE}")) != std::string::npos;) keys.replace(at, 5, due);
    return keys;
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

// Everything the module wrote while the demo was typed (orders totalled,
// shipped and closed, bookings and commissions, sales order items, volume
// discounts) holds together as the suite's check sees it. The one line it
// reports is the force-closed order's: force closing leaves the item's
// qty_on_sales_orders as it was, and the check holds that quantity to the
// open lines.
TEST_F(DemoData, TheSuitesCheckFindsNothingButTheQuantityAForceCloseLeaves) {
    const test::RunResult checked = test::run_script("qksuite", {"check", main_}, "");
    EXPECT_EQ(checked.stdout_text, "QKITEM.DAT record 5 qty_on_sales_orders: is 12, not the open quantity of its "
                                   "lines; should be 0\n" +
                                       main_ + "/DATA: 1 problem\n");
}

// tools/demo.sh mends that quantity after typing the data: the check's
// repair sets it to the open quantity of the item's lines, and a second
// check finds the files sound. Done on a copy, so that the other tests see
// the installation as the module left it.
TEST_F(DemoData, TheSuitesRepairMendsThatQuantityAndASecondCheckIsSound) {
    const std::string copy = *dir_ / "repaired";
    std::filesystem::copy(main_, copy, std::filesystem::copy_options::recursive);
    const test::RunResult repaired = test::run_script("qksuite", {"check", "--repair", copy}, "");
    EXPECT_EQ(repaired.exit_code, 0) << repaired.stdout_text;
    EXPECT_EQ(repaired.stdout_text,
              "QKITEM.DAT record 5 qty_on_sales_orders: is 12, not the open quantity of its lines; should be 0\n"
              "repaired: QKITEM.DAT record 5 qty_on_sales_orders set to 0 (was 12), the open quantity of its lines\n"
              "after the repairs:\n" +
                  copy + "/DATA: the files are sound\n");
    const test::RunResult checked = test::run_script("qksuite", {"check", copy}, "");
    EXPECT_EQ(checked.exit_code, 0);
    EXPECT_EQ(checked.stdout_text, copy + "/DATA: the files are sound\n");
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
    // Booked: the orders of each salesperson's customers (the order force
    // closed again is not among them).
    // Shipped: the price of every order shipped, credited at its first
    // shipment (SO1001 and SO1005; SO1003 and SO1008).
    const struct {
        int no;
        const char* first;
        const char* last;
        int clock, region;
        float booking, shipping;
        float booked, shipped;
    } cases[] = {{1, "JANE", "DOUGLAS", 101, 1, 5.0f, 2.5f, 2131.0f + 312.0f + 2270.0f + 297.0f, 2131.0f + 312.0f},
                 {2, "ROBERT", "KELLER", 102, 2, 4.5f, 2.0f, 1203.0f + 274.7f, 0},
                 {3, "MARIA", "ALVAREZ", 117, 3, 6.0f, 3.0f, 3193.0f + 1083.8f, 3193.0f + 1083.8f},
                 {4, "TOM", "BRENNAN", 121, 1, 3.5f, 1.5f, 5475.0f, 0}};
    for (std::size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(cases[i].no);
        EXPECT_EQ(people[i].salesperson_no(), cases[i].no);
        EXPECT_EQ(people[i].first_name(), cases[i].first);
        EXPECT_EQ(people[i].last_name(), cases[i].last);
        EXPECT_EQ(people[i].clock_no(), cases[i].clock);
        EXPECT_EQ(people[i].region(), cases[i].region);
        // The commission rates typed after the salespersons; the orders
        // booked and shipped.
        EXPECT_EQ(people[i].booking_rate(), cases[i].booking);
        EXPECT_EQ(people[i].shipping_rate(), cases[i].shipping);
        EXPECT_NEAR(people[i].bookings(), cases[i].booked, 0.01);
        EXPECT_NEAR(people[i].shipments(), cases[i].shipped, 0.01);
        EXPECT_NEAR(people[i].commission(),
                    cases[i].booked * cases[i].booking / 100 + cases[i].shipped * cases[i].shipping / 100, 0.01);
        EXPECT_GT(people[i].last_activity_day(), 0);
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

struct OrderCase {
    const char* so_no;
    int customer;
    char inventory;
    std::vector<std::pair<std::string, float>> lines;  // item number, quantity
    double price, discount, sales_tax;
    int status;
};

TEST_F(DemoData, SampleOrdersWithTheirLinesPricesAndTotals) {
    const std::vector<SalesOrderHeader> orders = live<SalesOrderHeader>("QKSON.DAT");
    const std::vector<CustomerRecord> customers = records_of<CustomerRecord>(data("QKCU.DAT"));
    const std::vector<SalesOrderLine> lines = records_of<SalesOrderLine>(data("QKSOLN.DAT"));
    const std::vector<NonInventoryRecord> texts = records_of<NonInventoryRecord>(data("QKSONI.DAT"));
    const std::vector<ItemRecord> items = records_of<ItemRecord>(data("QKITEM.DAT"));
    // Prices from the volume discount tables (GC-100 at the 10 break,
    // P-WHEEL-10 at the 200 break), from the item file, typed for the
    // non-inventory lines; the customers' discounts and tax codes.
    // SO1001, SO1003 and SO1005 were shipped and closed into the history;
    // SO1008 is partially shipped.
    const OrderCase cases[] = {
        {"SO1002", 1002, 'Y', {{"GC-200", 5}, {"HT-800", 2}}, 1203, 18.9, 82.89, 10},
        {"SO1004", 1004, 'Y', {{"DC-12", 25}}, 5475, 0, 0, 10},
        {"SO1006", 1001, 'N', {{"CART-CUSTOM", 10}, {"SETUP", 1}}, 2270, 0, 130.53, 10},
        {"SO1007", 1002, 'Y', {{"SA-HANDLE", 10}, {"KIT-WHEEL-10", 6}}, 274.7, 5.49, 18.84, 10},
        {"SO1008", 1003, 'Y', {{"TC-50", 24}, {"P-BOLT-516", 500}}, 1083.8, 54.19, 0, 20},
        {"SO1010", 1005, 'Y', {{"HT-500", 3}}, 297, 0, 0, 10},
    };
    ASSERT_EQ(orders.size(), std::size(cases));
    // Lakeshore's order is over its credit limit and kept; SO1009 is force
    // closed.
    EXPECT_NE(entry_->trace.last_with("Customer is over the Credit Limit of 5000 by 475, continue (N/y)"), nullptr);
    EXPECT_NE(entry_->trace.last_with("Sales Order SO1009 deleted"), nullptr);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const SalesOrderHeader& h = orders[i];
        const OrderCase& want = cases[i];
        SCOPED_TRACE(want.so_no);
        EXPECT_EQ(h.so_no(), want.so_no);
        ASSERT_LT(static_cast<std::size_t>(h.customer_rec()), customers.size());
        EXPECT_EQ(customers[static_cast<std::size_t>(h.customer_rec())].customer_no(), want.customer);
        EXPECT_EQ(h.inventory_so(), want.inventory);
        EXPECT_EQ(h.status(), want.status);
        EXPECT_NEAR(h.price(), want.price, 1e-9);
        EXPECT_NEAR(h.discount(), want.discount, 1e-9);
        EXPECT_NEAR(h.sales_tax(), want.sales_tax, 1e-9);
        EXPECT_NEAR(h.total(), want.price - want.discount + want.sales_tax + h.shipping(), 1e-9);
        std::size_t n = 0;
        for (int rec = h.first_line_link(); rec != 0 && n < want.lines.size(); ++n) {
            const SalesOrderLine& l = lines[static_cast<std::size_t>(rec)];
            const std::string item_no = l.item_rec() != 0 ? items[static_cast<std::size_t>(l.item_rec())].item_no()
                                                          : texts[static_cast<std::size_t>(l.nonstock_rec())].item_no();
            EXPECT_EQ(item_no, want.lines[n].first);
            EXPECT_EQ(l.qty_ordered(), want.lines[n].second);
            EXPECT_EQ(l.line_no(), static_cast<int>(n + 1));
            rec = l.next_line_link();
        }
        EXPECT_EQ(n, want.lines.size());
    }
    // The price typed for the handle assembly went into the item file; the
    // quantities on sales orders count the open orders' lines.
    const auto item = [&](const char* no) {
        return *std::find_if(items.begin() + 1, items.end(), [&](const ItemRecord& r) { return r.item_no() == no; });
    };
    EXPECT_EQ(item("SA-HANDLE").unit_price(), 12.5f);
    EXPECT_EQ(item("GC-200").qty_on_sales_orders(), 5);
    EXPECT_EQ(item("P-BOLT-516").qty_on_sales_orders(), 500 - 200);
    // The order force closed is gone with its line, its quantity stays.
    EXPECT_EQ(item("WB-4").first_so_line_link(), 0);
    EXPECT_EQ(item("WB-4").qty_on_sales_orders(), 12);
}

TEST_F(DemoData, ShippedOrdersAreInTheHistoryAndOneIsPartlyShipped) {
    // Closed in the order of the order file: SO1001 and SO1005 shipped
    // complete at once, SO1003 in two shipments.
    std::vector<SalesOrderHistoryRecord> history = records_of<SalesOrderHistoryRecord>(data("QKSOHIN.DAT"));
    ASSERT_FALSE(history.empty());
    history.erase(history.begin());  // the reserved record 0
    ASSERT_EQ(history.size(), 3u);
    const struct { const char* so_no; double shipping; bool costs; } closed[] = {
        {"SO1001", 45, true}, {"SO1003", 25 + 15, true}, {"SO1005", 0, false}};
    for (std::size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(closed[i].so_no);
        const SalesOrderHistoryRecord& h = history[i];
        EXPECT_EQ(h.so_no(), closed[i].so_no);
        EXPECT_EQ(h.shipping(), closed[i].shipping);
        EXPECT_NEAR(h.total(), h.price() - h.discount() + h.sales_tax() + h.shipping(), 1e-9);
        EXPECT_GT(h.shipped_day(), 0);
        // The non-inventory order carries no item costs.
        EXPECT_EQ(h.material_cost() > 0, closed[i].costs);
    }
    EXPECT_NE(entry_->trace.last_with("S/O # SO1003 SHIPPING ENTRY"), nullptr);

    // SO1008 keeps 300 bolts open.
    const std::vector<SalesOrderHeader> orders = live<SalesOrderHeader>("QKSON.DAT");
    const auto so1008 = std::find_if(orders.begin(), orders.end(), [](const auto& h) { return h.so_no() == "SO1008"; });
    ASSERT_NE(so1008, orders.end());
    EXPECT_EQ(so1008->status(), 20);
    EXPECT_EQ(so1008->printed(), 'N');
    const std::vector<SalesOrderLine> lines = records_of<SalesOrderLine>(data("QKSOLN.DAT"));
    const SalesOrderLine& casters = lines[static_cast<std::size_t>(so1008->first_line_link())];
    const SalesOrderLine& bolts = lines[static_cast<std::size_t>(casters.next_line_link())];
    EXPECT_EQ(casters.qty_shipped(), 24);
    EXPECT_EQ(bolts.qty_shipped(), 200);
    EXPECT_EQ(bolts.shipped_day(), so1008->shipped_day());

    // Stock went out with the shipments.
    const std::vector<ItemRecord> items = records_of<ItemRecord>(data("QKITEM.DAT"));
    const auto on_hand = [&](const char* no) {
        return std::find_if(items.begin() + 1, items.end(), [&](const ItemRecord& r) { return r.item_no() == no; })
            ->qty_on_hand();
    };
    EXPECT_EQ(on_hand("GC-100"), 31 - 12);
    EXPECT_EQ(on_hand("P-WHEEL-10"), 340 - 250);
    EXPECT_EQ(on_hand("TC-50"), 65 - 24);
    EXPECT_EQ(on_hand("P-BOLT-516"), 9000 - 200);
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
