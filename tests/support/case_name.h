// Names for the rows of value-parameterised suites. The test runner takes
// only letters, digits and underscores, and a failing row should be found in
// its table by name, so a name is built from the row's own fields.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace qk::test {

// Letters and digits are kept as they are; a minus sign becomes the word
// "minus", and every other run of characters one underscore (none at the
// ends). Nothing left gives "empty".
inline std::string case_name(std::string_view text) {
    std::string name;
    bool gap = false;
    auto word = [&](std::string_view w) {
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += w;
    };
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word(std::string_view(&c, 1));
        } else if (c == '-') {
            gap = true;
            word("minus");
            gap = true;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

// A number as a name part: "minus5" for -5.
inline std::string case_name(long long number) {
    return number < 0 ? "minus" + std::to_string(-number) : std::to_string(number);
}

}  // namespace qk::test
