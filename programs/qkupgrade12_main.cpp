// Converts a release 1.2 data directory to the current release. Started by
// the suite's installation with a drive and a directory.

#include <iostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/gnu_options.h"
#include "platform/start_faults.h"
#include "platform/start_options.h"
#include "programs/program_usage.h"
#include "upgrades/data_directory.h"
#include "upgrades/upgrade12.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto answered =
            qk::answer_gnu_option({"qkupgrade12", qk::usage::qkupgrade12, QK_VERSION}, args, std::cout, std::cerr))
        return *answered;
    // Without a drive and a directory there is nothing to do.
    if (argc < 3) return 0;
    const qk::StartOptions start = qk::StartOptions::from_environment();
    if (!qk::start_options_usable(start, "qkupgrade12")) return 2;
    qk::arm_start_faults(start);
    const std::string dos_path = qk::dos_data_directory(argv[1], argv[2]);
    const qk::DataDirectory directory{dos_path, qk::DosPaths(start.start_dir, start.drives).to_host(dos_path)};
    auto console = qk::open_console("qkupgrade12", start.console);
    const int exit_code = qk::upgrade_from_release12(*console, directory);
    console->finish(exit_code);
    return exit_code;
}
