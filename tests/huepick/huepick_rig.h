#pragma once

// Runs the colour selection program in the test's own process over a fresh
// folder of its own. The whole key
// script goes into a pipe at once and must end the program (Exit or
// Ctrl-End): running out of keys would end the test program.

#include <filesystem>
#include <string>
#include <vector>

#include "huepick/colour_program.h"
#include "platform/script_console.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk::test {

class HuepickRig {
public:
    HuepickRig() = default;

    // One run with the command line and the keys; the trace of the run.
    int run(const std::vector<std::string>& args, const std::string& keys) {
        const std::string trace_path = trace_dir_ / ("trace" + std::to_string(++runs_) + ".txt");
        KeyPipe pipe(keys);
        int exit_code = 0;
        {
            ScriptConsole console(pipe.fd(), trace_path);
            exit_code = huepick::run_colour_program(console, args, Clock(), WorkFolder(dir_.path()));
            console.finish(exit_code);
        }
        trace_ = parse_trace(read_file(trace_path));
        return exit_code;
    }

    const Trace& trace() const { return trace_; }
    std::string file(const std::string& name) const { return dir_ / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    TempDir trace_dir_;
    DataDir dir_;
    Trace trace_;
    int runs_ = 0;
};

// The golden files of these tests.
inline std::filesystem::path huepick_golden_dir() {
    return std::filesystem::path(__FILE__).parent_path() / "golden";
}

}  // namespace qk::test
