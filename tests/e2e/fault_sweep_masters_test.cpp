// The fault sweeps of the master half and the frame: every write of each
// mutating operation fails in turn, and the files must stay sound with the
// failure told.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "records/free_list.h"
#include "records/item.h"
#include "records/sales_order.h"
#include "records/volume_discount.h"
#include "suite/item_files.h"
#include "tests/e2e/fault_sweep.h"
#include "tests/e2e/maintenance_fixture.h"
#include "tests/upgrades/release12_fixture.h"

namespace qk::e2e {
namespace {

using file_faults::Fault;

// The installation of the maintenance runs, with a record of each kind that
// nothing refers to (salesperson 9, sales tax WI, terms D; account 300 and
// customer 12 are such already), item BOLT with a volume discount table and
// item NUT without one.
std::string maintenance_installation(const std::string& main_dir) {
    suite::Installation install(main_dir);
    ItemRecord bolt = suite::make_item({"BOLT", "HEX BOLT"});
    bolt.set_volume_discount_link(1);
    install.item_record(bolt).item({"NUT", "HEX NUT"});
    MaintenanceRun::write_installation(install);
    const auto append = [&install](const std::string& name, const std::string& bytes) {
        test::write_file(install.data_file(name), test::read_file(install.data_file(name)) + bytes);
    };
    SalespersonRecord nine;
    nine.set_salesperson_no(9);
    nine.set_first_name("NINA");
    nine.set_last_name("NINE");
    append("QKSP.DAT", bytes_of(nine));
    SalesTaxRecord wi;
    wi.set_tax_code("WI");
    wi.set_description("WISCONSIN");
    wi.set_tax_rate(5.5f);
    append("QKST.DAT", bytes_of(wi));
    TermsRecord d;
    d.set_terms_code("D");
    d.set_description("2/10 NET 30");
    d.set_net_days(30);
    append("QKTM.DAT", bytes_of(d));
    VolumeDiscountRecord table;
    table.set_item_no("BOLT");
    table.set_break_qty(1, 1);
    table.set_break_price(1, 1.0f);
    test::write_file(install.data_file("QKVD.DAT"), bytes_of(VolumeDiscountRecord::reserved()) + bytes_of(table));
    return install.data_file("");
}

std::string backspaces(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Bksp>";
    return keys;
}

// A new customer's fields from field 2 on (salesperson 7, terms N).
const std::string new_customer_fields =
    "7<Enter>NEW CO<Enter>SUITE 2<Enter>5 OAK AVE<Enter>PEORIA, IL<Enter>61602<Enter>309-555-0100<Enter><Enter>"
    "ELSEWHERE<PgDn>X2<Enter>X ST<Enter>X CITY<Enter>99999<Enter>555<Enter>N<Enter><Enter><Enter>2.5<Enter>1.5<PgDn>"
    "5000";

// A case of the FILE MAINT. column: the write failure names the file, and
// every file is as it was after it (a record added is cut off again, a
// record changed or deleted is put back).
SweepCase master_case(std::string name, std::string keys, const std::string& file,
                      std::vector<std::string> success = {}) {
    return {.name = std::move(name),
            .fixture = maintenance_installation,
            .keys = std::move(keys),
            .failure_texts = {"CAN'T WRITE " + file},
            .success_texts = std::move(success),
            .unchanged_after_failure = true};
}

// Order lines: record 0 only, and the free-record list of them.
std::string update_run_installation(const std::string& main_dir) {
    const std::string data_dir = maintenance_installation(main_dir);
    test::write_file(data_dir + "/QKSOLN.DAT", bytes_of(SalesOrderLine::reserved()));
    test::write_file(data_dir + "/QKSLNPTR.DAT", bytes_of(FreeRecordEntry::reserved()));
    return data_dir;
}

// A release 1.3 data directory C:\DATA: items of classes 5 and 2, no
// class file yet.
std::string release13_installation(const std::string& main_dir) {
    const std::string data_dir = main_dir + "/DATA";
    std::filesystem::create_directory(data_dir);
    std::vector<ItemRecord> items = {ItemRecord::reserved()};
    for (const auto& [item_no, class_no] :
         std::vector<std::pair<const char*, std::int16_t>>{{"A", 5}, {"B", 2}, {"C", 5}, {"D", 2}}) {
        suite::ItemSpec spec;
        spec.item_no = item_no;
        spec.description = std::string("PART ") + item_no;
        spec.class_no = class_no;
        items.push_back(suite::make_item(spec));
    }
    suite::write_item_files(data_dir, items);
    return data_dir;
}

// A release 1.2 data directory C:\DATA: two open orders with their lines
// and one closed order.
std::string release12_installation(const std::string& main_dir) {
    const std::string data_dir = main_dir + "/DATA";
    std::filesystem::create_directory(data_dir);
    test::release12_files().write(data_dir);
    return data_dir;
}

const std::vector<SweepCase>& cases() {
    static const std::vector<SweepCase> table = {
        master_case("customer_add", "F1A20<Enter>" + new_customer_fields + "<F1>", "QKCU.DAT"),
        master_case("customer_change", "F1C15<Enter><Down><Down><Down><Down><Down><Down><Down>Y<F1>", "QKCU.DAT"),
        master_case("customer_delete", "F1D12<Enter>", "QKCU.DAT", {"   DELETED"}),
        master_case("salesperson_add", "F2A8<Enter>BOB<Enter>JONES<Enter>12<Enter>3<F1>", "QKSP.DAT"),
        master_case("salesperson_change", "F2C9<Enter><F2>NORA<F1>", "QKSP.DAT"),
        master_case("salesperson_delete", "F2D9<Enter>", "QKSP.DAT", {"   DELETED"}),
        master_case("account_add", "F4A400<Enter>NEW ACCOUNT<F1>", "QKSAC.DAT"),
        master_case("account_change", "F4C300<Enter><F2>SPARE TWO<F1>", "QKSAC.DAT"),
        master_case("account_delete", "F4D300<Enter>", "QKSAC.DAT", {"   DELETED"}),
        master_case("sales_tax_add", "F5AMN<Enter>MINNESOTA<Enter>6.5<F1>", "QKST.DAT"),
        master_case("sales_tax_change", "F5CIL<Enter><Enter><F2>7.5<F1>", "QKST.DAT"),
        master_case("sales_tax_delete", "F5DWI<Enter>", "QKST.DAT", {"   DELETED"}),
        master_case("terms_add", "F6AE<Enter>NET 45<Enter>45<Enter>0<Enter>0<F1>", "QKTM.DAT"),
        master_case("terms_change", "F6CD<Enter><F2>2/10 NET 45<F1>", "QKTM.DAT"),
        master_case("terms_delete", "F6DD<Enter>", "QKTM.DAT", {"   DELETED"}),
        master_case("volume_discount_add", "F3ANUT<Enter><Enter>1.00<Enter>10<F1><Down><Down><Down>.9<F1>", "QK"),
        master_case("volume_discount_change", "F3CBOLT<Enter>1<Enter>5<Enter>10<Enter>4<F1>", "QK"),
        master_case("volume_discount_delete", "F3DBOLT<Enter>", "QK", {"   DELETED"}),
        master_case("commission_rates", "C49<Enter>" + backspaces(6) + "5<Enter>" + backspaces(6) + "3<Enter>",
                    "QKSP.DAT"),
        // The menu's initialization writes every new file beside its old one
        // and puts them in place only when all are complete.
        {.name = "initialization",
         .fixture = maintenance_installation,
         .keys = "UIYY",
         .failure_texts = {"CAN'T WRITE"},
         .success_texts = {"Item File Pointers"},
         .unchanged_after_failure = true},
        // The "UD" launch mode rebuilds the free-record list of the order
        // lines and shows the version; it has no menu.
        {.name = "update_run",
         .fixture = update_run_installation,
         .keys = "",
         .failure_texts = {"CAN'T WRITE QKSLNPTR.DAT", "Cannot write configuration file"},
         .success_texts = {"Marketing Module Version"},
         .args = {"1", "0", "UD"},
         .leave_from_menu = "",
         .exit_code = 1},
        // Every new file is written beside its target and all are put in
        // place together at the end, after the last message.
        {.name = "upgrade12",
         .fixture = release12_installation,
         .keys = "abc",
         .failure_texts = {"Can't locate file"},
         .success_texts = {" Terms File Initialized "},
         .unchanged_after_failure = true,
         .program = "qkupgrade12",
         .args = {"C", "\\DATA"},
         .leave = "",
         .leave_from_menu = "",
         .failure_exit_code = 1,
         .drive_c = true},
        {.name = "upgrade13",
         .fixture = release13_installation,
         .keys = "ab",
         .failure_texts = {"Can't open"},
         .success_texts = {"Upgrade 1.4 complete"},
         .unchanged_after_failure = true,
         .program = "qkupgrade13",
         .args = {"C", "\\DATA"},
         .leave = "",
         .leave_from_menu = "",
         .failure_exit_code = 1,
         .drive_c = true},
    };
    return table;
}

class FaultSweep : public ::testing::TestWithParam<std::tuple<SweepCase, Fault>> {};

TEST_P(FaultSweep, EveryFailedWriteIsToldAndLeavesSoundFiles) {
    sweep(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Masters, FaultSweep,
    ::testing::Combine(::testing::ValuesIn(cases()), ::testing::ValuesIn(sweep_faults)),
    [](const auto& info) { return sweep_test_name(std::get<0>(info.param), std::get<1>(info.param)); });

// A fault that cannot be acted out is a start error, as a wrong date is:
// the sweep would otherwise pass on runs that never failed.
TEST(FaultSweepStart, AnUnreadableFaultEndsEachProgramNamingTheVariable) {
    for (const char* program : {"qkmkt", "qkupgrade12", "qkupgrade13"}) {
        test::TempDir dir;
        test::RunOptions options;
        options.directory = dir.path();
        options.env = {{"QK_FAULT_WRITE", "2:slow"}};
        const test::RunResult r = test::run_script(program, {"C", "\\QK"}, "", options);
        EXPECT_EQ(r.exit_code, 2) << program;
        EXPECT_NE(r.stderr_text.find("QK_FAULT_WRITE is \"2:slow\""), std::string::npos) << program << r.stderr_text;
    }
}

}  // namespace
}  // namespace qk::e2e
