// The reference manual viewer of the sales module. Takes no arguments.

#include "manual/viewer.h"
#include "platform/console.h"
#include "platform/printer.h"

int main() {
    auto console = qk::open_console("qkmanual");
    qk::Printer printer;
    int exit_code = qk::manual::run_manual_viewer(*console, printer);
    console->finish(exit_code);
    return exit_code;
}
