#pragma once

#include "manual/manual_text.h"
#include "ui/display.h"

namespace qk::manual {

// Shows a section page by page (PgDn and PgUp page, Enter or PgDn on the
// last page goes back), or prints it: its title centred, then its pages as
// they are.
void show_section(ui::Display& d, const Section& section, bool to_printer);

}  // namespace qk::manual
