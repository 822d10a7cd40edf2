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

// The module's own files (orders, masters, history...) of a new data
// directory are made the way the suite makes them: by running the module
// from the main directory in its initialization launch mode ("1" "0"
// "ZZ"), headless. What became of it:
enum class ModuleFilesResult { made, module_missing, failed };
ModuleFilesResult initialize_module_files(const std::string& main_dir, const std::string& data_dir,
                                          const std::string& module_program);
// The files that initialization leaves in the data directory.
const std::vector<std::string>& module_file_names();

// Writes the demo installation and the two launchers: QK.EXE (the main
// menu stand-in, starting `module_program`) in the main directory and
// HUEPICK.EXE (starting `colour_program`) in MKT; then has the module
// initialize its own files. `suite_program` is the qksuite program the
// main menu runs in.
ModuleFilesResult write_demo(const std::string& dir, const CalendarDate& today, const std::string& suite_program,
                             const std::string& module_program, const std::string& colour_program);

// A tiny shell script that runs the program with the fixed leading
// arguments and then its own.
std::string launcher_script(const std::string& program, const std::vector<std::string>& leading_args);
void write_launcher(const std::string& path, const std::string& program, const std::vector<std::string>& leading_args);

}  // namespace qk::suite
