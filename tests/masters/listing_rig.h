#pragma once

// A module for the listing tests: a fresh data directory as the module's
// folder, keys from a pipe, a printer that appends to a file, a fixed date
// and company name so that title lines can be compared byte for byte.

#include <filesystem>
#include <string>
#include <vector>

#include "frame/module.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"
#include "ui/screen_layer.h"

namespace qk::test {

class ListingRig {
public:
    static constexpr CalendarDate today{1996, 5, 14};
    static constexpr const char* company = "ACME TOOLS";

    // The whole script goes into the pipe; running out of keys would end
    // the test program, so every pause needs its key.
    explicit ListingRig(const std::string& keys)
        : run_(dir_.path(), keys, trace_dir_ / "trace.txt", trace_dir_ / "printer.prn") {
        ui::init_screen(run_.m().display);
        run_.m().clock().set_today(today);
        run_.m().display.company_name = company;
    }
    ListingRig(const ListingRig&) = delete;
    ListingRig& operator=(const ListingRig&) = delete;

    Module& m() { return run_.m(); }
    std::string path(const std::string& name) const { return dir_ / name; }

    // The file of the records given, record 0 first.
    template <typename Record>
    void write_file_of(const std::string& name, const std::vector<Record>& records) const {
        write_records_file(path(name), records);
    }

    // A snapshot is taken before every key read.
    Trace trace() const { return run_.trace(); }
    std::string printed() const {
        const std::string p = trace_dir_ / "printer.prn";
        return std::filesystem::exists(p) ? read_file(p) : std::string();
    }
    std::string row(int y) const { return run_.row(y); }

private:
    TempDir trace_dir_;
    DataDir dir_;
    ModuleRun run_;
};

// A row of text as a snapshot holds it: padded to the 80 columns.
inline std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// Keys that take a print job to its first line: P at the screen-or-printer
// question, Enter for standard printer options, a key at the first job's
// top-of-form pause.
inline constexpr const char* print_keys = "P<Enter><Enter>";

}  // namespace qk::test
