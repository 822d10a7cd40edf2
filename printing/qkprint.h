#pragma once

// The print filter program: ESC/P printer bytes in, the pages as the
// printer would print them out, as a PDF (and PNG previews).

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace qk::printing {

// What the program takes from its surroundings, read once by main.
struct FilterEnvironment {
    std::string paper_locale;  // LC_ALL, LC_PAPER or LANG, the first one set
    std::time_t now = 0;       // for the names of job files
};

// Runs qkprint with its arguments; returns the exit code: 0 done, 1 the job
// failed (nothing reported as written), 2 a mistake on the command line.
int run_qkprint(const std::vector<std::string>& args, const FilterEnvironment& env, std::ostream& out,
                std::ostream& err);

}  // namespace qk::printing
