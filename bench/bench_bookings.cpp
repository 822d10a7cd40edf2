// The all-bookings report over 30,000 open orders and 30,000 closed orders
// to the printer stream, each order with its customer, salesperson and
// account and three dates, against the time to read the two order files
// once from start to end and sort their order numbers (the floor). The
// file layer's read count shows that every master record is read once.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "frame/module.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/salesperson.h"
#include "records/sales_order.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "reports/bookings_report.h"
#include "records/history.h"
#include "suite/calendar_file.h"
#include "suite/record_io.h"
#include "ui/screen_layer.h"

namespace {

namespace fs = std::filesystem;

constexpr int open_orders = 30000;
constexpr int closed_orders = 30000;
constexpr int customers = 3000;
constexpr int salespersons = 40;
constexpr int accounts = 25;
constexpr int runs = 11;
// The calendar runs from 1995 for 36 months: about 780 shop days.
constexpr int shop_days = 780;

template <typename Record>
void write_file(const fs::path& dir, const char* name, const std::vector<Record>& records) {
    qk::suite::write_records((dir / name).string(), records);
}

void write_masters(const fs::path& dir) {
    std::vector<qk::CustomerRecord> c{qk::CustomerRecord::reserved()};
    for (int i = 1; i <= customers; ++i) {
        qk::CustomerRecord r;
        r.set_customer_no(static_cast<std::int16_t>(i));
        r.set_bill_to_name1("CUSTOMER NUMBER " + std::to_string(i));
        c.push_back(r);
    }
    std::vector<qk::SalespersonRecord> s{qk::SalespersonRecord::reserved()};
    for (int i = 1; i <= salespersons; ++i) {
        qk::SalespersonRecord r;
        r.set_salesperson_no(static_cast<std::int16_t>(i));
        r.set_last_name("SELLER " + std::to_string(i));
        s.push_back(r);
    }
    std::vector<qk::MarketingAccountRecord> a{qk::MarketingAccountRecord::reserved()};
    for (int i = 1; i <= accounts; ++i) {
        qk::MarketingAccountRecord r;
        r.set_account_no(static_cast<std::int16_t>(100 + i));
        a.push_back(r);
    }
    write_file(dir, "QKCU.DAT", c);
    write_file(dir, "QKSP.DAT", s);
    write_file(dir, "QKSAC.DAT", a);
}

template <typename Order>
void fill(Order& o, std::mt19937& rng, int number) {
    std::uniform_int_distribution<int> customer(1, customers), salesperson(1, salespersons), account(1, accounts),
        day(1, shop_days - 60), price(100, 900000);
    char so_no[16];
    std::snprintf(so_no, sizeof so_no, "S%06d", number);
    o.set_so_no(so_no);
    o.set_customer_rec(static_cast<std::int16_t>(customer(rng)));
    o.set_salesperson_rec(static_cast<std::int16_t>(salesperson(rng)));
    o.set_account_rec(static_cast<std::int16_t>(account(rng)));
    const auto booked = static_cast<std::int16_t>(day(rng));
    o.set_booked_day(booked);
    o.set_due_day(static_cast<std::int16_t>(booked + 30));
    o.set_price(price(rng) / 100.0);
}

void write_orders(const fs::path& dir) {
    // Order numbers shuffled over both files, so the sort has work to do.
    std::vector<int> numbers(open_orders + closed_orders);
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) + 1;
    std::mt19937 rng(4711);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::vector<qk::SalesOrderHeader> open{qk::SalesOrderHeader::reserved()};
    for (int i = 0; i < open_orders; ++i) {
        qk::SalesOrderHeader h;
        fill(h, rng, numbers[static_cast<std::size_t>(i)]);
        h.set_status(qk::SalesOrderStatus::open);
        open.push_back(h);
    }
    std::vector<qk::SalesOrderHistoryRecord> closed{qk::SalesOrderHistoryRecord::reserved()};
    for (int i = 0; i < closed_orders; ++i) {
        qk::SalesOrderHistoryRecord h;
        fill(h, rng, numbers[static_cast<std::size_t>(open_orders + i)]);
        h.set_shipped_day(static_cast<std::int16_t>(h.due_day() - 2));
        closed.push_back(h);
    }
    write_file(dir, qk::SalesOrderHeader::file_name, open);
    write_file(dir, qk::SalesOrderHistoryRecord::file_name, closed);
}

