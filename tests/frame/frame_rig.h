#pragma once

// A module for unit tests of the frame: the script console reads its keys
// from a pipe filled with a key script, and the current directory is a
// fresh folder for the length of the test.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/module.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "tests/support/program_run.h"
#include "ui/screen_layer.h"

namespace qk::test {

class FrameRig {
public:
    // The whole script goes into the pipe at once; running out of keys
    // would end the test program, so give every pause its key.
    explicit FrameRig(const std::string& keys = "", ModuleSwitches switches = {}, std::uint32_t budget = 1000000)
        : old_dir_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.path());
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        if (!keys.empty() && ::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("pipe write");
        ::close(fds[1]);
        read_fd_ = fds[0];
        console_ = std::make_unique<ScriptConsole>(read_fd_, trace_path());
        printer_ = std::make_unique<Printer>("", "");
        module_ = std::make_unique<Module>(*console_, *printer_, switches, DosPaths(dir_.path()));
        module_->memory = MemoryBudget(budget);
        ui::init_screen(module_->display);
    }
    ~FrameRig() {
        module_.reset();
        console_.reset();
        ::close(read_fd_);
        std::filesystem::current_path(old_dir_);
    }

    Module& m() { return *module_; }
    Console& console() { return *console_; }
    Printer& printer() { return *printer_; }
    const std::string& dir() const { return dir_.path(); }
    Screen& screen() { return module_->screen(); }
    std::string path(const std::string& name) const { return dir_ / name; }

    // The trace of the run so far: a snapshot before every key read.
    Trace trace() const { return parse_trace(read_file(trace_path())); }
    // True when some snapshot so far (or the screen now) shows the text.
    bool shown(const std::string& text) const { return trace().first_with(text) != nullptr || screen_contains(text); }
    // The keys asked for so far (a snapshot is taken before each).
    int keys_read() const { return static_cast<int>(trace().snapshots.size()); }

    bool screen_contains(const std::string& text) const {
        for (int y = 1; y <= Screen::rows; ++y)
            if (console_->screen().row_text(y).find(text) != std::string::npos) return true;
        return false;
    }
    std::string row(int y) const { return console_->screen().row_text(y); }

private:
    std::string trace_path() const { return trace_dir_ / "trace.txt"; }

    TempDir trace_dir_;
    TempDir dir_;
    std::filesystem::path old_dir_;
    int read_fd_ = -1;
    std::unique_ptr<ScriptConsole> console_;
    std::unique_ptr<Printer> printer_;
    std::unique_ptr<Module> module_;
};

}  // namespace qk::test
