// The reference manual viewer of the sales module. Takes no arguments.

#include "manual/viewer.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "platform/start_options.h"

int main() {
    const qk::StartOptions start = qk::StartOptions::from_environment();
    if (!qk::start_options_usable(start, "qkmanual")) return 2;
    auto console = qk::open_console("qkmanual", start.console);
    qk::Printer printer(start.printer, start.printer_status);
    int exit_code = qk::manual::run_manual_viewer(*console, printer, qk::Clock(start.today));
    console->finish(exit_code);
    return exit_code;
}
