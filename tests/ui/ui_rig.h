#pragma once

// A display for unit tests: the script console reads its keys from a pipe
// filled with a key script, the printer writes to a file of the test.

#include <string>

#include "platform/printer.h"
#include "platform/script_console.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "ui/display.h"
#include "ui/screen_layer.h"

namespace qk::test {

class UiRig {
public:
    // The whole script goes into the pipe at once; running out of keys
    // would end the test program.
    explicit UiRig(const std::string& keys = "", ui::Flavor flavor = ui::Flavor::module, bool color = true)
        : printer_path_(dir_ / "printer.out"),
          keys_(keys),
          console_(keys_.fd(), "", color),
          printer_(printer_path_, ""),
          display_(console_, printer_, flavor) {
        display_.company_name = "ACME";
        ui::init_screen(display_);
    }
    UiRig(const UiRig&) = delete;
    UiRig& operator=(const UiRig&) = delete;

    ui::Display& d() { return display_; }
    Screen& screen() { return display_.screen(); }
    ScriptConsole& console() { return console_; }
    // Everything printed so far (the job is ended first).
    std::string printed() {
        printer_.end_job();
        return read_file(printer_path_);
    }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string printer_path_;
    KeyPipe keys_;
    ScriptConsole console_;
    Printer printer_;
    ui::Display display_;
};

// Absolute, so that the tests run from any directory.
inline std::string uidriver() { return program_path("../tests/tools/uidriver"); }

}  // namespace qk::test
