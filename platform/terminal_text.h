#pragma once

#include <string>
#include <vector>

#include "platform/screen.h"

namespace qk::terminal {

// What was written on the screen between two states of it, as UTF-8 lines
// in screen order: for every row the stretch from its first to its last
// changed character (spaces at either end dropped), rows without a change left
// out. Rows that scrolled up are matched with where they came from, so a
// message that scrolled the screen gives only the message. The terminal
// console shows these lines on the restored terminal when a program ends
// from its break handler, which writes its last words on the screen.
std::vector<std::string> lines_written(const Screen& before, const Screen& after);

}  // namespace qk::terminal
