#include "suite/check_problems.h"

namespace qk::suite {

std::string problem_line(const Problem& p) {
    std::string line = p.file;
    if (p.record >= 0) line += " record " + std::to_string(p.record);
    if (!p.field.empty()) line += " " + p.field;
    line += ": " + p.what;
    if (!p.should.empty()) line += "; should be " + p.should;
    return line;
}

void Problems::add(Problem p) {
    if (!seen_.insert({p.file, p.record, p.field}).second) return;
    problems_.push_back(std::move(p));
}

bool Problems::any_in(std::string_view file) const {
    for (const Problem& p : problems_)
        if (p.file == file) return true;
    return false;
}

}  // namespace qk::suite
