// `qksuite check` of a data directory at the limits of the format (6,000
// orders of five lines, 30,000 items, 30,000 history records: see
// check_bench_installation.h), beside the floor: every byte of every file
// of the directory read once through the file layer.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "bench/check_bench_installation.h"
#include "suite/check.h"

namespace {

constexpr int runs = 5;
constexpr double target_ratio = 3.0;

// Each file of the directory from start to end in blocks of 256 KB.
void read_every_file(const std::string& dir) {
    constexpr std::size_t block = 256 * 1024;
    const std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[block]);
    const std::span<std::uint8_t> bytes(memory.get(), block);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (!qk::bench::read_through(entry.path().string(), bytes)) std::exit(1);
}

// One check; the run ends the benchmark when the files are not found sound.
void check_once(const std::string& dir) {
    std::ostringstream out;
    std::ostringstream progress;
    if (qk::suite::check_installation(dir, {}, out, progress) != 0) {
        std::fprintf(stderr, "bench_check: the benchmark's files are not sound:\n%s", out.str().c_str());
        std::exit(1);
    }
    // The progress lines of the large files are part of the work.
    if (progress.str().find("qksuite check: reading QKITEM.DAT (30001 records)") == std::string::npos) {
        std::fprintf(stderr, "bench_check: no progress line for the item file:\n%s", progress.str().c_str());
        std::exit(1);
    }
}

}  // namespace

int main() {
    char pattern[] = "/tmp/bench_check_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    qk::bench::check::write_installation(dir);

    // The files are in the page cache for both: one untimed pass first.
    read_every_file(dir);
    check_once(dir);
    const double floor_ms = qk::bench::best_ms(runs, [&] { read_every_file(dir); });
    const double check_ms = qk::bench::best_ms(runs, [&] { check_once(dir); });
    std::filesystem::remove_all(dir);

    qk::bench::report("check_6000_orders_30000_items_30000_history", check_ms, floor_ms, target_ratio);
    return 0;
}
