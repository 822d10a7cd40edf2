#pragma once

// A module over an OrderInstallation's data directory for the tests of the
// order documents, the inquiry and the reports: keys from a pipe, the trace
// and the printer in files of their own, today's date, the company name and
// the configuration of the installation.

#include <filesystem>
#include <string>

#include "frame/module.h"
#include "tests/orders/order_data.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "ui/screen_layer.h"

namespace qk::test {

class OrderModuleRig {
public:
    // The whole script goes into the pipe; running out of keys ends the
    // test program, so every pause needs its key.
    OrderModuleRig(const OrderInstallation& install, const std::string& keys, const std::string& printer_path = "")
        : printer_path_(printer_path.empty() ? files_ / "printer.prn" : printer_path),
          run_(install.data_path(), keys, files_ / "trace.txt", printer_path_) {
        ui::init_screen(m().display);
        m().clock().set_today(order_today);
        m().display.company_name = order_company;
        m().config = install.suite().config_record();
    }
    OrderModuleRig(const OrderModuleRig&) = delete;
    OrderModuleRig& operator=(const OrderModuleRig&) = delete;

    Module& m() { return run_.m(); }
    Trace trace() const { return run_.trace(); }
    std::string printed() const {
        return std::filesystem::exists(printer_path_) ? read_file(printer_path_) : std::string();
    }
    std::string row(int y) const { return run_.row(y); }
    bool screen_contains(const std::string& text) const { return run_.screen_contains(text); }
    // True when a screen shown while waiting for a key held the text.
    bool showed(const std::string& text) const {
        for (const Snapshot& s : trace().snapshots)
            if (s.contains(text)) return true;
        return false;
    }

private:
    TempDir files_;
    std::string printer_path_;
    ModuleRun run_;
};

// The golden files of the order tests.
inline std::filesystem::path order_golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

// Keys that take a print job to its first line: standard printer options
// and a key at the run's first top-of-form pause.
inline constexpr const char* printer_ready_keys = "<Enter><Enter>";

}  // namespace qk::test
