#pragma once

// The fault-injection sweep over the real programs: one mutating operation
// run again and again, each time with its n-th write failing (an I/O error,
// a full disk, a short write) or the process stopping there, for every n up
// to the operation's last write. After each failure the installation must
// pass `qksuite check`, the program must have told the failure and not the
// success, and it must have gone on to leave cleanly.
//
// The counts come from the program itself: under QK_FAULT_COUNT it writes
// the number of writes it did when it ends (see platform/start_faults.h).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "tests/support/program_run.h"

namespace qk::e2e {

struct SweepCase {
    std::string name;
    // Writes the installation into the main directory given; returns its
    // data directory.
    std::function<std::string(const std::string& main_dir)> fixture;
    // The whole key script: from the program's start through the operation
    // and back to where leave (below) leaves from.
    std::string keys;
    // One of these is shown after a failed write of the operation.
    std::vector<std::string> failure_texts;
    // None of these is shown after a failed write of the operation.
    std::vector<std::string> success_texts;
    // The operation promises the data directory as before a failed write.
    bool unchanged_after_failure = false;
    std::string program = "qkmkt";
    std::vector<std::string> args = {"1", "0", "QK"};
    // The keys after keys that leave the program, whether the operation
    // succeeded or failed: a key for a notice (of the failure, or an empty
    // form's first field), then Ctrl-End, which leaves from any input, and
    // keys for the notices on the way out (the configuration not written,
    // the suite's main program not there).
    std::string leave = " <CtrlEnd><CtrlEnd><CtrlEnd>";
    // The keys that leave from the program's menu: with the runs that only
    // start, and only start and leave, they tell the writes of starting and
    // leaving (the configuration) from the operation's. Empty for a program
    // without a menu: every write is the operation's.
    std::string leave_from_menu = "F<CtrlEnd><CtrlEnd><CtrlEnd>";
    // The exit codes after the clean run and after a failed write (the
    // "UD" launch mode ends with 1, an upgrade that failed with 1).
    int exit_code = 0;
    int failure_exit_code = 0;
    // Drive C stands for the main directory (QK_DRIVE_C), for the programs
    // that take a drive and a directory.
    bool drive_c = false;
};

// A case by its name in GoogleTest's messages.
inline void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

// One run of a sweep.
struct SweepRun {
    test::RunResult result;
    std::uint64_t writes = 0;
    bool counted = false;  // false when the program wrote no counts (a crash)
};

// Runs the case's program over a fresh installation, with the fault at write
// n (n 0: none) and the keys given.
SweepRun run_with_fault(const SweepCase& c, const std::string& main_dir, const std::string& keys, std::uint64_t n,
                        file_faults::Fault fault);

// The writes of the operation: first (1-based) and last, from the clean
// run of the case and the runs that only start and leave.
struct WriteWindow {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint64_t total = 0;  // every write of the clean run
};
WriteWindow operation_writes(const SweepCase& c);

// The problems `qksuite check` reports for the installation, one a line;
// "" when it is sound.
std::string check_problems(const std::string& main_dir);

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> folder_files(const std::string& dir);

// The sweep of one fault kind over every write of the operation, with
// GoogleTest's assertions.
void sweep(const SweepCase& c, file_faults::Fault fault);

// The fault kinds every case is swept with.
inline constexpr std::array sweep_faults{file_faults::Fault::io_error, file_faults::Fault::disk_full,
                                         file_faults::Fault::short_write, file_faults::Fault::crash};

// The test of a case and a fault kind by name: "add_customer_io_error".
std::string sweep_test_name(const SweepCase& c, file_faults::Fault fault);

}  // namespace qk::e2e
