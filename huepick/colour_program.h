#pragma once

// The colour selection program: the user chooses the ten colour slots of a
// colour set while watching a sample screen that uses every slot, and keeps
// them in a colour file. Started with a name (as the sales module starts it,
// with "QKMKT") it edits that one file, name + ".clr" in the current
// directory, and writes it when the user leaves with "Exit"; without a name
// it loads and saves files by name and writes nothing on leaving.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/work_folder.h"

namespace qk::huepick {

// One run with the command line (without the program name); the exit code:
// 0 after "Exit", 1 after Ctrl-End.
int run_colour_program(Console& console, const std::vector<std::string>& args, const Clock& clock,
                       const WorkFolder& folder);

}  // namespace qk::huepick
