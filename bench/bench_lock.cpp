// What the data directory's lock costs on the order-opening path: orders
// opened through the order entry itself (10 inventory lines each, on an
// order file of 30,000 orders and a history of 30,000 closed ones, as the
// order-opening benchmark has them), once with the lock as the module takes
// it and once with a lock that locks nothing. The figure is the time per
// order with the lock; the floor is the same without it, so the ratio is
// the lock's share, whose target is 1.05 (under 5 %). A second figure does
// the same for adding customers to a file of 6,000.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/order_bench_installation.h"
#include "frame/module.h"
#include "masters/maintenance.h"
#include "orders/order_operations.h"
#include "platform/file.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/history.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/structure_link.h"
#include "records/terms.h"
#include "suite/calendar_file.h"
#include "suite/item_files.h"

namespace {

using namespace qk::bench::orders;

constexpr int new_orders = 300;

constexpr int customers_on_file = 6000;
constexpr int new_customers = 300;
constexpr double target_ratio = 1.05;

// A fresh module over the folder, reading its keys from the script; the
// lock locks nothing when `locked` is false.
struct Run {
    Run(const std::string& dir, const std::string& keys, bool locked)
        : input(script_input(dir, keys)), console(input, ""), printer("", ""), m(console, printer, start_in(dir)) {
        if (!locked) m.data_lock.lock_nothing();
        m.clock().set_today({1996, 3, 15});
        m.display.calendar_path = dir + "/QKCAL.DAT";
        m.config.set_inventory_account_no(100);
        m.config.set_price_from_item_file('Y');
        m.config.set_work_orders_for_so('N');
    }
    ~Run() { ::close(input); }
    static qk::StartOptions start_in(const std::string& dir) {
        qk::StartOptions start;
        start.start_dir = dir;
        return start;
    }
    int input;
    qk::ScriptConsole console;
    qk::Printer printer;
    qk::Module m;
};

template <typename Operation>
double timed(const std::string& dir, const std::string& keys, bool locked, Operation operation) {
    Run run(dir, keys, locked);
    const auto started = std::chrono::steady_clock::now();
    operation(run.m);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    return took.count();
}

// The customers' keys: number, salesperson 1, terms N on page 2, F1; the
// empty form that follows ends the entry.
std::string customer_script() {
    std::string keys;
    for (int i = 0; i < new_customers; ++i)
        keys += std::to_string(2000 + i) + "<Enter>1<Enter><PgDn><Enter><Enter><Enter><Enter><Enter>N<F1>";
    return keys + "<F1>";
}

void write_customers(const std::string& dir) {
    std::vector<qk::CustomerRecord> customers{qk::CustomerRecord::reserved()};
    for (int n = 0; n < customers_on_file; ++n) {
        qk::CustomerRecord c;
        c.set_customer_no(static_cast<std::int16_t>(10000 + n));
        c.set_salesperson_no(1);
        c.set_terms_rec(1);
        customers.push_back(c);
    }
    write_file(dir + "/QKCU.DAT", customers);
}

// Best of five runs each way, alternating, every run on fresh files.
template <typename Prepare, typename Operation>
void measure(const char* name, const std::string& dir, const std::string& keys, int count, Prepare prepare,
             Operation operation) {
    double locked = 1e300, unlocked = 1e300;
    for (int round = 0; round < 5; ++round) {
        prepare(dir);
        locked = std::min(locked, timed(dir, keys, true, operation));
        prepare(dir);
        unlocked = std::min(unlocked, timed(dir, keys, false, operation));
    }
    std::printf("%s: %.3f ms (floor %.3f ms, ratio %.3f, target %.2f)\n", name, locked / count, unlocked / count,
                locked / unlocked, target_ratio);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/bench_lock_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    measure("open_sales_order_with_the_lock", dir, order_script(new_orders), new_orders, write_installation,
            [](qk::Module& m) { qk::open_sales_order(m); });
    measure(
        "add_customer_with_the_lock_6000_on_file", dir, customer_script(), new_customers,
        [](const std::string& d) {
            write_installation(d);
            write_customers(d);
        },
        [](qk::Module& m) { qk::add_customer(m); });
    std::filesystem::remove_all(dir);
    return 0;
}
