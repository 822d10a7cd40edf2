#pragma once

#include "ui/display.h"

namespace qk::manual {

// This program's printer check: retry or abort while the printer is not
// ready; once it is, the printer is reset and the user is asked to put the
// paper at the top of a form. True when printing may start.
bool printer_check(ui::Display& d);

// Prints the whole manual, section after section, each ending with a form
// feed, after the printer check.
void print_manual(ui::Display& d);

}  // namespace qk::manual
