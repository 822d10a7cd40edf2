#pragma once

// An installation for the end-to-end runs of the bookings, costs and
// commission reports: the suite's files from the suite library with the
// fixture calendar, the module's files made by the "ZZ" launch mode, then
// masters, orders and history written from their record types. The module
// runs as the real program under the script console, with the printer
// going to a file and a stand-in QK.EXE to leave to.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/config_files.h"
#include "suite/installation.h"
#include "tests/reports/sales_fixture.h"
#include "tests/support/program_run.h"

namespace qk::e2e {

class SalesRun : public ::testing::Test {
protected:
    SalesRun() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").calendar_around(test::fixture_today, 36, test::fixture_holidays);
    }

    // Writes the installation and initializes the module's files.
    void install() {
        install_.write();
        const std::string qk = install_.main_file("QK.EXE");
        test::write_file(qk, "#!/bin/sh\nexit 0\n");
        ::chmod(qk.c_str(), 0755);
        const test::RunResult init = run("", {"1", "0", "ZZ"});
        ASSERT_EQ(init.exit_code, 1);
    }

    test::RunResult run(const std::string& script, std::vector<std::string> args = {"1", "0", "QK"}) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-05-14"}, {"QK_PRINTER", printer_file()}};
        return test::run_script("qkmkt", args, script, options);
    }

    std::string data_file(const std::string& name) const { return install_.data_file(name); }
    std::string data_dir() const { return install_.data_path(); }
    std::string file(const std::string& name) const { return test::read_file(data_file(name)); }
    std::string printed() const { return test::read_file(printer_file()); }
    ConfigRecord config() const { return suite::read_config(install_.main_path()); }

    std::string printer_file() const { return printer_dir_ / "printer.prn"; }

    test::TempDir dir_;
    test::TempDir printer_dir_;
    suite::Installation install_;
};

// A row as a snapshot holds it, padded to the 80 columns.
inline std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

}  // namespace qk::e2e
