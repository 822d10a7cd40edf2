// The fault sweeps of the order half: every write of each mutating
// operation of ORDER ENTRY, SHIPPING and COMMISSIONS fails in turn (an I/O
// error, a full disk, a short write, a crash), run as the real module; the
// files must stay sound and the failure be told, never the success.

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/commissions/commission_fixture.h"
#include "tests/e2e/fault_sweep.h"
#include "tests/e2e/history_fixture.h"
#include "tests/e2e/order_fixture.h"
#include "tests/e2e/sales_run.h"
#include "tests/shipping/shipping_fixture.h"

namespace qk::e2e {
namespace {

using file_faults::Fault;

// The fixtures of the order runs build their installation in a folder of
// their own; the sweep wants it in the folder it gives, one fresh copy a run.
void copy_installation(const std::string& from, const std::string& main_dir) {
    std::filesystem::copy(from, main_dir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Sets each order's price to the sum of its lines as the order update
// computes it, and its total to match: some fixtures give their orders
// prices of their own.
void total_every_order(const std::string& data_dir) {
    const std::string headers_path = data_dir + "/" + SalesOrderHeader::file_name;
    std::string headers = test::read_file(headers_path);
    const std::string lines = test::read_file(data_dir + "/" + SalesOrderLine::file_name);
    const int count = static_cast<int>(headers.size() / SalesOrderHeader::size);
    for (int n = 1; n < count; ++n) {
        SalesOrderHeader h = record_at<SalesOrderHeader>(headers, n);
        if (h.is_free()) continue;
        double price = 0;
        for (int rec = h.first_line_link(); rec != 0;) {
            const SalesOrderLine l = record_at<SalesOrderLine>(lines, rec);
            price += std::round(static_cast<double>(l.unit_price()) * static_cast<double>(l.qty_ordered()) * 100) / 100;
            rec = l.next_line_link();
        }
        h.set_price(price);
        h.set_total(price - h.discount() + h.sales_tax() + h.shipping());
        headers.replace(static_cast<std::size_t>(n) * SalesOrderHeader::size, SalesOrderHeader::size, bytes_of(h));
    }
    test::write_file(headers_path, headers);
}

// The order entry installation with one open order Q1 of the lines given
// (unit price 10 each), totalled as the order update leaves it, with the
// sales order items of work orders on or off.
class OrderInstallation : public OrderRun {
public:
    void TestBody() override {}
    void write_into(const std::string& main_dir, bool work_orders, const std::vector<LineSpec>& lines) {
        if (work_orders) install_.work_orders_for_so().so_lead_time(10);
        write_files();
        put_order(1, "Q1", lines);
        SalesOrderHeader q1 = header(1);
        double price = 0;
        for (const LineSpec& l : lines) price += 10.0 * l.ordered;
        q1.set_price(price);
        q1.set_total(price);
        put_record(SalesOrderHeader::file_name, 1, q1);
        copy_installation(dir_.path(), main_dir);
    }
    std::string data_dir(const std::string& main_dir) const {
        return main_dir + "/" + std::filesystem::relative(install_.data_path(), dir_.path()).string();
    }
};

std::function<std::string(const std::string&)> order_installation(bool work_orders, std::vector<LineSpec> lines) {
    return [=](const std::string& main_dir) {
        OrderInstallation fixture;
        fixture.write_into(main_dir, work_orders, lines);
        return fixture.data_dir(main_dir);
    };
}
// Q1: ten widgets and two of a text line.
const std::vector<LineSpec> widgets_and_text = {{widget, 10, 0}, {0, 2, 0}};
// Q1 for force closing, which leaves the items' quantities on sales orders
// as they are: a widget return (no quantity on orders) and a text line.
const std::vector<LineSpec> return_and_text = {{widget, -1, 0}, {0, 2, 0}};

// The shipping installation (tests/shipping/shipping_fixture.h) with the
// sales order items of work orders on.
std::string shipping_installation(const std::string& main_dir) {
    test::ShippingFixture fixture;
    fixture.install().work_orders_for_so();
    fixture.write();
    // A300's item links back to its order, as the order update leaves it.
    fixture.patch<ItemRecord>("QKITEM.DAT", test::ShippingFixture::so_a300,
                              [](ItemRecord& item) { item.set_so_link(test::ShippingFixture::a300); });
    copy_installation(fixture.main_dir(), main_dir);
    const std::string data_dir =
        main_dir + "/" + std::filesystem::relative(fixture.data_dir(), fixture.main_dir()).string();
    total_every_order(data_dir);
    return data_dir;
}

// Two orders shipped complete and one partly shipped
// (tests/e2e/history_fixture.h).
class HistoryInstallation : public HistoryRun {
public:
    void TestBody() override {}
    std::string write_into(const std::string& main_dir) {
        SetUp();
        copy_installation(dir_.path(), main_dir);
        const std::string data_dir =
            main_dir + "/" + std::filesystem::relative(install_.data_path(), dir_.path()).string();
        total_every_order(data_dir);
        return data_dir;
    }
};
std::string history_installation(const std::string& main_dir) { return HistoryInstallation().write_into(main_dir); }

// Three salespersons with their period's figures and a commission history
// (tests/commissions/commission_fixture.h).
class CommissionInstallation : public SalesRun {
public:
    void TestBody() override {}
    std::string write_into(const std::string& main_dir) {
        install();
        test::write_salespersons(data_dir());
        test::write_history(data_dir());
        copy_installation(dir_.path(), main_dir);
        // Leaving starts no stand-in for the suite's main program: the
        // module is to end itself and write its counts.
        std::filesystem::remove(main_dir + "/" + std::filesystem::relative(install_.main_file("QK.EXE"), dir_.path()).string());
        return main_dir + "/" + std::filesystem::relative(data_dir(), dir_.path()).string();
    }
};
std::string commission_installation(const std::string& main_dir) {
    return CommissionInstallation().write_into(main_dir);
}

std::string backspaces(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Bksp>";
    return keys;
}

// Lines on the order's form: an inventory item, a non-inventory text.
std::string item_line(const std::string& item, const std::string& qty, const std::string& price) {
    return "<Down>" + item + "<Down><Down>" + qty + "<Down><Down>" + price + "<F1>";
}
std::string service_line(const std::string& item, const std::string& qty, const std::string& price) {
    return "N<Down>" + item + "<Down><Down>" + qty + "<Down><Down>" + price + "<F1>";
}

// A write of the order files that did not go through.
const std::vector<std::string> order_write_failed = {"CAN'T WRITE "};

const std::vector<SweepCase>& cases() {
    static const std::vector<SweepCase> table = {
        {.name = "open_order",
         .fixture = order_installation(true, widgets_and_text),
         .keys = open_order_keys + "S1<Enter>" + header_keys("1001") + item_line("WIDGET", "2", "10") +
                 item_line("GADGET", "-1", "50") + service_line("SETUP", "1", "45") + "<F1>",
         .failure_texts = order_write_failed,
         .success_texts = {}},
        {.name = "change_order",
         .fixture = order_installation(false, widgets_and_text),
         .keys = change_order_keys + "Q1<Enter><Down><Down><Down><Down><Down><Down><Down><Down><Down>RUSH<PgDn><Down><F2>5<F1>",
         .failure_texts = order_write_failed,
         .success_texts = {}},
        {.name = "add_lines",
         .fixture = order_installation(true, widgets_and_text),
         .keys = add_line_keys + "Q1<Enter>" + item_line("WIDGET", "7.5", "10") + service_line("SETUP", "1", "45") +
                 "<F1>",
         .failure_texts = order_write_failed,
         .success_texts = {}},
        {.name = "change_line",
         .fixture = order_installation(true, widgets_and_text),
         .keys = change_line_keys + "xQ1<Enter>1<Enter><F2>12<F1><Enter>",
         .failure_texts = order_write_failed,
         .success_texts = {}},
        {.name = "delete_line",
         .fixture = order_installation(true, widgets_and_text),
         .keys = delete_line_keys + "Q1<Enter>1<Enter>",
         .failure_texts = order_write_failed,
         .success_texts = {}},
        {.name = "force_close",
         .fixture = order_installation(true, return_and_text),
         .keys = force_close_keys + "Q1<Enter>",
         .failure_texts = order_write_failed,
         .success_texts = {"Sales Order Q1 deleted"}},
        {.name = "ship_complete",
         .fixture = shipping_installation,
         .keys = "SSA100<Enter>12.5<Enter><Enter>C",
         .failure_texts = {" - SHIPMENT NOT SAVED"},
         .success_texts = {}},
        {.name = "ship_by_line",
         .fixture = shipping_installation,
         .keys = "SSA100<Enter>12.5<Enter><Enter>L<Down><F2>0<F1>",
         .failure_texts = {" - SHIPMENT NOT SAVED"},
         .success_texts = {}},
        {.name = "ship_releasing_a_work_order",
         .fixture = shipping_installation,
         .keys = "SSA300<Enter><Enter><Enter>C",
         .failure_texts = {" - SHIPMENT NOT SAVED"},
         .success_texts = {}},
        {.name = "close_completed_orders",
         .fixture = history_installation,
         .keys = "SC<Enter>",
         .failure_texts = {"CAN'T WRITE "},
         .success_texts = {"Sales Order C300 deleted"}},
        {.name = "commission_rates",
         .fixture = commission_installation,
         .keys = "C43<Enter>" + backspaces(6) + "5<Enter>" + backspaces(6) + "3<Enter>",
         .failure_texts = {"CAN'T WRITE "},
         .success_texts = {}},
        {.name = "close_commissions",
         .fixture = commission_installation,
         .keys = "C5YN",
         .failure_texts = {"CAN'T WRITE "},
         .success_texts = {}},
    };
    return table;
}

class OrderFaultSweep : public ::testing::TestWithParam<std::tuple<SweepCase, Fault>> {};

TEST_P(OrderFaultSweep, EveryFailedWriteIsToldAndLeavesSoundFiles) {
    sweep(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OrderFaultSweep,
    ::testing::Combine(::testing::ValuesIn(cases()), ::testing::ValuesIn(sweep_faults)),
    [](const auto& info) { return sweep_test_name(std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
}  // namespace qk::e2e
