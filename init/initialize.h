#pragma once

// Creating the module's files afresh: every sales file holds only its
// reserved record 0 afterwards, and the shared item file no longer points
// into them. Work orders, allocations, invoices, the calendar and the
// configuration are not touched.

#include "frame/module.h"

namespace qk {

// Writes the eleven files, the free list of the order lines and the item
// file with every item's sales links cleared, each as a new file beside
// the old one, and puts them all in place (in that order) only once every
// one is complete: a write that fails leaves every file as it was and is
// told with the write-failure message; a file that cannot be put in place
// is told with the files already replaced. Either leaves the module. With
// show_messages each step's message is written once the files are in
// place; without, nothing is written on the screen (the launch mode that
// sets up a new data directory) but the notice of a damaged item file. All
// of it in one locked section: nothing is written when the lock cannot be
// had (the user is told).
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
