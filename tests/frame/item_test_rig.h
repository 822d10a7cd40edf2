#pragma once

// A module for unit tests of the record operations: a fresh data directory
// that is the module's folder while the rig lives, and a script console
// whose keys come from a pipe filled with a key script (running out of keys
// would end the test program, so scripts must hold every key a test reads).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frame/module.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"

namespace qk::test {

class ModuleRig {
public:
    explicit ModuleRig(const std::string& keys = "", ModuleSwitches switches = {}) : switches_(switches) {
        new_run(keys);
    }
    ModuleRig(const ModuleRig&) = delete;
    ModuleRig& operator=(const ModuleRig&) = delete;

    // A new run of the module over the same data directory: the per-run
    // flags start clear. The trace file goes on across runs.
    Module& new_run(const std::string& keys = "") {
        run_.reset();
        run_.emplace(dir_.path(), keys, trace_path(), "", switches_);
        return run_->m();
    }

    Module& m() { return run_->m(); }
    Screen& screen() { return run_->screen(); }
    const TempDir& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ / name; }

    // The beeps sounded so far, as "BEEP <hz> <ms>" lines.
    std::vector<std::string> beeps() const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(trace_path())) return out;
        for (const std::string& e : run_->trace().events)
            if (e.rfind("BEEP", 0) == 0) out.push_back(e);
        return out;
    }
    // True when the text stood on the screen when a key was read.
    bool was_shown(const std::string& text) const {
        if (!std::filesystem::exists(trace_path())) return false;
        for (const Snapshot& s : run_->trace().snapshots)
            if (s.contains(text)) return true;
        return false;
    }
    // Every row of the screen, one after the other.
    std::string screen_text() const {
        std::string all;
        for (int y = 1; y <= Screen::rows; ++y) all += run_->row(y) + "\n";
        return all;
    }

private:
    std::string trace_path() const { return dir_ / "trace.txt"; }

    DataDir dir_;
    ModuleSwitches switches_;
    std::optional<ModuleRun> run_;
};

}  // namespace qk::test