// The floor: both order files read once in large blocks and their order
// numbers sorted (stable, as the report sorts).
std::size_t read_and_sort(const fs::path& dir) {
    using Key = std::array<char, 11>;
    std::vector<Key> keys;
    keys.reserve(open_orders + closed_orders);
    const auto take = [&](const char* name, std::size_t record_size) {
        auto file = qk::File::open((dir / name).string(), qk::File::Mode::read);
        std::vector<std::uint8_t> bytes(file->size());
        constexpr std::size_t block = 1024 * 240;
        for (std::size_t at = 0; at < bytes.size(); at += block)
            file->read_at(at, std::span(bytes).subspan(at, std::min(block, bytes.size() - at)));
        for (std::size_t at = record_size; at + record_size <= bytes.size(); at += record_size) {
            Key k{};
            std::memcpy(k.data(), bytes.data() + at, k.size());
            keys.push_back(k);
        }
    };
    take(qk::SalesOrderHeader::file_name, qk::SalesOrderHeader::size);
    take(qk::SalesOrderHistoryRecord::file_name, qk::SalesOrderHistoryRecord::size);
    std::stable_sort(keys.begin(), keys.end());
    return keys.size();
}

// A pipe holding the keys of every run: the printer at the question, the
// standard printer options.
int key_pipe() {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(1);
    std::string keys;
    for (int i = 0; i < runs; ++i) keys += "P<Enter>";
    if (::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::exit(1);
    ::close(fds[1]);
    return fds[0];
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("qkbench_bookings." + std::to_string(::getpid()));
    fs::create_directories(dir);
    qk::suite::write_calendar((dir / "QKCAL.DAT").string(),
                              qk::suite::build_calendar(qk::suite::CalendarSpec{{1995, 1}, {1997, 12}, {}, 1}));
    write_masters(dir);
    write_orders(dir);
    const std::string printer_path = (dir / "printer.out").string();

    const int keys = key_pipe();
    qk::ScriptConsole console(keys, "", true);
    qk::Printer printer(printer_path, "");
    qk::StartOptions start;
    start.start_dir = dir.string();
    qk::Module m(console, printer, start);
    m.display.company_name = "BENCH CORP";
    qk::ui::init_screen(m.display);
    m.display.top_of_form_pending = false;

    volatile std::size_t sink = 0;
    const double floor_ms = qk::bench::best_ms(runs, [&] { sink = sink + read_and_sort(dir); });
    // Each run prints to a fresh printer file, removed before the clock
    // starts.
    std::uint64_t reads = 0;
    double report_ms = 1e300;
    for (int i = 0; i < runs; ++i) {
        fs::remove(printer_path);
        qk::file_faults::arm({});
        report_ms = std::min(report_ms, qk::bench::best_ms(1, [&] { qk::bookings_report(m, qk::BookingKind::all); }));
        reads = qk::file_faults::reads_done();
    }
    const std::uintmax_t bytes = fs::file_size(printer_path);
    fs::remove_all(dir);
    ::close(keys);

    // At most: the order files in blocks, one read for every master record
    // (the report reads each master file once, in one piece), the
    // calendar's months, and the counts of the two files.
    const std::uint64_t most_reads =
        (open_orders + closed_orders) / 1024 + 4 + customers + salespersons + accounts + 40;
    if (bytes < static_cast<std::uintmax_t>(open_orders + closed_orders) * 120) {
        std::fprintf(stderr, "bench_bookings: the printer file holds only %ju bytes\n", bytes);
        return 1;
    }
    if (reads > most_reads) {
        std::fprintf(stderr, "bench_bookings: %ju reads, more than the %ju of reading each record once\n",
                     static_cast<std::uintmax_t>(reads), static_cast<std::uintmax_t>(most_reads));
        return 1;
    }
    std::printf("bench_bookings: %ju file reads for %d orders\n", static_cast<std::uintmax_t>(reads),
                open_orders + closed_orders);
    qk::bench::report("all_bookings_60000_orders", report_ms, floor_ms, 3.0);
    return 0;
}
