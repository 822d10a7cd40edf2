/*
 * Keeps a list of problems without repeats and turns each into one line of text, leaving out the
 * parts a problem does not have.
 */
#include "suite/check_problems.h"

#include <cstdio>

namespace qk::suite {

std::string problem_line(const Problem& p) {
    std::string line = p.file;
    if (p.record >= 0) line += " record " + std::to_string(p.record);
    if (!p.field.empty()) line += " " + p.field;
    line += ": " + p.what;
    if (!p.should.empty()) line += "; should be " + p.should;
    return line;
}

std::string money_text(double amount) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

void Problems::add(Problem p) {
    // The wording is no part of the key, so of several problems with record -1 and no field a file
    // keeps the first.
    if (!seen_.insert({p.file, p.record, p.field}).second) return;
    problems_.push_back(std::move(p));
}

bool Problems::any_in(std::string_view file) const {
    for (const Problem& p : problems_)
        if (p.file == file) return true;
    return false;
}

}  // namespace qk::suite
