#pragma once

// The upgrade of a release 1.2 data directory: the order headers QKSO.DAT
// become QKSON.DAT with their totals computed again from the order lines,
// the order history QKSOHI.DAT becomes QKSOHIN.DAT, and the sales tax and
// terms files QKST.DAT and QKTM.DAT are created holding their record 0.
// The old files stay as they are.

#include "platform/console.h"
#include "upgrades/data_directory.h"

namespace qk {

// Runs the upgrade on the data directory; returns the exit code: 0 when it
// is done (or was done before and is refused), 1 when a file or the
// directory could not be used.
int upgrade_from_release12(Console& console, const DataDirectory& directory);

}  // namespace qk
