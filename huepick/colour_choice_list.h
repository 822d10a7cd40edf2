#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "huepick/colour_tables.h"
#include "ui/display.h"

namespace qk::huepick {

// The choice list of this program: strings[0] is the box title, then the
// entries up to the "~" end mark; returns the 1-based entry chosen.
//
// In the two colour lists (modes text_colour and background) an entry is
// put into the slot of the main menu entry slot_entry as soon as it is
// highlighted or typed, and the sample is drawn again, so the user sees
// the colour before choosing it; a typed letter keeps such a list open,
// except on "No change". In the main menu a letter chooses at once.
// Ctrl-End ends the program (exit code 1, nothing saved).
int colour_choice_list(ui::Display& d, std::string_view heading, const std::vector<std::string>& strings, int x, int y,
                       ListMode mode, int slot_entry = 0);

}  // namespace qk::huepick
