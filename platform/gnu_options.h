#pragma once

// The two options every program of the system answers the GNU way, before it
// reads its environment or opens a console: a command line of exactly
// "--help" writes the program's usage, one of exactly "--version" its name,
// package and version, both to standard output, and the program ends with
// exit code 0. Every other command line is left to the program, so the
// command lines the suite uses keep their meaning and their exit codes.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qk {

// The package that delivers the programs.
inline constexpr std::string_view package_name = "qk-sales";

struct ProgramAbout {
    std::string_view name;     // the program's file name, e.g. "qkmkt"
    std::string_view usage;    // the whole --help text, ending in a new line
    std::string_view version;  // the package's version, e.g. "1.4.0"
};

// The exit code when the command line is one of the two options (0, or 1
// with a line on err when standard output cannot be written); nothing
// otherwise.
std::optional<int> answer_gnu_option(const ProgramAbout& about, const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

}  // namespace qk
