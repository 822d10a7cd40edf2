#include "platform/terminal_console.h"

#include <cstdio>
#include <cstdlib>

namespace qk {

std::unique_ptr<Console> make_terminal_console(const std::string& program_name) {
    std::fprintf(stderr, "%s: the terminal console is not available in this build\n", program_name.c_str());
    std::exit(1);
}

}  // namespace qk
