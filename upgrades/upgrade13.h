#pragma once

// The upgrade of a release 1.3 data directory: the item class file QKCL.DAT
// is built from the classes of the item file QKITEM.DAT, and every item is
// linked into the list of its class. It runs once: the class file, written
// last, marks a directory that is upgraded.

#include "platform/console.h"
#include "platform/memory_budget.h"
#include "upgrades/data_directory.h"

namespace qk {

// Runs the upgrade on the data directory; returns the exit code: 0 when it
// is done or refused because the class file exists, 1 when it could not be
// done and the files are as they were.
int upgrade_from_release13(Console& console, const DataDirectory& directory, MemoryBudget& memory);

}  // namespace qk
