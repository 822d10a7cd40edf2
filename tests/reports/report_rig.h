#pragma once

// A module for the report tests: a fresh data directory with the fixture
// calendar as the module's folder, keys from a pipe, a printer that appends
// to a file, a fixed date and company name so that screens and printed
// pages can be compared whole.

#include <filesystem>
#include <string>

#include "frame/module.h"
#include "tests/reports/sales_fixture.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "ui/screen_layer.h"

namespace qk::test {

class ReportRig {
public:
    // Every key the run reads must be in the script: running out of keys
    // ends the test program.
    explicit ReportRig(const std::string& keys, ModuleSwitches switches = {})
        : run_(dir_.path(), keys, trace_dir_ / "trace.txt", trace_dir_ / "printer.prn", switches) {
        ui::init_screen(m().display);
        m().clock().set_today(fixture_today);
        m().display.company_name = "ACME TOOLS";
        write_fixture_calendar(path("QKCAL.DAT"));
    }
    ReportRig(const ReportRig&) = delete;
    ReportRig& operator=(const ReportRig&) = delete;

    Module& m() { return run_.m(); }
    const std::string& dir() const { return dir_.path(); }
    std::string path(const std::string& name) const { return dir_ / name; }

    Trace trace() const { return run_.trace(); }
    std::string printed() const {
        const std::string p = trace_dir_ / "printer.prn";
        return std::filesystem::exists(p) ? read_file(p) : std::string();
    }

private:
    TempDir trace_dir_;
    DataDir dir_;
    ModuleRun run_;
};

// Keys that take a print job to its first line: P at the screen-or-printer
// question, Enter for standard printer options, a key at the first job's
// top-of-form pause.
inline constexpr const char* to_printer_keys = "P<Enter><Enter>";

// The golden files of these tests.
inline std::filesystem::path reports_golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

}  // namespace qk::test
