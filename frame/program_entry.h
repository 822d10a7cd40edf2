#pragma once

// The module's program entry: the start-up sequence, the launch modes of
// the third argument, starting other programs of the suite and the way back
// to the suite's main program.

#include <string>
#include <string_view>
#include <vector>

#include "frame/main_menu.h"
#include "frame/module.h"
#include "platform/console.h"
#include "platform/printer.h"

namespace qk {

// What other subsystems bring to a run of the module. Anything missing is
// skipped: a menu entry without an operation does nothing when chosen.
struct ModuleHooks {
    Operations operations;
    // The "UD" launch mode: rewrites QKSLNPTR.DAT from QKSOLN.DAT.
    Operation rebuild_line_free_list;
    // The "ZZ" launch mode: initializes the module's files without questions.
    Operation initialize_files;
    // Start-up work of other subsystems, in order, after the free memory is
    // recorded and before the calendar check.
    std::vector<Operation> startup_work;
};

inline constexpr std::string_view version_line = " Marketing Module Version 1.4";
inline constexpr const char* suite_program = "QK.EXE";
inline constexpr const char* colour_program = "HUEPICK.EXE";
inline constexpr const char* special_utilities_program = "QKSUTIL.EXE";

// Ends the run where the module cannot go back to the suite (a program of
// the suite could not be started). Caught by run_module only.
struct EndModule {
    int exit_code = 0;
};

// One run of the module with its start options and command line (without
// the program name). Development mode first enters start.development_dir
// (when given) and takes it for the start directory. Returns the exit code,
// unless the process was replaced by the suite's main program.
int run_module(Console& console, Printer& printer, const StartOptions& start, const std::vector<std::string>& args,
               const ModuleHooks& hooks, ModuleSwitches switches = {});

// The way back to the suite: the configuration is written in maindir, then
// QK.EXE "1" "0" "QK" replaces the module (development mode ends instead).
// Returns the exit code when the process goes on to end.
int leave_to_suite(Module& m, int exit_code);

enum class RunMode { wait, replace };
// Starts a program of the suite, named as given in the current directory.
// When it cannot be started: "Cannot find ..." and a key; in wait mode the
// run then ends (EndModule), in replace mode the call returns.
void run_program(Module& m, RunMode mode, const std::string& program, const std::vector<std::string>& args);

// Makes a DOS path of the configuration the module's folder and the
// current directory.
bool change_directory(Module& m, std::string_view dos_path);

// The entries of the UTILITES column this folder runs itself.
void color_selection(Module& m);
void special_utilities(Module& m);
Operations frame_operations();

// The "UD" launch mode after the arguments were checked.
void update_run(Module& m, const ModuleHooks& hooks);

}  // namespace qk
