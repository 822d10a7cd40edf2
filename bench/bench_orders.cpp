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
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/order_bench_installation.h"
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

using namespace qk::bench::orders;

constexpr int new_orders = 1000;
constexpr double target_ms = 5.0;

// The two files the number checks read, each read once from start to end.
double read_floor(const std::vector<std::string>& paths) {
    return qk::bench::best_ms(15, [&] {
        std::vector<std::uint8_t> block(256 * 1024);
        for (const std::string& path : paths)
            if (!qk::bench::read_through(path, block)) std::exit(1);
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
    const std::string keys = order_script(new_orders);
    const bool plain = measure(dir, keys, false, "open_sales_order_10_lines_30000_orders_30000_history");
    const bool with_items =
        measure(dir, keys, true, "open_sales_order_10_lines_30000_orders_30000_history_with_sales_order_item");
    std::filesystem::remove_all(dir);
    return plain && with_items ? 0 : 1;
}
