// The release 1.3 upgrade over an item file of 32,000 items in 500 classes,
// beside the time to read the item file once and write it once through the
// same safe replacement (the I/O floor): the class lists are built in one
// pass over the items, so the upgrade should cost little more than that.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/memory_budget.h"
#include "records/item.h"
#include "suite/item_files.h"
#include "suite/old_release_files.h"
#include "upgrades/upgrade13.h"

namespace {

constexpr std::size_t item_count = 32000;
constexpr std::int16_t class_count = 500;
constexpr int runs = 7;
constexpr double target_ratio = 5.0;

// A console whose user presses a key whenever one is asked for.
class AnsweringConsole : public qk::Console {
public:
    int read_key() override { return ' '; }
    bool key_pending() override { return false; }
    void present() override {}
    void beep(int, int) override {}
    bool is_color() const override { return true; }
    void before_child(const std::string&, const std::vector<std::string>&) override {}
    void after_child() override {}
    void before_exec(const std::string&, const std::vector<std::string>&) override {}
    void finish(int) override {}
};

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qkbench_upgrade13." + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string item_path = (dir / "QKITEM.DAT").string();
    const std::vector<qk::ItemRecord> items = qk::suite::release13_items(item_count, class_count);
    qk::suite::write_item_files(dir.string(), items);

    const double floor_ms = qk::bench::best_ms(runs, [&] {
        auto file = qk::File::open(item_path, qk::File::Mode::read);
        if (!file) std::exit(1);
        std::vector<std::uint8_t> bytes(file->size());
        file->read_at(0, bytes);
        if (!qk::atomic_rewrite(item_path, bytes)) std::exit(1);
    });

    // Each run starts from the release 1.3 files; writing them is not timed.
    double upgrade_ms = 1e300;
    for (int run = 0; run < runs; ++run) {
        fs::remove(dir / "QKCL.DAT");
        qk::suite::write_item_files(dir.string(), items);
        AnsweringConsole console;
        qk::MemoryBudget memory;
        const qk::DataDirectory data{"C:\\DATA", dir.string()};
        int exit_code = 0;
        const double ms = qk::bench::best_ms(1, [&] { exit_code = qk::upgrade_from_release13(console, data, memory); });
        if (exit_code != 0 || !fs::exists(dir / "QKCL.DAT")) {
            std::fprintf(stderr, "the upgrade did not complete (exit code %d)\n", exit_code);
            return 1;
        }
        if (ms < upgrade_ms) upgrade_ms = ms;
    }
    fs::remove_all(dir);
    qk::bench::report("qkupgrade13_32000_items_500_classes", upgrade_ms, floor_ms, target_ratio);
    return 0;
}
