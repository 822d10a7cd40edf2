#pragma once

#include "ui/display.h"

namespace qk::huepick {

// The sample screen that shows every colour slot in use: the main text,
// the four kinds of box with their text, and the two data entry colours.
// Drawn over what is on the screen, without clearing it.
void draw_sample(ui::Display& d);

// Main text colour, a cleared screen and the sample on it.
void show_sample(ui::Display& d);

}  // namespace qk::huepick
