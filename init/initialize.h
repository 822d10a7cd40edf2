#pragma once

// Creating the module's files afresh: every sales file holds only its
// reserved record 0 afterwards, and the shared item file no longer points
// into them. Work orders, allocations, invoices, the calendar and the
// configuration are not touched.

#include "frame/module.h"

namespace qk {

// Writes the eleven files in order, rebuilds the free list of the order
// lines and clears the sales links of every item. With show_messages each
// step's message is written as it completes; without, nothing is written on
// the screen (the launch mode that sets up a new data directory).
void initialize_sales_files(Module& m, bool show_messages);

// The "Initialize Marketing" dialogue: the warning box and two questions,
// either of which answered N (or Enter) leaves every file as it was; then
// initialize_sales_files with messages and a key.
void confirm_initialization(Module& m);

}  // namespace qk
