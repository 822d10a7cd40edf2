// The reference manual viewer of the sales module. Takes no arguments
// (other than the two every program answers).

#include <iostream>
#include <string>
#include <vector>

#include "manual/viewer.h"
#include "platform/console.h"
#include "platform/gnu_options.h"
#include "platform/printer.h"
#include "platform/start_options.h"
#include "programs/program_usage.h"

// The arguments go no further than answer_gnu_option; the viewer gets only the console, the
// printer and the clock.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto answered =
            qk::answer_gnu_option({"qkmanual", qk::usage::qkmanual, QK_VERSION}, args, std::cout, std::cerr))
        return *answered;
    // The environment is read after --help and --version are answered, so unusable settings can't
    // keep those two from working.
    const qk::StartOptions start = qk::StartOptions::from_environment();
    if (!qk::start_options_usable(start, "qkmanual")) return 2;
    auto console = qk::open_console("qkmanual", start.console);
    qk::Printer printer(start.printer, start.printer_status);
    int exit_code = qk::manual::run_manual_viewer(*console, printer, qk::Clock(start.today));
    // The console receives the same exit code that the process returns.
    console->finish(exit_code);
    return exit_code;
}
