#pragma once

// The pieces the unit-test rigs build a module from: keys from a pipe that
// holds the whole key script, a fresh data directory, and one run of the
// module over it (the module's folder, so the process's own current
// directory stays where it is).
//
// Header only: qk_test_support links the platform alone, while a module
// needs the frame and the screen layer, which every test program links.

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "frame/module.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "platform/start_options.h"
#include "tests/support/program_run.h"

namespace qk::test {

// The read end of a pipe already holding the whole key script (scripts stay
// far below a pipe's capacity). Running out of keys ends the test program,
// as it ends a real one, so a script must hold every key the test reads.
class KeyPipe {
public:
    explicit KeyPipe(const std::string& keys) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        const bool written =
            keys.empty() || ::write(fds[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
        ::close(fds[1]);
        if (!written) {
            ::close(fds[0]);
            throw std::runtime_error("pipe write");
        }
        fd_ = fds[0];
    }
    ~KeyPipe() { ::close(fd_); }
    KeyPipe(const KeyPipe&) = delete;
    KeyPipe& operator=(const KeyPipe&) = delete;

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// A fresh temporary folder for the module's files.
using DataDir = TempDir;

// The start of a run in a folder: the options of an environment that sets
// nothing (the system's date, the default memory budget, no drives).
inline StartOptions start_in(const std::string& dir) {
    StartOptions start;
    start.start_dir = dir;
    return start;
}

// One run of the module over a data directory (its start directory and
// folder): its own console reading the keys (and appending to the trace
// file, if one is named), a printer to a file (none named: no printer
// connected) and the module, whose per-run flags start clear.
class ModuleRun {
public:
    ModuleRun(const std::string& data_dir, const std::string& keys, const std::string& trace_path = "",
              const std::string& printer_path = "", ModuleSwitches switches = {})
        : trace_path_(trace_path),
          keys_(keys),
          console_(keys_.fd(), trace_path),
          printer_(printer_path, ""),
          module_(console_, printer_, start_in(data_dir), switches) {}
    ModuleRun(const ModuleRun&) = delete;
    ModuleRun& operator=(const ModuleRun&) = delete;

    Module& m() { return module_; }
    ScriptConsole& console() { return console_; }
    Printer& printer() { return printer_; }
    Screen& screen() { return console_.screen(); }
    const Screen& screen() const { return console_.screen(); }

    // Row y (1-25) of the screen now, and whether any row shows the text.
    std::string row(int y) const { return screen().row_text(y); }
    bool screen_contains(const std::string& text) const {
        for (int y = 1; y <= Screen::rows; ++y)
            if (row(y).find(text) != std::string::npos) return true;
        return false;
    }

    // The trace file so far (a snapshot before every key read); empty
    // without one.
    Trace trace() const { return trace_path_.empty() ? Trace{} : parse_trace(read_file(trace_path_)); }

private:
    std::string trace_path_;
    KeyPipe keys_;
    ScriptConsole console_;
    Printer printer_;
    Module module_;
};

}  // namespace qk::test
