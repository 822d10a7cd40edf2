#pragma once

// A display for unit tests: the script console reads its keys from a pipe
// filled with a key script, the printer writes to a file of the test.

#include <unistd.h>

#include <memory>
#include <string>

#include "platform/printer.h"
#include "platform/script_console.h"
#include "tests/support/program_run.h"
#include "ui/display.h"
#include "ui/screen_layer.h"

namespace qk::test {

class UiRig {
public:
    // The whole script goes into the pipe at once (scripts stay far below a
    // pipe's capacity); running out of keys would end the test program.
    explicit UiRig(const std::string& keys = "", ui::Flavor flavor = ui::Flavor::module, bool color = true)
        : printer_path_(dir_ / "printer.out") {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        if (!keys.empty() && ::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("pipe write");
        ::close(fds[1]);
        read_fd_ = fds[0];
        console_ = std::make_unique<ScriptConsole>(read_fd_, "", color);
        printer_ = std::make_unique<Printer>(printer_path_, "");
        display_ = std::make_unique<ui::Display>(*console_, *printer_, flavor);
        display_->company_name = "ACME";
        ui::init_screen(*display_);
    }
    ~UiRig() { ::close(read_fd_); }

    ui::Display& d() { return *display_; }
    Screen& screen() { return display_->screen(); }
    ScriptConsole& console() { return *console_; }
    // Everything printed so far (the job is ended first).
    std::string printed() {
        printer_->end_job();
        return read_file(printer_path_);
    }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string printer_path_;
    int read_fd_ = -1;
    std::unique_ptr<ScriptConsole> console_;
    std::unique_ptr<Printer> printer_;
    std::unique_ptr<ui::Display> display_;
};

// Absolute, so that the tests run from any directory.
inline std::string uidriver() { return program_path("../tests/tools/uidriver"); }

}  // namespace qk::test
