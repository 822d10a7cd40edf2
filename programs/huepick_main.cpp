// The colour selection program, started by the sales module as HUEPICK.EXE
// with the name of its colour file, or by hand with or without a name.

#include <iostream>
#include <string>
#include <vector>

#include "huepick/colour_program.h"
#include "platform/console.h"
#include "platform/gnu_options.h"
#include "platform/start_options.h"
#include "programs/program_usage.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto answered = qk::answer_gnu_option({"huepick", qk::usage::huepick, QK_VERSION}, args, std::cout, std::cerr))
        return *answered;
    const qk::StartOptions start = qk::StartOptions::from_environment();
    if (!qk::start_options_usable(start, "huepick")) return 2;
    auto console = qk::open_console("huepick", start.console);
    int exit_code = qk::huepick::run_colour_program(*console, args, qk::Clock(start.today),
                                                     qk::WorkFolder(start.start_dir));
    console->finish(exit_code);
    return exit_code;
}
