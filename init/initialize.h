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
// the screen (the launch mode that sets up a new data directory) but the
// notice of a damaged item file. All of it in one locked section: nothing
// is written when the lock cannot be had (the user is told).
void initialize_sales_files(Module& m, bool show_messages);

// Told when QKITEM.DAT holds more records than a record number can name:
// the sweep of the sales links stopped at record 32767.
inline constexpr const char* item_file_damaged_text =
    "\n\n\r QKITEM.DAT is damaged: it holds more than 32767 records;\n\r the records past 32767 were not changed.";

// The "Initialize Marketing" dialogue: the warning box and two questions,
// either of which answered N (or Enter) leaves every file as it was; then
// initialize_sales_files with messages and a key.
void confirm_initialization(Module& m);

}  // namespace qk
