// The fault sweeps of the master half and the frame: every write of each
// mutating operation fails in turn, and the files must stay sound with the
// failure told.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/fault_sweep.h"
#include "tests/e2e/maintenance_fixture.h"

namespace qk::e2e {
namespace {

using file_faults::Fault;

std::string maintenance_installation(const std::string& main_dir) {
    suite::Installation install(main_dir);
    MaintenanceRun::write_installation(install);
    return install.data_file("");
}

// A new customer's fields from field 2 on (salesperson 7, terms N).
const std::string new_customer_fields =
    "7<Enter>NEW CO<Enter>SUITE 2<Enter>5 OAK AVE<Enter>PEORIA, IL<Enter>61602<Enter>309-555-0100<Enter><Enter>"
    "ELSEWHERE<PgDn>X2<Enter>X ST<Enter>X CITY<Enter>99999<Enter>555<Enter>N<Enter><Enter><Enter>2.5<Enter>1.5<PgDn>"
    "5000";

const std::vector<SweepCase>& cases() {
    static const std::vector<SweepCase> table = {
        {.name = "customer_add",
         .fixture = maintenance_installation,
         .keys = "F1A20<Enter>" + new_customer_fields + "<F1>",
         .failure_texts = {"CAN'T WRITE QKCU.DAT - RECORD NOT SAVED"},
         .success_texts = {},
         .unchanged_after_failure = true},
    };
    return table;
}

class FaultSweep : public ::testing::TestWithParam<std::tuple<SweepCase, Fault>> {};

TEST_P(FaultSweep, EveryFailedWriteIsToldAndLeavesSoundFiles) {
    sweep(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

const char* kind_name(Fault fault) {
    switch (fault) {
    case Fault::io_error: return "io_error";
    case Fault::disk_full: return "disk_full";
    case Fault::short_write: return "short_write";
    case Fault::crash: return "crash";
    case Fault::none: break;
    }
    return "none";
}

INSTANTIATE_TEST_SUITE_P(
    Masters, FaultSweep,
    ::testing::Combine(::testing::ValuesIn(cases()),
                       ::testing::Values(Fault::io_error, Fault::disk_full, Fault::short_write, Fault::crash)),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + kind_name(std::get<1>(info.param)); });

// A fault that cannot be acted out is a start error, as a wrong date is:
// the sweep would otherwise pass on runs that never failed.
TEST(FaultSweepStart, AnUnreadableFaultEndsEachProgramNamingTheVariable) {
    for (const char* program : {"qkmkt", "qkupgrade12", "qkupgrade13"}) {
        test::TempDir dir;
        test::RunOptions options;
        options.directory = dir.path();
        options.env = {{"QK_FAULT_WRITE", "2:slow"}};
        const test::RunResult r = test::run_script(program, {"C", "\\QK"}, "", options);
        EXPECT_EQ(r.exit_code, 2) << program;
        EXPECT_NE(r.stderr_text.find("QK_FAULT_WRITE is \"2:slow\""), std::string::npos) << program << r.stderr_text;
    }
}

}  // namespace
}  // namespace qk::e2e
