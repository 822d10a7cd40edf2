#pragma once

// Runs the manual viewer in the test's own process with a whole key script
// (which must end the viewer: running out of keys would end the test
// program), a printer writing to a file of the test with an optional forced
// status, and today's date fixed.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "manual/viewer.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk::test {

class ManualRig {
public:
    int run(const std::string& keys, const std::string& printer_status = "") {
        const std::string trace_path = dir_ / ("trace" + std::to_string(++runs_) + ".txt");
        KeyPipe pipe(keys);
        int exit_code = 0;
        {
            ScriptConsole console(pipe.fd(), trace_path);
            Printer printer(printer_path(), printer_status);
            exit_code = manual::run_manual_viewer(console, printer, Clock(CalendarDate{1996, 5, 14}));
            console.finish(exit_code);
        }
        trace_ = parse_trace(read_file(trace_path));
        return exit_code;
    }

    const Trace& trace() const { return trace_; }
    // The snapshot taken before key k (1-based) was read.
    const Snapshot& before_key(int k) const {
        for (const Snapshot& s : trace_.snapshots)
            if (s.keys == k - 1) return s;
        throw std::runtime_error("no snapshot before key " + std::to_string(k));
    }
    std::string printer_path() const { return dir_ / "printer.prn"; }
    std::string printed() const { return read_file(printer_path()); }
    bool printed_anything() const { return std::filesystem::exists(printer_path()); }

private:
    TempDir dir_;
    Trace trace_;
    int runs_ = 0;
};

inline std::filesystem::path manual_golden_dir() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

}  // namespace qk::test
