// The sales module. Started by the suite's main program with three arguments.

#include <string>
#include <vector>

#include "frame/program_entry.h"
#include "orders/line_free_list.h"
#include "platform/console.h"
#include "platform/printer.h"

namespace {

// The operations of the menu entries and the launch modes that the
// subsystems linked into the module provide.
qk::ModuleHooks module_hooks() {
    qk::ModuleHooks hooks;
    hooks.rebuild_line_free_list = qk::rebuild_line_free_list;
    return hooks;
}

}  // namespace

int main(int argc, char** argv) {
    auto console = qk::open_console("qkmkt");
    qk::Printer printer;
    std::vector<std::string> args(argv + 1, argv + argc);
    int exit_code = qk::run_module(*console, printer, args, module_hooks());
    console->finish(exit_code);
    return exit_code;
}
