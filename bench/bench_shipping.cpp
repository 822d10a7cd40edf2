// Shipping orders complete through the shipping operation itself, keys and
// screens included: 1,000 orders of 10 lines each, among 30,000 open orders
// (the orders to ship are the last ones of QKSON.DAT, so each number is
// found at the end of its scan) over 5,000 items. The figure is the time
// per shipment, beside the I/O floor of one shipment: QKSON.DAT read once
// from start to end in blocks (the lookup of the order by number), and the
// order's header, lines, items and salesperson each read and written once.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "frame/module.h"
#include "platform/file.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "records/item.h"
#include "records/sales_order.h"
#include "records/salesperson.h"
#include "shipping/ship_sales_orders.h"
#include "suite/installation.h"
#include "suite/record_io.h"
#include "ui/screen_layer.h"

namespace {

namespace fs = std::filesystem;

constexpr int item_count = 5000;
constexpr int order_count = 30000;
constexpr int shipped_orders = 1000;
constexpr int lines_per_order = 10;
// The other orders hold one line each as far as QKSOLN.DAT has room.
constexpr int other_orders_with_a_line = 32767 - 1 - shipped_orders * lines_per_order - 1;
constexpr double target_ratio = 3.0;

std::string so_no(int n) { return "SO" + std::to_string(n); }

qk::suite::Installation installation(const std::string& dir) {
    qk::suite::Installation install(dir);
    install.company_name("BENCH CO").calendar({2026, 1}, {2026, 12});
    for (int i = 1; i <= item_count; ++i) {
        qk::suite::ItemSpec item{"ITEM" + std::to_string(i), "BENCH ITEM"};
        item.material_cost = 1.25f;
        item.labor_cost = 2.5f;
        item.qty_on_hand = 1000000;
        install.item(item);
    }
    install.balanced_tree();
    for (int n = 1; n <= order_count; ++n) {
        qk::suite::SalesOrderSpec order;
        order.header.set_so_no(so_no(n));
        order.header.set_customer_rec(1);
        order.header.set_salesperson_rec(1);
        order.header.set_price(1000);
        order.header.set_total(1000);
        order.header.set_status(qk::SalesOrderStatus::open);
        const bool shipped = n > order_count - shipped_orders;
        const int lines = shipped ? lines_per_order : (n <= other_orders_with_a_line ? 1 : 0);
        for (int k = 0; k < lines; ++k) {
            qk::suite::SalesOrderLineSpec line;
            line.item_rec = static_cast<std::int16_t>(1 + (n * lines_per_order + k) % item_count);
            line.qty_ordered = 3;
            line.unit_price = 10;
            order.lines.push_back(line);
        }
        install.sales_order(order);
    }
    return install;
}

void write_salesperson(const std::string& data_dir) {
    qk::SalespersonRecord s;
    s.set_salesperson_no(1);
    s.set_last_name("BENCH");
    qk::suite::write_records(qk::suite::in_dir(data_dir, "QKSP.DAT"),
                             std::vector<qk::SalespersonRecord>{qk::SalespersonRecord::reserved(), s});
}

std::string shipping_keys() {
    std::string keys;
    for (int n = order_count - shipped_orders + 1; n <= order_count; ++n) keys += so_no(n) + "<Enter><Enter><Enter>C";
    return keys + "<Enter>";
}

// The shipments, through the operation, on 06/15/26.
double ship_all(const std::string& data_dir, const std::string& keys_path) {
    const int fd = ::open(keys_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "cannot read %s\n", keys_path.c_str());
        std::exit(1);
    }
    qk::ScriptConsole console(fd, "");
    qk::Printer printer("", "");
    qk::StartOptions start;
    start.start_dir = data_dir;
    start.today = qk::CalendarDate{2026, 6, 15};
    qk::Module m(console, printer, start);
    qk::ui::init_screen(m.display);
    const double ms = qk::bench::best_ms(1, [&] { qk::ship_sales_orders(m); });
    ::close(fd);
    return ms;
}

// One shipment's own I/O: the header file scanned once, then the header,
// the lines, the items and the salesperson of one order read and written
// once each.
double io_floor(const std::string& data_dir) {
    constexpr std::size_t block = 256 * 1024 / qk::SalesOrderHeader::size * qk::SalesOrderHeader::size;
    std::vector<std::uint8_t> bytes(block);
    return qk::bench::best_ms(15, [&] {
        auto headers = qk::File::open(data_dir + "/QKSON.DAT", qk::File::Mode::update);
        for (std::uint64_t at = 0; headers->read_at(at, bytes) == bytes.size(); at += bytes.size()) {
        }
        auto rewrite = [&](const char* name, std::size_t size, int records) {
            auto file = qk::File::open(data_dir + "/" + name, qk::File::Mode::update);
            std::vector<std::uint8_t> record(size);
            for (int r = 1; r <= records; ++r) {
                file->read_at(static_cast<std::uint64_t>(r) * size, record);
                file->write_at(static_cast<std::uint64_t>(r) * size, record);
            }
        };
        rewrite("QKSON.DAT", qk::SalesOrderHeader::size, 1);
        rewrite("QKSOLN.DAT", qk::SalesOrderLine::size, lines_per_order);
        rewrite("QKITEM.DAT", qk::ItemRecord::size, lines_per_order);
        rewrite("QKSP.DAT", qk::SalespersonRecord::size, 1);
    });
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("bench_shipping_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    qk::suite::Installation install = installation(dir.string());
    install.write();
    const std::string data_dir = install.data_path();
    write_salesperson(data_dir);
    const std::string keys_path = (dir / "keys.txt").string();
    {
        auto keys = qk::File::open(keys_path, qk::File::Mode::create);
        const std::string text = shipping_keys();
        keys->write_at(0, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

    const double floor_ms = io_floor(data_dir);
    const double per_shipment_ms = ship_all(data_dir, keys_path) / shipped_orders;

    // Every order shipped complete.
    const auto headers = qk::suite::read_records<qk::SalesOrderHeader>(data_dir + "/QKSON.DAT");
    int complete = 0;
    for (const auto& h : headers) complete += h.status() == 60 ? 1 : 0;
    fs::remove_all(dir);
    if (complete != shipped_orders) {
        std::fprintf(stderr, "bench_shipping: %d orders shipped complete, not %d\n", complete, shipped_orders);
        return 1;
    }
    qk::bench::report("ship_sales_order_complete_10_lines_among_30000_orders", per_shipment_ms, floor_ms, target_ratio);
    return 0;
}
