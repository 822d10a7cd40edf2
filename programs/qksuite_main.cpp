// Stand-ins for the suite's programs around the marketing module: the demo
// installation, calendar and index upkeep, file listings and the main menu.
#include <iostream>
#include <string>
#include <vector>

#include "platform/gnu_options.h"
#include "platform/start_options.h"
#include "suite/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto answered =
            qk::answer_gnu_option({"qksuite", qk::suite::overview_text(), QK_VERSION}, args, std::cout, std::cerr))
        return *answered;
    return qk::suite::run_qksuite(args, std::cout, std::cerr, qk::StartOptions::from_environment());
}
