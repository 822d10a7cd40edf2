#pragma once

// A module for the listing tests: a fresh data directory as the current
// directory, keys from a pipe, a printer that appends to a file, a fixed
// date and company name so that title lines can be compared byte for byte.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/module.h"
#include "platform/printer.h"
#include "platform/script_console.h"
#include "tests/support/program_run.h"
#include "ui/screen_layer.h"

namespace qk::test {

class ListingRig {
public:
    static constexpr const char* today = "1996-05-14";
    static constexpr const char* company = "ACME TOOLS";

    // The whole script goes into the pipe; running out of keys would end
    // the test program, so every pause needs its key.
    explicit ListingRig(const std::string& keys) : old_dir_(std::filesystem::current_path()) {
        if (const char* old = ::getenv("QK_TODAY")) old_today_ = old;
        ::setenv("QK_TODAY", today, 1);
        std::filesystem::current_path(dir_.path());
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        if (!keys.empty() && ::write(fds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("pipe write");
        ::close(fds[1]);
        read_fd_ = fds[0];
        console_ = std::make_unique<ScriptConsole>(read_fd_, trace_dir_ / "trace.txt");
        printer_ = std::make_unique<Printer>(trace_dir_ / "printer.prn", "");
        module_ = std::make_unique<Module>(*console_, *printer_, ModuleSwitches{}, DosPaths(dir_.path()));
        ui::init_screen(module_->display);
        module_->display.company_name = company;
    }
    ~ListingRig() {
        module_.reset();
        printer_.reset();
        console_.reset();
        ::close(read_fd_);
        std::filesystem::current_path(old_dir_);
        if (old_today_.empty())
            ::unsetenv("QK_TODAY");
        else
            ::setenv("QK_TODAY", old_today_.c_str(), 1);
    }
    ListingRig(const ListingRig&) = delete;
    ListingRig& operator=(const ListingRig&) = delete;

    Module& m() { return *module_; }
    std::string path(const std::string& name) const { return dir_ / name; }

    // The file of the records given, record 0 first.
    template <typename Record>
    void write_file_of(const std::string& name, const std::vector<Record>& records) const {
        std::string bytes;
        for (const Record& r : records)
            bytes.append(reinterpret_cast<const char*>(r.bytes().data()), Record::size);
        write_file(path(name), bytes);
    }

    // A snapshot is taken before every key read.
    Trace trace() const { return parse_trace(read_file(trace_dir_ / "trace.txt")); }
    std::string printed() const {
        const std::string p = trace_dir_ / "printer.prn";
        return std::filesystem::exists(p) ? read_file(p) : std::string();
    }
    std::string row(int y) const { return console_->screen().row_text(y); }

private:
    TempDir trace_dir_;
    TempDir dir_;
    std::filesystem::path old_dir_;
    std::string old_today_;
    int read_fd_ = -1;
    std::unique_ptr<ScriptConsole> console_;
    std::unique_ptr<Printer> printer_;
    std::unique_ptr<Module> module_;
};

// Keys that take a print job to its first line: P at the screen-or-printer
// question, Enter for standard printer options, a key at the first job's
// top-of-form pause.
inline constexpr const char* print_keys = "P<Enter><Enter>";

}  // namespace qk::test
