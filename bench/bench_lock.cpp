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

constexpr int existing_orders = 30000;
constexpr int history_records = 30000;
constexpr int new_orders = 300;
constexpr int lines_per_order = 10;
constexpr int item_count = 200;

template <typename Record>
void write_file(const std::string& path, const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * Record::size);
    for (const Record& r : records) bytes.insert(bytes.end(), r.bytes().begin(), r.bytes().end());
    auto file = qk::File::open(path, qk::File::Mode::create);
    if (!file || !file->write_at(0, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

std::string number(const char* prefix, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
    return text;
}

void write_installation(const std::string& dir) {
    std::vector<qk::SalesOrderHeader> orders{qk::SalesOrderHeader::reserved()};
    for (int i = 1; i <= existing_orders; ++i) {
        qk::SalesOrderHeader h;
        h.set_so_no(number("OPEN", i));
        h.set_customer_rec(1);
        h.set_status(qk::SalesOrderStatus::open);
        orders.push_back(h);
    }
    write_file(dir + "/QKSON.DAT", orders);
    std::vector<qk::SalesOrderHistoryRecord> history{qk::SalesOrderHistoryRecord::reserved()};
    for (int i = 1; i <= history_records; ++i) {
        qk::SalesOrderHistoryRecord h;
        h.set_so_no(number("DONE", i));
        history.push_back(h);
    }
    write_file(dir + "/QKSOHIN.DAT", history);
    write_file(dir + "/QKSOLN.DAT", std::vector{qk::SalesOrderLine::reserved()});
    write_file(dir + "/QKSLNPTR.DAT", std::vector{qk::FreeRecordEntry::reserved()});
    write_file(dir + "/QKSONI.DAT", std::vector{qk::NonInventoryRecord::reserved()});
    write_file(dir + "/QKPS.DAT", std::vector{qk::StructureLinkRecord{}});
    write_file(dir + "/QKPSPTR.DAT", std::vector{qk::FreeRecordEntry::reserved()});

    std::vector<qk::ItemRecord> items{qk::ItemRecord::reserved()};
    for (int i = 1; i <= item_count; ++i) {
        qk::suite::ItemSpec spec{number("PART", i), "PART"};
        spec.unit_price = 2.5f;
        items.push_back(qk::suite::make_item(spec));
    }
    qk::suite::write_item_files(dir, items, qk::suite::balanced_order(items));

    qk::CustomerRecord c;
    c.set_customer_no(1001);
    c.set_salesperson_no(1);
    c.set_terms_rec(1);
    c.set_tax_rec(1);
    c.set_tax_exempt("N");
    c.set_credit_limit(9999999);
    write_file(dir + "/QKCU.DAT", std::vector{qk::CustomerRecord::reserved(), c});
    qk::SalespersonRecord s;
    s.set_salesperson_no(1);
    s.set_booking_rate(5);
    write_file(dir + "/QKSP.DAT", std::vector{qk::SalespersonRecord::reserved(), s});
    qk::MarketingAccountRecord a;
    a.set_account_no(100);
    write_file(dir + "/QKSAC.DAT", std::vector{qk::MarketingAccountRecord::reserved(), a});
    qk::TermsRecord t;
    t.set_terms_code("N");
    write_file(dir + "/QKTM.DAT", std::vector{qk::TermsRecord::reserved(), t});
    qk::SalesTaxRecord tax;
    tax.set_tax_code("OH");
    tax.set_tax_rate(6);
    write_file(dir + "/QKST.DAT", std::vector{qk::SalesTaxRecord::reserved(), tax});
    qk::suite::write_calendar(dir + "/QKCAL.DAT", qk::suite::build_calendar({{1996, 1}, {1996, 12}, {}, 1}));
}

// The keys of every order: its number, the header (customer 1001 brings
// its salesperson and terms; the inventory account is offered), ten lines
// priced from the item file, the empty line that ends them; and the empty
// number that ends the operation.
std::string order_script() {
    std::string keys;
    for (int i = 1; i <= new_orders; ++i) {
        keys += number("NEW", i) + "<Enter>1001<Enter><Down><Down><Down><Down><Down><Down><Down>04/15/96<F1>";
        for (int l = 0; l < lines_per_order; ++l)
            keys += "<Down>" + number("PART", 1 + (i * lines_per_order + l) % item_count) + "<Down><Down>5<F1>";
        keys += "<F1>";
    }
    return keys + "<Enter>";
}

// The key script as the console reads it, from a file.
int script_input(const std::string& dir, const std::string& keys) {
    const std::string path = dir + "/keys";
    auto file = qk::File::open(path, qk::File::Mode::create);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(keys.data()), keys.size());
    if (!file || !file->write_at(0, bytes)) std::exit(1);
    return ::open(path.c_str(), O_RDONLY);
}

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
    measure("open_sales_order_with_the_lock", dir, order_script(), new_orders, write_installation,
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
