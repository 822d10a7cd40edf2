#pragma once

// The main menu: the bar of column headings, the pull-down columns with
// their sub-lists, and the loop that runs the chosen entries.

#include <functional>
#include <map>

#include "frame/module.h"

namespace qk {

using Operation = std::function<void(Module&)>;
// The operations of the menu entries that exist; an entry without one does
// nothing when chosen (the menu comes back).
using Operations = std::map<MenuOperation, Operation>;

inline constexpr const char* module_title = "ORVA MARKETING";

// Once at start-up: the columns' positions and first entries, the number
// of entries offered (the last one only in development mode).
void layout_menu(Module& m);
// The title line, the help line and the bar of headings.
void draw_menu_bar(Module& m);
// Highlights the current column; with wait, lets the user move along the
// bar and returns when a column is chosen.
void choose_column(Module& m, bool wait);
// Shows the current column's pull-down and returns the index of the entry
// chosen (never one that opens a sub-list). Leaves the module when the last
// column is chosen on the way.
int run_pull_down(Module& m);

// The main loop; ends only by leaving the module.
[[noreturn]] void run_main_menu(Module& m, const Operations& operations);

// The entries of column k: [first, end).
int column_end(const Module& m, int column);

}  // namespace qk
