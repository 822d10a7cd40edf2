#pragma once

// One-line text fields, one-key questions, pop-up choice lists and the
// decimal rounding routines.

#include <string>
#include <string_view>
#include <vector>

#include "ui/display.h"

namespace qk::ui {

// buffer holds the default on entry and the result on return.
// Returns 1 if the result is empty, 0 otherwise.
int input_field(Display& d, std::string_view prompt, std::string& buffer, int max_length, bool no_spaces);
// 1 if the second key was pressed, 0 for the first key or Enter.
int ask_choice(Display& d, std::string_view message, char first_key, char second_key, int x = 0, int y = 0);
// Cuts a decimal number held as text to n decimals, rounding half up.
void round_decimal_text(std::string& text, int n);
// Rounds as "%10.*f" would show the value.
void round_to_decimals(double& value, int n);
// strings[0] is the box title, strings[1..] the entries; returns the
// 1-based number of the chosen entry.
int choice_list(Display& d, std::string_view heading, const std::vector<std::string>& strings, int x = 0, int y = 0);

}  // namespace qk::ui
