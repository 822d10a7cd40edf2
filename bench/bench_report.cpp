// A 10,000-item report printed through report_line to a printer file, with
// the progress box on the screen, against the time the same process takes
// just to format the report's lines into memory.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "ui/display.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace {

constexpr int items = 10000;
constexpr int print_lines = 50;

int format_line(char* buffer, std::size_t size, int i) {
    return std::snprintf(buffer, size, "\n\r %5d  ITEM-%05d  DESCRIPTION OF ITEM %-5d  %8d  %10.2f", i + 1, i, i,
                         i * 7 % 1000, i * 1.25);
}

// What the report itself costs: its lines, formatted into memory.
std::size_t format_only() {
    std::string out;
    char line[128];
    for (int i = 0; i < items; ++i) {
        int n = format_line(line, sizeof line, i);
        out.append(line, static_cast<std::size_t>(n));
    }
    return out.size();
}

void print_report(qk::ui::Display& d) {
    using namespace qk::ui;
    d.report.title = "BENCHMARK ITEM LIST";
    d.report.headings = "\n\r   NO.  ITEM        DESCRIPTION               QTY       PRICE\n\r";
    d.report.count = static_cast<std::int16_t>(items);
    char line[128];
    bool aborted = false;
    for (int i = 0; i < items; ++i) {
        if (report_line(d, true, true, i, 15, print_lines, "ALL ITEMS", "")) {
            aborted = true;
            break;
        }
        int n = format_line(line, sizeof line, i);
        out_text(d, true, std::string_view(line, static_cast<std::size_t>(n)));
    }
    report_end(d, true, items, aborted, false);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qkbench." + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string printer_path = (dir / "printer.out").string();

    // No keys and no trace: nothing is waiting, so no Esc stops the printing.
    qk::ScriptConsole console(-1, "", true);
    qk::Printer printer(printer_path, "");
    qk::ui::Display display(console, printer);
    display.company_name = "BENCH CORP";
    qk::ui::init_screen(display);

    volatile std::size_t sink = 0;
    double floor_ms = qk::bench::best_ms(7, [&] { sink = sink + format_only(); });
    double report_ms = qk::bench::best_ms(7, [&] {
        fs::remove(printer_path);
        print_report(display);
    });
    std::uintmax_t bytes = fs::file_size(printer_path);
    fs::remove_all(dir);
    if (bytes < static_cast<std::uintmax_t>(items) * 60) {
        std::fprintf(stderr, "bench_report: the printer file holds only %ju bytes\n", bytes);
        return 1;
    }
    qk::bench::report("report_line_10000_items", report_ms, floor_ms, 3.0);
    return 0;
}
