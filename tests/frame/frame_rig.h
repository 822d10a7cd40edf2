#pragma once

// A module for unit tests of the frame: the script console reads its keys
// from a pipe filled with a key script, and the module's folder is a
// fresh one for the length of the test.

#include <cstdint>
#include <string>

#include "frame/module.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "ui/screen_layer.h"

namespace qk::test {

class FrameRig {
public:
    // The whole script goes into the pipe at once; running out of keys
    // would end the test program, so give every pause its key.
    explicit FrameRig(const std::string& keys = "", ModuleSwitches switches = {}, std::uint32_t budget = 1000000)
        : run_(dir_.path(), keys, trace_dir_ / "trace.txt", "", switches) {
        run_.m().memory = MemoryBudget(budget);
        ui::init_screen(run_.m().display);
    }
    FrameRig(const FrameRig&) = delete;
    FrameRig& operator=(const FrameRig&) = delete;

    Module& m() { return run_.m(); }
    Console& console() { return run_.console(); }
    Printer& printer() { return run_.printer(); }
    const std::string& dir() const { return dir_.path(); }
    Screen& screen() { return run_.screen(); }
    std::string path(const std::string& name) const { return dir_ / name; }

    // The trace of the run so far: a snapshot before every key read.
    Trace trace() const { return run_.trace(); }
    // True when some snapshot so far (or the screen now) shows the text.
    bool shown(const std::string& text) const { return trace().first_with(text) != nullptr || screen_contains(text); }
    // The keys asked for so far (a snapshot is taken before each).
    int keys_read() const { return static_cast<int>(trace().snapshots.size()); }

    bool screen_contains(const std::string& text) const { return run_.screen_contains(text); }
    std::string row(int y) const { return run_.row(y); }

private:
    TempDir trace_dir_;
    DataDir dir_;
    ModuleRun run_;
};

}  // namespace qk::test
