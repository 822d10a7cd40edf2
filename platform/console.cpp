#include "platform/console.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/script_console.h"
#include "platform/terminal_console.h"

namespace qk {

std::unique_ptr<Console> open_console(const std::string& program_name, const ConsoleOptions& options) {
    // A write past the file-size limit (ulimit -f) must fail with EFBIG and
    // go through the write-failure path of its operation: by default the
    // signal would kill the program with the terminal left raw and a
    // partial record on file. Programs started from here get the default
    // back (reset before exec).
    ::signal(SIGXFSZ, SIG_IGN);
    if (options.mode == "script")
        return std::make_unique<ScriptConsole>(STDIN_FILENO, options.trace, !options.no_color);
    if (!options.mode.empty() && options.mode != "tty") {
        std::fprintf(stderr, "%s: QK_CONSOLE must be \"tty\" or \"script\", not \"%s\"\n", program_name.c_str(),
                     options.mode.c_str());
        std::exit(1);
    }
    if (!::isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s: standard input is not a terminal; set QK_CONSOLE=script to run from a key script\n",
                     program_name.c_str());
        std::exit(1);
    }
    return make_terminal_console(program_name, options);
}

}  // namespace qk
