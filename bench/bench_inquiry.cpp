// The sales order inquiry's whole-file reports on 6,000 orders of 5 lines
// (30,000 lines, near the 32,767 records a line file can hold) over 2,000
// items and 300 customers, printed to a printer file: the listing with
// prices, the listing of every order with its lines and prices, and the open
// orders by item. Each is set beside its floor, the least any program must
// do for the same report (see report_floor); the runs also check that the
// records are read in blocks, not once per order or line.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "frame/module.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "reports/order_listing.h"
#include "reports/orders_by_item_report.h"
#include "reports/orders_by_so_report.h"
#include "suite/installation.h"
#include "suite/order_files.h"
#include "suite/record_io.h"
#include "suite/shop_days.h"
#include "ui/screen_layer.h"

namespace {

constexpr int order_count = 6000;
constexpr int lines_per_order = 5;
constexpr int item_count = 2000;
constexpr int customer_count = 300;
constexpr int runs = 5;
// A fixed date keeps the calendar, the due days and the reports the same on whatever day the
// benchmark runs.
constexpr qk::CalendarDate today{1996, 5, 14};

// Pads the number to five digits, so text order is number order: "S" and 42 give S00042, which
// sorts before S00100.
std::string numbered(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
    return text;
}

template <typename Record>
void write_masters(const std::string& data, const char* name, std::vector<Record> records) {
    // The records come by value so that the reserved record can go in front. The caller's first
    // record thus becomes record 1, the number that the customers and orders link to.
    records.insert(records.begin(), Record::reserved());
    qk::suite::write_records(qk::suite::in_dir(data, name), records);
}

void write_master_files(const std::string& data) {
    std::vector<qk::CustomerRecord> customers;
    for (int i = 1; i <= customer_count; ++i) {
        qk::CustomerRecord c;
        c.set_customer_no(static_cast<std::int16_t>(i));
        c.set_bill_to_name1(numbered("CUSTOMER ", i));
        c.set_ship_to_name1(numbered("PLANT ", i));
        // Terms and tax have a single record each, written below as record 1.
        c.set_terms_rec(1);
        c.set_tax_rec(1);
        c.set_tax_exempt("N");
        customers.push_back(c);
    }
    write_masters(data, "QKCU.DAT", customers);
    qk::TermsRecord terms;
    terms.set_terms_code("N");
    terms.set_net_days(30);
    write_masters(data, "QKTM.DAT", std::vector{terms});
    qk::SalesTaxRecord tax;
    tax.set_tax_code("IL");
    tax.set_tax_rate(6.25f);
    write_masters(data, "QKST.DAT", std::vector{tax});
    qk::SalespersonRecord person;
    person.set_salesperson_no(1);
    person.set_last_name("SMITH");
    write_masters(data, "QKSP.DAT", std::vector{person});
    qk::MarketingAccountRecord account;
    account.set_account_no(100);
    account.set_description("INVENTORY SALES");
    write_masters(data, "QKSAC.DAT", std::vector{account});
}

// The installation; returns its data directory.
std::string write_installation(const std::string& dir) {
    qk::suite::Installation install(dir);
    install.company_name("BENCH CORP").calendar_around(today);
    for (int i = 1; i <= item_count; ++i) install.item({numbered("ITEM-", i), numbered("PART ", i)});
    install.write();
    const std::string data = install.data_path();
    write_master_files(data);

    // The headers hold dates as shop day numbers, so a calendar is needed to turn May 1 into one.
    // It is laid around the same date as the installation's.
    const qk::suite::CalendarSpec calendar = qk::suite::calendar_around(today, 36);
    const std::int16_t due = qk::suite::shop_day_of(calendar, {1996, 5, 1});
    qk::suite::OrderFiles orders(data);
    for (int i = 0; i < order_count; ++i) {
        qk::SalesOrderHeader h;
        // Numbers run against the file order: record 1 is S06000 and record 6,000 is S00001, so a
        // listing by order number can't simply follow the file.
        h.set_so_no(numbered("S", order_count - i));
        h.set_customer_rec(static_cast<std::int16_t>(1 + i % customer_count));
        h.set_account_rec(1);
        h.set_salesperson_rec(1);
        h.set_terms_rec(1);
        // Spreads the due days over 20 shop days, so the orders do not all share one date.
        h.set_due_day(static_cast<std::int16_t>(due + i % 20));
        h.set_booked_day(due);
        h.set_inventory_so('Y');
        h.set_printed('N');
        // The status goes with the shipped quantities below: even orders have shipped nothing, odd
        // ones 1 of each line.
        h.set_status(i % 2 == 0 ? qk::SalesOrderStatus::open : qk::SalesOrderStatus::partially_shipped);
        h.set_discount_pct(i % 3 == 0 ? 5.0f : 0.0f);
        h.set_price(100.0 + i);
        h.set_total(100.0 + i);
        std::vector<qk::suite::LineSpec> lines;
        for (int j = 0; j < lines_per_order; ++j) {
            qk::suite::LineSpec l;
            // Order 0 takes items 1 to 5, and order 400 starts at item 1 again. Each item thus
            // gets 15 lines, 400 orders apart, which puts the lines of one item far from each
            // other in the file.
            l.item_rec = static_cast<std::int16_t>(1 + (i * lines_per_order + j) % item_count);
            // The lines order 1, 4, 7, 10 and 13 pieces. With 1 shipped in odd orders, their first
            // line is filled and the other four stay open.
            l.qty_ordered = static_cast<float>(1 + j * 3);
            l.qty_shipped = i % 2 == 0 ? 0.0f : 1.0f;
            l.unit_price = 2.5f + static_cast<float>(j);
            lines.push_back(l);
        }
        orders.order(h, lines);
    }
    orders.write();
    return data;
}

// Every file a report reads, once from start to end in 256 KB blocks, kept
// in memory.
std::vector<std::vector<std::uint8_t>> read_files(const std::string& data, const std::vector<std::string>& files) {
    std::vector<std::vector<std::uint8_t>> contents;
    for (const std::string& name : files) {
        auto file = qk::File::open(qk::suite::in_dir(data, name), qk::File::Mode::read);
        // A file that can't be opened counts as an empty one, and the loop below then does
        // nothing.
        std::vector<std::uint8_t>& bytes = contents.emplace_back(file ? file->size() : 0);
        // Moves on by the bytes really read, so a short read is continued where it stopped, and a
        // read of nothing ends the loop. got starts at 1 to let the first pass in.
        for (std::size_t at = 0, got = 1; at < bytes.size() && got > 0; at += got)
            got = file->read_at(
                at, std::span<std::uint8_t>(bytes).subspan(at, std::min<std::size_t>(256 * 1024, bytes.size() - at)));
    }
    return contents;
}

// The floor of a report: reading its files once, and formatting the lines
// it prints, with the formats it prints them with, into memory. Reading
// from the page cache alone takes a fraction of a millisecond; no report
// comes out without formatting its lines, so the floor holds both.
template <typename Format>
double report_floor(const std::string& data, const std::vector<std::string>& files, Format format) {
    return qk::bench::best_ms(runs, [&] {
        // Reading lies inside the timed part together with the formatting, because the floor is
        // the sum of both.
        const auto contents = read_files(data, files);
        std::string out;
        // Reserved once so that growing the string adds no time. The longest format, the lines by
        // order, makes 691 bytes an order or 4,146,000 in all, just under the 4,194,304 set aside;
        // a longer line or more orders would pass it.
        out.reserve(4 << 20);
        char line[256];
        for (int i = 0; i < order_count; ++i) format(out, line, i);
        // The volatile write uses both results, so the compiler can't drop the work being timed.
        volatile std::size_t sink = out.size() + contents.size();
        (void)sink;
    });
}

// n is the return value of snprintf, which is the full length of the text even when it was cut. It
// may be used as a length here as long as a line stays below the 256 bytes of the buffer.
void append(std::string& out, const char* line, int n) { out.append(line, static_cast<std::size_t>(n)); }

// Three lines an order.
void format_listing(std::string& out, char* line, int i) {
    // Names and dates are fixed text, as the floor needs the cost of formatting and not the true
    // contents. The amounts vary with i.
    append(out, line,
           std::snprintf(line, 256, "\n\r %-10s %-25s  %3d    %-10s   %8s   %8s\n\r", "S00001", "CUSTOMER 00001", 100,
                         "", "05/01/96", "05/01/96"));
    append(out, line,
           std::snprintf(line, 256, "            %-15s  %4.1f%% %2d NET %2d  %-15s %4.1f %2d   %2d   %1c\n\r", "", 0.0,
                         0, 30, "SMITH", 5.0, 0, 10 + i % 2, 'N'));
    append(out, line,
           std::snprintf(line, 256, "%19s %10.2f  %10.2f  %10.2f  %10.2f  %10.2f\n\r", "", 100.0 + i, 0.0, 0.0, 0.0,
                         100.0 + i));
}

// A heading, five lines and three totals an order.
void format_lines_by_order(std::string& out, char* line, int i) {
    append(out, line,
           std::snprintf(line, 256, " S/O #: %-10s  CUST: %-25s DUE: %s \n\r", "S00001", "CUSTOMER 00001", "05/01/96"));
    for (int j = 0; j < lines_per_order; ++j)
        append(out, line,
               std::snprintf(line, 256, "\n\r %3d %-15s %-15.15s %6.0f  %6.0f   %9.3f  %9.2f   ", j + 1, "ITEM-00001",
                             "PART 00001", 1.0 + j * 3, 1.0 * (i % 2), 2.5 + j, 2.5 + j));
    // The labels are padded to the same 11 characters, so the three amounts stand in one column.
    for (const char* label : {"PRICE      ", "DISCOUNT   ", "SALE PRICE "})
        append(out, line, std::snprintf(line, 256, "\n\r%53s%s%10.2f", "", label, 100.0 + i));
}

// An item heading and total for every third order, five lines an order.
void format_open_by_item(std::string& out, char* line, int i) {
    // Every third of 6,000 orders gives 2,000 headings and totals, one for each item, while the
    // loop below gives the 30,000 lines.
    if (i % 3 == 0) {
        append(out, line, std::snprintf(line, 256, " ITEM #:  %-15s  DESC: %-20s \n\r", "ITEM-00001", "PART 00001"));
        append(out, line, std::snprintf(line, 256, "\n\n\r%63sTOTAL %9.2f\n\r", "", 100.0 + i));
    }
    for (int j = 0; j < lines_per_order; ++j)
        append(out, line,
               std::snprintf(line, 256, "\n\r %3d  %-10s  %-15.15s %6.0f  %6.0f %8s  %9.3f %9.2f", j + 1, "S00001",
                             "PLANT 00001", 1.0 + j * 3, 1.0 * (i % 2), "05/01/96", 2.5 + j, 2.5 + j));
}

// A module of its own for every run, with the keys the report asks for.
class Run {
public:
    // The keys are put in the pipe while console_ is being built, so they wait there before the
    // report asks for its first one.
    Run(const std::string& data, const std::string& printer_path, const std::string& keys)
        : console_(pipe_of(keys), ""), printer_(printer_path, ""), m_(console_, printer_, start_in(data)) {
        qk::ui::init_screen(m_.display);
        // Sets the module to the date the calendar and due days were built around, in place of the
        // real one.
        m_.clock().set_today(today);
        m_.display.company_name = "BENCH CORP";
    }
    ~Run() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    qk::Module& m() { return m_; }

private:
    int pipe_of(const std::string& keys) {
        int fds[2];
        if (::pipe(fds) != 0) std::exit(1);
        // Nothing reads yet, so the keys must fit in the pipe's buffer, as the few used here do. A
        // short write ends the benchmark, because the report would lack an answer.
        if (::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::exit(1);
        ::close(fds[1]);
        fd_ = fds[0];
        return fd_;
    }
    static qk::StartOptions start_in(const std::string& data) {
        qk::StartOptions start;
        start.start_dir = data;
        return start;
    }
    // Must stay ahead of console_. Members are initialised in the order they are declared, and
    // building console_ calls pipe_of, which sets fd_; declared later, fd_ would be put back to -1
    // and the pipe never closed. m_ comes last because it is built from the console and the
    // printer.
    int fd_ = -1;
    qk::ScriptConsole console_;
    qk::Printer printer_;
    qk::Module m_;
};

// What one report gave: the best time of the runs, and the read count and printed size of the last
// run.
struct Figure {
    double ms = 0;
    std::uint64_t reads = 0;
    std::uintmax_t bytes = 0;
};

template <typename Report>
Figure measure(const std::string& data, const std::string& printer_path, const std::string& keys, Report report) {
    Figure f;
    f.ms = qk::bench::best_ms(runs, [&] {
        // Removed first so that the size taken at the end is that of one run's output.
        std::filesystem::remove(printer_path);
        // Built inside the timed part, so the report's time includes setting up its module and
        // taking it down.
        Run run(data, printer_path, keys);
        // Counting starts after the module is set up, so the reads of the setup are left out. The
        // count has to be fetched before disarm.
        qk::file_faults::arm({});
        report(run.m());
        f.reads = qk::file_faults::reads_done();
        qk::file_faults::disarm();
    });
    // By now the Run of the last pass has been destroyed and its printer with it, so the file is
    // looked at after the job's stream is gone.
    f.bytes = std::filesystem::file_size(printer_path);
    return f;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/bench_inquiry_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    const std::string data = write_installation(dir);
    const std::string printer_path = dir + "/printer.prn";
    // The files behind the floors. The list has to match what the reports read, or the ratios lose
    // their meaning.
    const std::vector<std::string> order_files{"QKSON.DAT", "QKSOLN.DAT", "QKSONI.DAT", "QKITEM.DAT", "QKCU.DAT",
                                               "QKTM.DAT",  "QKSP.DAT",   "QKSAC.DAT",  "QKCAL.DAT"};
    std::vector<std::string> item_files = order_files;
    // The report by item has one more file in its floor, the index file.
    item_files.push_back("QKIDX1.DAT");
    const double listing_floor = report_floor(data, order_files, format_listing);
    const double lines_floor = report_floor(data, order_files, format_lines_by_order);
    const double item_floor = report_floor(data, item_files, format_open_by_item);

    using qk::InquiryChoice;
    using qk::OpenLinesKind;
    using qk::SoTypeFilter;
    // The measurements follow the floors, which have already read these files and so brought them
    // into the page cache.
    const Figure listing = measure(data, printer_path, "", [](qk::Module& m) {
        qk::list_sales_orders(m, InquiryChoice{true, SoTypeFilter::all, true});
    });
    const Figure with_lines = measure(data, printer_path, "F", [](qk::Module& m) {
        qk::orders_by_so_report(m, InquiryChoice{true, SoTypeFilter::all, true}, OpenLinesKind::all);
    });
    const Figure by_item = measure(data, printer_path, "F", [](qk::Module& m) {
        qk::orders_by_item_report(m, InquiryChoice{true, SoTypeFilter::all, true}, OpenLinesKind::all);
    });
    // The figures hold all that is needed from here on, including the size of the printer file,
    // which goes away with the folder.
    std::filesystem::remove_all(dir);

    // The counts in the three names are plain text and must follow the constants.
    qk::bench::report("inquiry_listing_with_prices_6000_orders", listing.ms, listing_floor, 3.0);
    qk::bench::report("inquiry_lines_by_order_with_prices_6000_orders_30000_lines", with_lines.ms, lines_floor, 3.0);
    qk::bench::report("inquiry_open_by_item_with_prices_2000_items_30000_lines", by_item.ms, item_floor, 3.0);

    // Far fewer reads than orders: every record comes with its block, and
    // none is read again for another order or line.
    bool ok = true;
    for (const Figure* f : {&listing, &with_lines, &by_item}) {
        // The limits are 1,500 reads and 600,000 printed bytes. One read per order would already
        // make 6,000 and fail, and the size shows that the report did print its orders and did not
        // end early.
        if (f->reads >= order_count / 4 || f->bytes < static_cast<std::uintmax_t>(order_count) * 100) {
            std::fprintf(stderr, "bench_inquiry: %ju reads, %ju bytes printed\n", static_cast<std::uintmax_t>(f->reads),
                         f->bytes);
            // The loop goes on after a failure, so one run shows the figures of all the reports
            // that miss a limit.
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
