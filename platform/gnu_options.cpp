#include "platform/gnu_options.h"

namespace qk {

std::optional<int> answer_gnu_option(const ProgramAbout& about, const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
    if (args.size() != 1 || (args[0] != "--help" && args[0] != "--version")) return std::nullopt;
    if (args[0] == "--help")
        out << about.usage;
    else
        out << about.name << " (" << package_name << ") " << about.version << "\n";
    out.flush();
    if (out) return 0;
    // A full disk or a closed pipe: GNU programs say so rather than end as
    // if the text had been written.
    err << about.name << ": write error on standard output\n";
    return 1;
}

}  // namespace qk
