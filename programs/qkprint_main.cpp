// The print filter: ESC/P printer bytes to a PDF of the pages, e.g. as the
// printer command QK_PRINTER='|qkprint | lp' or '|qkprint -o ~/prints/'.
#include <signal.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "platform/gnu_options.h"
#include "printing/command_line.h"
#include "printing/qkprint.h"

namespace {

std::string first_set(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away (the spooler refusing the job) is a write
    // error with its message, not a silent death.
    ::signal(SIGPIPE, SIG_IGN);
    qk::printing::FilterEnvironment env;
    env.paper_locale = first_set({"LC_ALL", "LC_PAPER", "LANG"});
    env.now = std::time(nullptr);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (auto answered =
            qk::answer_gnu_option({"qkprint", qk::printing::usage_text, QK_VERSION}, args, std::cout, std::cerr))
        return *answered;
    return qk::printing::run_qkprint(args, env, std::cout, std::cerr);
}
