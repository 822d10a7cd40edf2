#pragma once

// The repairs of `qksuite check --repair`: files rebuilt whole from other
// data, each through an atomic rewrite, so that a crash leaves the old file
// or the new one and never half of either.

#include <ostream>

#include "suite/check_data.h"
#include "suite/check_problems.h"

namespace qk::suite {

// Rebuilds the files the problems name that can be rebuilt: a free-record
// list from its data file, QKIDX2.DAT and QKIDX1.DAT from QKITEM.DAT, the
// items' qty_on_sales_orders from the order lines. Says
// on out what it did; returns the number of files rewritten. Throws
// SuiteError when a file cannot be written.
int repair_files(const CheckData& d, const Problems& problems, std::ostream& out);

}  // namespace qk::suite
