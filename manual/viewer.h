#pragma once

// The reference manual viewer: the sales module's manual, read section by
// section on the screen, page by page, or printed whole. It reads no files:
// the manual is part of the program.

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/printer.h"

namespace qk::manual {

// One run of the viewer; the exit code (always 0).
int run_manual_viewer(Console& console, Printer& printer, const Clock& clock);

}  // namespace qk::manual
