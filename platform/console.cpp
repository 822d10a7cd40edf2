#include "platform/console.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/environment.h"
#include "platform/script_console.h"
#include "platform/terminal_console.h"

namespace qk {

std::unique_ptr<Console> open_console(const std::string& program_name) {
    std::string mode = env::get("QK_CONSOLE");
    if (mode == "script") {
        bool color = !env::is_set("NO_COLOR");
        std::string trace = env::get("QK_TRACE");
        if (!trace.empty() && trace[0] != '/') {
            // The module changes directory before it starts other programs:
            // they must append to this same trace, not to one of their own.
            char cwd[PATH_MAX];
            if (::getcwd(cwd, sizeof cwd)) {
                trace = std::string(cwd) + "/" + trace;
                ::setenv("QK_TRACE", trace.c_str(), 1);
            }
        }
        return std::make_unique<ScriptConsole>(STDIN_FILENO, trace, color);
    }
    if (!mode.empty() && mode != "tty") {
        std::fprintf(stderr, "%s: QK_CONSOLE must be \"tty\" or \"script\", not \"%s\"\n", program_name.c_str(),
                     mode.c_str());
        std::exit(1);
    }
    if (!::isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s: standard input is not a terminal; set QK_CONSOLE=script to run from a key script\n",
                     program_name.c_str());
        std::exit(1);
    }
    return make_terminal_console(program_name);
}

}  // namespace qk
