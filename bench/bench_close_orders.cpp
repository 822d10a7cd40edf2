// Closing 1,000 completed orders of ten lines each (one in ten a
// non-inventory line) out of an order file of 3,000 orders, into a history
// that already holds 29,000 records, per order, beside the time to read
// once from start to end every file the closing reads (the I/O floor).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "frame/module.h"
#include "orders/close_orders.h"
#include "platform/file.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/script_console.h"
#include "records/customer.h"
#include "records/history.h"
#include "records/item.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/terms.h"

namespace {

// A record number is held in a std::int16_t, so no file may pass record 32,767: 3,000 orders of 10
// lines put the last line at record 30,000.
constexpr int order_count = 3000;
constexpr int completed_every = 3;  // every third order is shipped complete
constexpr int lines_per_order = 10;
constexpr int item_count = 200;
constexpr int customer_count = 1000;
// This count takes in the reserved record 0, so the file starts with 28,999 old orders.
constexpr int history_count = 29000;
constexpr int runs = 3;
constexpr double target_ms_per_order = 5.0;

// The file of the records, from record 0 on, in the benchmark's folder.
template <typename Record>
void write_file(const std::string& dir, const std::vector<Record>& records) {
    // The name comes from the record type, so a vector can't land in another type's file. A failed
    // open or write ends the benchmark, since its timings would mean nothing.
    const std::string path = dir + "/" + Record::file_name;
    auto file = qk::RecordFile<Record>::open(path, qk::File::Mode::create);
    if (!file || !file->write(0, records)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Each line's item runs through the items in turn, so every item's chain
// of lines crosses many orders.
struct OrderFiles {
    // The reserved record at index 0 makes a vector index equal to the record number in the file,
    // which the links below rely on.
    std::vector<qk::SalesOrderHeader> headers{qk::SalesOrderHeader::reserved()};
    std::vector<qk::SalesOrderLine> lines{qk::SalesOrderLine::reserved()};
    std::vector<qk::NonInventoryRecord> texts{qk::NonInventoryRecord::reserved()};
    std::vector<qk::ItemRecord> items = std::vector<qk::ItemRecord>(item_count + 1);
    // The newest line in each item's chain, by item record. 0 means no line yet, which is free for
    // that use because record 0 is reserved.
    std::vector<std::int16_t> last_of_item = std::vector<std::int16_t>(item_count + 1, 0);

    // Adds line n (from 0) of an order and ties it into two chains: the lines of the order and the
    // lines of the item. The header comes in by reference because it is not yet in headers when
    // its first line link is set.
    void add_line(std::int16_t order, int n, qk::SalesOrderHeader& h) {
        const auto rec = static_cast<std::int16_t>(lines.size());
        qk::SalesOrderLine l;
        l.set_so_rec(order);
        l.set_line_no(static_cast<std::int16_t>(n + 1));
        l.set_qty_ordered(4);
        l.set_qty_shipped(4);
        // The lines of an order lie one after another, so the neighbour is rec - 1: order 2 has
        // records 11 to 20, and record 12 links back to 11. Link 0 ends the chain.
        l.set_prev_line_link(n == 0 ? 0 : static_cast<std::int16_t>(rec - 1));
        // lines.back() is still the line before, as the new one is appended at the end of the
        // method.
        if (n > 0) lines.back().set_next_line_link(rec);
        if (n == 0) h.set_first_line_link(rec);
        if (n == lines_per_order - 1) {
            qk::NonInventoryRecord text;
            text.set_item_no("FREIGHT");
            // The size before the push is the number the text record gets, so order 1 points to
            // text 1 and order 2 to text 2.
            l.set_nonstock_rec(static_cast<std::int16_t>(texts.size()));
            texts.push_back(text);
        } else {
            // Records 1, 201 and 401 all take item 2 and belong to orders 1, 21 and 41, so
            // neighbours in an item's chain are 20 orders apart.
            const int item = 1 + static_cast<int>(rec) % item_count;
            l.set_item_rec(static_cast<std::int16_t>(item));
            const std::int16_t last = last_of_item[item];
            l.set_prev_item_line_link(last);
            if (last == 0)
                items[item].set_first_so_line_link(rec);
            else
                lines[last].set_next_item_line_link(rec);
            // Must follow the linking above, which still needs the former end of the chain.
            last_of_item[item] = rec;
        }
        lines.push_back(l);
    }

    OrderFiles() {
        for (int i = 1; i <= item_count; ++i) items[i].set_item_no("ITEM" + std::to_string(i));
        for (int o = 1; o <= order_count; ++o) {
            qk::SalesOrderHeader h;
            h.set_so_no("SO" + std::to_string(o));
            // Three orders share a customer: order 999 goes to customer 1000, order 1000 to
            // customer 1.
            h.set_customer_rec(static_cast<std::int16_t>(1 + o % customer_count));
            h.set_terms_rec(1);
            h.set_price(100.0 * o);
            h.set_total(100.0 * o);
            h.set_inventory_so('Y');
            // Orders 3, 6, 9 up to 3,000 are complete, which gives the 1,000 closings that main
            // divides by.
            h.set_status(o % completed_every == 0 ? qk::SalesOrderStatus::shipped_complete
                                                  : qk::SalesOrderStatus::partially_shipped);
            for (int n = 0; n < lines_per_order; ++n) add_line(static_cast<std::int16_t>(o), n, h);
            // The header is copied in after its lines are added; an earlier push would store it
            // without its first line link.
            headers.push_back(h);
        }
    }
};

// Writes the whole set of files again before each closing, so that a run finds the completed
// orders in place and the history at its starting length.
void write_installation(const std::string& dir) {
    const OrderFiles orders;
    write_file(dir, orders.headers);
    write_file(dir, orders.lines);
    write_file(dir, orders.texts);
    write_file(dir, orders.items);

    std::vector<qk::CustomerRecord> customers{qk::CustomerRecord::reserved()};
    for (int c = 1; c <= customer_count; ++c) {
        qk::CustomerRecord r;
        r.set_customer_no(static_cast<std::int16_t>(c));
        r.set_bill_to_name1("CUSTOMER " + std::to_string(c));
        r.set_tax_rec(1);
        // Customers 5, 10, 15 and so on are exempt, so the closings meet both kinds.
        r.set_tax_exempt(c % 5 == 0 ? "Y" : "N");
        customers.push_back(r);
    }
    write_file(dir, customers);
    qk::TermsRecord terms;
    terms.set_terms_code("N");
    terms.set_net_days(30);
    write_file(dir, std::vector<qk::TermsRecord>{qk::TermsRecord::reserved(), terms});
    qk::SalesTaxRecord tax;
    tax.set_tax_code("IL");
    tax.set_tax_rate(6.25f);
    write_file(dir, std::vector<qk::SalesTaxRecord>{qk::SalesTaxRecord::reserved(), tax});

    std::vector<qk::SalesOrderHistoryRecord> history{qk::SalesOrderHistoryRecord::reserved()};
    for (int h = 1; h < history_count; ++h) {
        qk::SalesOrderHistoryRecord r;
        r.set_so_no("OLD" + std::to_string(h));
        history.push_back(r);
    }
    write_file(dir, history);
}

// Every file the closing reads, once from start to end in blocks of 256
// KB into one block.
double read_floor(const std::string& dir) {
    // The history is not in this list, so the floor holds no time for it.
    const char* const names[] = {qk::SalesOrderHeader::file_name, qk::SalesOrderLine::file_name,
                                 qk::NonInventoryRecord::file_name, qk::ItemRecord::file_name,
                                 qk::CustomerRecord::file_name, qk::TermsRecord::file_name,
                                 qk::SalesTaxRecord::file_name};
    constexpr std::size_t block = 256 * 1024;
    // Allocated outside the timed part and used for all the files, so the floor measures reading
    // and not memory.
    const std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[block]);
    return qk::bench::best_ms(runs, [&] {
        const std::span<std::uint8_t> bytes(memory.get(), block);
        for (const char* name : names)
            if (!qk::bench::read_through(dir + "/" + name, bytes)) std::exit(1);
    });
}

// One closing in a module of its own: Y to the question, a key at its end.
double close_once(const std::string& dir) {
    int keys[2];
    // Both keys go in before anything reads them, which works because two bytes fit in a pipe's
    // buffer. Closing the write end then gives the console an end of input after them.
    if (::pipe(keys) != 0 || ::write(keys[1], "Yx", 2) != 2) std::exit(1);
    ::close(keys[1]);
    qk::ScriptConsole console(keys[0], "");
    qk::Printer printer("", "");
    qk::StartOptions start;
    start.start_dir = dir;
    qk::Module m(console, printer, start);
    // The console, printer and module are set up before the clock starts, so the time is that of
    // the closing alone.
    const double ms = qk::bench::best_ms(1, [&] { qk::close_completed_orders(m); });
    ::close(keys[0]);
    return ms;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/bench_close_orders_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    double best = 1e300;
    double floor_ms = 0;
    std::uintmax_t history_size = 0;
    for (int run = 0; run < runs; ++run) {
        write_installation(dir);
        // Has to come before the first closing, while the files still have their full starting
        // contents. Once is enough, because read_floor already takes the best of its own passes.
        if (run == 0) floor_ms = read_floor(dir);
        best = std::min(best, close_once(dir));
        history_size = std::filesystem::file_size(dir + "/" + qk::SalesOrderHistoryRecord::file_name);
    }
    std::filesystem::remove_all(dir);

    const int closed = order_count / completed_every;
    // A closing of 500 ms in all would come out as 0.5 ms for each of the 1,000 orders.
    const double per_order = best / closed;
    const double floor_per_order = floor_ms / closed;
    // The order counts in the label are plain text and must be changed along with the constants.
    // The target is printed for comparison and has no effect on the exit code.
    std::printf("close_completed_orders_1000_of_3000_per_order: %.3f ms (floor %.4f ms, ratio %.1f, target %.0f ms)\n",
                per_order, floor_per_order, per_order / floor_per_order, target_ms_per_order);
    // Proves that the last run did the work: 29,000 records and 1,000 closed orders must make
    // exactly 30,000. Otherwise the time above belongs to a closing that moved too few or too many
    // orders.
    if (history_size != static_cast<std::uintmax_t>(history_count + closed) * qk::SalesOrderHistoryRecord::size) {
        std::fprintf(stderr, "bench_close_orders: the history holds %ju bytes\n", history_size);
        return 1;
    }
    return 0;
}
