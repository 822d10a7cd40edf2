// The customer list by file ("I Customer Number", F) of 9,999 customers to
// the printer stream, beside the floor: the customer, terms and sales tax
// files read once from start to end plus the write of the listing's bytes.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_support.h"
#include "frame/module.h"
#include "platform/file.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/script_console.h"
#include "records/customer.h"
#include "records/sales_tax.h"
#include "records/terms.h"
#include "reports/customer_list.h"
#include "ui/screen_layer.h"

namespace {

constexpr int customer_count = 9999;
constexpr int terms_count = 20;
constexpr int tax_count = 50;
constexpr int runs = 7;
// "P<Enter>": the printer with its standard options; the first print job
// of the run asks for the top of form (<Enter>); "F": the whole file.
constexpr char first_run_keys[] = "P<Enter><Enter>F";
constexpr char later_run_keys[] = "P<Enter>F";

// The record type's file in the folder, holding the records.
template <typename Record>
void write_file(const std::string& dir, const std::vector<Record>& records) {
    auto file = qk::RecordFile<Record>::open(dir + "/" + Record::file_name, qk::File::Mode::create);
    if (!file || !file->write(0, records)) {
        std::fprintf(stderr, "cannot write %s\n", Record::file_name);
        std::exit(1);
    }
}

void write_masters(const std::string& dir) {
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> terms_of(1, terms_count), tax_of(0, tax_count), n(1, 999);
    std::vector<qk::TermsRecord> terms(terms_count + 1);
    terms[0].set_terms_code("\x01");
    for (int t = 1; t <= terms_count; ++t) terms[t].set_terms_code(std::string(1, static_cast<char>('A' + t)));
    std::vector<qk::SalesTaxRecord> taxes(tax_count + 1);
    taxes[0].set_tax_code("\x01" "A");
    for (int t = 1; t <= tax_count; ++t) taxes[t].set_tax_code("T" + std::to_string(t));
    std::vector<qk::CustomerRecord> customers(customer_count + 1);
    customers[0].set_customer_no(10000);
    customers[0].set_bill_to_name1("E234567890123456789012345");
    for (int c = 1; c <= customer_count; ++c) {
        qk::CustomerRecord& r = customers[c];
        r.set_customer_no(static_cast<std::int16_t>(c));
        r.set_bill_to_name1("CUSTOMER " + std::to_string(n(rng)) + " OF " + std::to_string(c));
        r.set_bill_to_street("12 MAIN ST");
        r.set_bill_to_city_st("SPRINGFIELD, IL");
        r.set_bill_to_zip("62701");
        r.set_bill_to_phone("217-555-0100");
        r.set_ship_to_name1("WAREHOUSE " + std::to_string(c));
        r.set_ship_to_street("400 RIVER RD");
        r.set_ship_to_city_st("PEORIA, IL");
        r.set_ship_to_zip("61602");
        r.set_salesperson_no(static_cast<std::int16_t>(c % 40 + 1));
        r.set_terms_rec(static_cast<std::int16_t>(terms_of(rng)));
        r.set_tax_rec(static_cast<std::int16_t>(tax_of(rng)));
    }
    write_file(dir, customers);
    write_file(dir, terms);
    write_file(dir, taxes);
}

// The floor: each file read once in blocks of 256 KB, then the listing's
// bytes written to the printer stream in one piece.
void plain_read_and_write(const std::string& dir, std::size_t output_bytes) {
    constexpr std::size_t block = 256 * 1024;
    const std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[std::max(block, output_bytes)]);
    const std::span<std::uint8_t> bytes(memory.get(), block);
    for (const char* name :
         {qk::CustomerRecord::file_name, qk::TermsRecord::file_name, qk::SalesTaxRecord::file_name})
        if (!qk::bench::read_through(dir + "/" + name, bytes)) std::exit(1);
    qk::Printer printer(dir + "/FLOOR.PRN", "");
    std::fill_n(memory.get(), output_bytes, std::uint8_t{' '});
    printer.write(std::string_view(reinterpret_cast<const char*>(memory.get()), output_bytes));
    printer.end_job();
}

// A pipe holding the keys of every run (and the warm-up).
int key_pipe() {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(1);
    std::string keys = first_run_keys;
    for (int i = 0; i < runs; ++i) keys += later_run_keys;
    if (::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::exit(1);
    ::close(fds[1]);
    return fds[0];
}

}  // namespace

int main() {
    char pattern[] = "/tmp/bench_customer_list_XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    write_masters(dir);

    const int keys = key_pipe();
    const std::string printed = dir + "/PRINTER.PRN";
    bool complete = false;
    {
        qk::ScriptConsole console(keys, "");
        qk::Printer printer(printed, "");
        qk::StartOptions start;
        start.start_dir = dir;
        qk::Module m(console, printer, start);
        m.display.company_name = "BENCH CORP";
        qk::ui::init_screen(m.display);

        // The printed file of the run before is removed untimed, as is the
        // floor's output file.
        auto remove_output = [&] {
            std::filesystem::remove(printed);
            std::filesystem::remove(dir + "/FLOOR.PRN");
        };
        remove_output();
        qk::list_customers(m);  // warm-up: the files in the cache
        const std::uintmax_t output_bytes = std::filesystem::file_size(printed);
        const double list_ms = qk::bench::best_ms(runs, remove_output, [&] { qk::list_customers(m); });
        const double floor_ms =
            qk::bench::best_ms(runs, remove_output, [&] { plain_read_and_write(dir, output_bytes); });
        qk::bench::report("customer_list_by_file_9999_customers_to_printer", list_ms, floor_ms, 3.0);
        complete = output_bytes >= static_cast<std::uintmax_t>(customer_count) * 300;
        if (!complete)
            std::fprintf(stderr, "bench_customer_list: the printer file holds only %ju bytes\n", output_bytes);
    }
    ::close(keys);
    std::filesystem::remove_all(dir);
    return complete ? 0 : 1;
}
