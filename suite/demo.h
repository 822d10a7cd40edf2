#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "suite/installation.h"

namespace qk::suite {

// The items of the demo company, a small maker of garden carts.
std::vector<ItemSpec> demo_items();

// The demo installation around the given day: main directory `dir`, data
// in DATA, the colour program's folder MKT.
Installation demo_installation(const std::string& dir, const CalendarDate& today);

// Writes the demo installation and the two launchers: QK.EXE (the main
// menu stand-in, starting `module_program`) in the main directory and
// HUEPICK.EXE (starting `colour_program`) in MKT. `suite_program` is the
// qksuite program the main menu runs in.
void write_demo(const std::string& dir, const CalendarDate& today, const std::string& suite_program,
                const std::string& module_program, const std::string& colour_program);

// A tiny shell script that runs the program with the fixed leading
// arguments and then its own.
std::string launcher_script(const std::string& program, const std::vector<std::string>& leading_args);
void write_launcher(const std::string& path, const std::string& program, const std::vector<std::string>& leading_args);

}  // namespace qk::suite
