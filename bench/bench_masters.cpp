// The master access layer on a customer file of 32,000 records: a search
// for the last customer and a sorted load of all of them, each beside the
// time to read the same file once from start to end (the I/O floor).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "frame/module.h"
#include "masters/master_access.h"
#include "platform/file.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "records/customer.h"

namespace {

constexpr int customer_count = 32000;
constexpr int runs = 15;

std::string random_name(std::mt19937& rng) {
    static const char* const first[] = {"ACME", "BAKER", "CENTRAL", "DELTA", "EASTERN", "FIRST", "GENERAL",
                                        "HARBOR", "INLAND", "JOHNSON", "KEYSTONE", "LAKESIDE", "MIDWEST",
                                        "NORTHERN", "OMEGA", "PIONEER", "QUALITY", "RIVERSIDE", "SUMMIT",
                                        "TRI-STATE", "UNITED", "VALLEY", "WESTERN", "YORK", "ZENITH"};
    static const char* const second[] = {"TOOL", "SUPPLY", "MACHINE", "PLASTICS", "STEEL", "ELECTRIC",
                                         "PARTS", "FOODS", "PAPER", "MOTORS"};
    std::uniform_int_distribution<int> a(0, 24), b(0, 9), n(1, 999);
    return std::string(first[a(rng)]) + " " + second[b(rng)] + " " + std::to_string(n(rng));
}

void write_customer_file(const std::string& path) {
    std::mt19937 rng(12345);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(customer_count) * qk::CustomerRecord::size);
    for (int rec = 0; rec < customer_count; ++rec) {
        qk::CustomerRecord c = qk::CustomerRecord::reserved();
        if (rec > 0) {
            c.clear();
            c.set_customer_no(static_cast<std::int16_t>(rec));
            c.set_bill_to_name1(random_name(rng));
            c.set_bill_to_city_st("SPRINGFIELD IL");
            c.set_tax_exempt("N");
            c.set_credit_limit(10000.0f);
        }
        bytes.insert(bytes.end(), c.bytes().begin(), c.bytes().end());
    }
    auto file = qk::File::open(path, qk::File::Mode::create);
    if (!file || !file->write_at(0, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The I/O floors: the file read once from start to end in the blocks the
// access layer reads, into one reused block (the plain floor, which both
// targets are set against), and into fresh memory of the file's own size
// (shown beside it: a table holds the whole file, and filling 9 MB of new
// memory costs more than reading through one block that stays in the
// cache).
double read_floor(const std::string& path, bool into_memory) {
    constexpr std::size_t block = 256 * 1024 / qk::CustomerRecord::size * qk::CustomerRecord::size;
    return qk::bench::best_ms(runs, [&] {
        auto file = qk::File::open(path, qk::File::Mode::read);
        const std::size_t size = into_memory ? file->size() : block;
        const std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[size]);  // not cleared first
        const std::span<std::uint8_t> bytes(memory.get(), size);
        std::uint64_t at = 0;
        std::size_t got = 0;
        volatile std::uint8_t sink = 0;
        do {
            std::uint8_t* to = into_memory ? bytes.data() + at : bytes.data();
            const std::size_t want = into_memory ? std::min<std::size_t>(block, bytes.size() - at) : block;
            got = want == 0 ? 0 : file->read_at(at, std::span<std::uint8_t>(to, want));
            if (got > 0) sink = sink + to[got - 1];
            at += got;
        } while (got > 0);
    });
}

}  // namespace

int main() {
    char pattern[] = "/tmp/bench_masters_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    const std::string customers = dir + "/" + qk::CustomerRecord::file_name;
    write_customer_file(customers);

    qk::ScriptConsole console(-1, "");
    qk::Printer printer("", "");
    qk::StartOptions start;
    start.start_dir = dir;
    qk::Module m(console, printer, start);

    const double stream_floor_ms = read_floor(customers, false);
    const double memory_floor_ms = read_floor(customers, true);

    std::int16_t found = 0;
    const double find_ms = qk::bench::best_ms(runs, [&] {
        const auto match =
            qk::find_master<qk::CustomerRecord>(m, qk::MasterSearch::customer_no, "", customer_count - 1);
        found = match ? match->rec : 0;
    });
    std::int16_t loaded = 0;
    const double load_ms = qk::bench::best_ms(runs, [&] {
        qk::MasterTable<qk::CustomerRecord> table = qk::load_master_table<qk::CustomerRecord>(m);
        loaded = table.count();
    });

    qk::bench::report("find_master_record_last_of_32000_customers", find_ms,
                      stream_floor_ms, 3.0);
    qk::bench::report("load_master_table_32000_customers_sorted", load_ms, stream_floor_ms,
                      5.0);
    qk::bench::report("load_master_table_32000_customers_sorted_vs_read_into_memory",
                      load_ms, memory_floor_ms, 5.0);

    std::filesystem::remove_all(dir);
    if (found != customer_count - 1 || loaded != customer_count - 1) {
        std::fprintf(stderr, "unexpected result: found %d, loaded %d\n", found, loaded);
        return 1;
    }
    return 0;
}
