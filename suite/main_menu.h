#pragma once

#include <string>
#include <vector>

#include "platform/start_options.h"

namespace qk::suite {

// The stand-in for the suite's main menu program (QK.EXE). Run in the main
// directory, it offers to start the marketing module, which takes its
// place with the arguments "1", "0", "QK" as the suite starts it, or to
// quit. Returns the exit code (only when it does not start the module).
int run_main_menu(const std::string& module_program, const StartOptions& start);

}  // namespace qk::suite
