#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/file_faults.h"
#include "platform/memory_budget.h"

namespace qk {

// What a program takes from its environment. Each program's main reads it
// once, at start, and hands it down; nothing below main reads the
// environment.
struct StartOptions {
    // The current directory at start: where QKCFG.BIN is read and where
    // relative printer and trace files lie.
    std::string start_dir = ".";
    std::optional<CalendarDate> today;                           // QK_TODAY, when a valid date
    std::uint32_t memory_budget = MemoryBudget::default_budget;  // QK_MEMORY, when a number
    std::string printer;          // QK_PRINTER: a file (made absolute) or "|command"; "" none
    std::string printer_status;   // QK_PRINTER_STATUS
    DriveFolders drives;          // QK_DRIVE_A .. QK_DRIVE_Z
    ConsoleOptions console;       // QK_CONSOLE, QK_TRACE (made absolute), NO_COLOR, QK_BEEP, ESCDELAY, TERM
    std::string development_dir;  // QK_DEVELOPMENT_DIR
    // The fault the file layer is to act out (QK_FAULT_WRITE "N:KIND" with
    // KIND io, full, short or crash; QK_FAULT_READ "N:io"), and the file the
    // program writes its counts of writes and reads to when it ends
    // (QK_FAULT_COUNT, made absolute): for the fault sweeps of the tests.
    // Read only in builds with the tests (fault_seam_built); elsewhere the
    // variables are left alone.
    file_faults::Plan faults;
    std::string fault_count_file;
    // Settings that are there but cannot be used, one line each naming the
    // variable: the program says so and ends rather than run on a guess
    // (a wrong QK_TODAY would date every record with the system date).
    std::vector<std::string> errors;

    // Reads the process's environment and current directory. Called by the
    // programs' main functions only.
    static StartOptions from_environment();

    // The value of a variable, or nothing when it is not set.
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;
    // The same from any variables and current directory ("" when it cannot
    // be told: relative files then stay relative).
    static StartOptions read(const Lookup& variable, const std::string& current_dir);
};

// True when this build reads the fault variables (a build with the tests).
bool fault_seam_built();

// Writes each error of the options to standard error after the program's
// name; true when there was none. A program ends with exit code 2 after
// false.
bool start_options_usable(const StartOptions& options, const char* program);

// The variables the programs started from here must see changed: they may
// run in another folder, so the trace of the script console and a printer
// file go to them by their absolute paths.
std::vector<std::pair<std::string, std::string>> child_exports(const StartOptions& options);
// Puts child_exports into this process's environment, which they inherit.
void export_to_children(const StartOptions& options);

}  // namespace qk
