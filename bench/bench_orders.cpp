// Opening sales orders through the order entry itself: 1,000 orders of 10
// inventory lines each (200 items), typed into OPEN A SALES ORDER by a key
// script, on an order file that already holds 30,000 orders and a history
// of 30,000 closed ones. Each number is checked against both files (and
// the open orders once more under the lock, where the header is stored),
// so the floor is one plain read of the two files from start to end in the
// blocks the scans read, per order. Measured twice: as configured by
// default, and with a sales order item kept for every order (its product
// structure of ten links, and the item entered into the item number index,
// where the items SO-... of consecutive numbers form one long branch that
// every new one is looked up along).

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "frame/module.h"
#include "orders/order_operations.h"
#include "platform/file.h"
#include "platform/key_script.h"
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
constexpr int new_orders = 1000;
constexpr int lines_per_order = 10;
constexpr int item_count = 200;
constexpr double target_ms = 5.0;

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

// The two files the number checks read, each read once from start to end.
double read_floor(const std::vector<std::string>& paths) {
    return qk::bench::best_ms(15, [&] {
        std::vector<std::uint8_t> block(256 * 1024);
        volatile std::uint8_t sink = 0;
        for (const std::string& path : paths) {
            auto file = qk::File::open(path, qk::File::Mode::read);
            std::uint64_t at = 0;
            for (std::size_t got; (got = file->read_at(at, block)) > 0; at += got) sink = sink + block[got - 1];
        }
    });
}

double open_orders(const std::string& dir, const std::string& keys, bool so_items) {
    const int fd = script_input(dir, keys);
    qk::ScriptConsole console(fd, "");
    qk::Printer printer("", "");
    qk::StartOptions start;
    start.start_dir = dir;
    qk::Module m(console, printer, start);
    m.clock().set_today({1996, 3, 15});
    m.display.calendar_path = dir + "/QKCAL.DAT";
    m.config.set_inventory_account_no(100);
    m.config.set_price_from_item_file('Y');
    m.config.set_work_orders_for_so(so_items ? 'Y' : 'N');
    const auto started = std::chrono::steady_clock::now();
    qk::open_sales_order(m);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    ::close(fd);
    return took.count();
}

// The best of three runs, each on a fresh installation; false when the
// files do not hold what the orders should have written.
bool measure(const std::string& dir, const std::string& keys, bool so_items, const char* name) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        write_installation(dir);
        best = std::min(best, open_orders(dir, keys, so_items));
    }
    const auto records = [&](const char* file, std::size_t size) {
        return static_cast<std::int32_t>(std::filesystem::file_size(dir + "/" + file) / size);
    };
    const std::int32_t orders = records("QKSON.DAT", qk::SalesOrderHeader::size);
    const std::int32_t lines = records("QKSOLN.DAT", qk::SalesOrderLine::size);
    const std::int32_t items = records("QKITEM.DAT", qk::ItemRecord::size);
    // The floor against the files as large as the last order found them.
    const double floor_ms = read_floor({dir + "/QKSON.DAT", dir + "/QKSOHIN.DAT"});
    const double per_order = best / new_orders;
    std::printf("%s: %.2f ms (floor %.2f ms, ratio %.2f, target %.1f ms)\n", name, per_order, floor_ms,
                per_order / floor_ms, target_ms);
    const bool whole = orders == 1 + existing_orders + new_orders && lines == 1 + new_orders * lines_per_order &&
                       items == 1 + item_count + (so_items ? new_orders : 0);
    if (!whole)
        std::fprintf(stderr, "%s: unexpected files: %d headers, %d lines, %d items\n", name, orders, lines, items);
    return whole;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/bench_orders_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    const std::string keys = order_script();
    const bool plain = measure(dir, keys, false, "open_sales_order_10_lines_30000_orders_30000_history");
    const bool with_items =
        measure(dir, keys, true, "open_sales_order_10_lines_30000_orders_30000_history_with_sales_order_item");
    std::filesystem::remove_all(dir);
    return plain && with_items ? 0 : 1;
}
