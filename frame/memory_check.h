#pragma once

// Working memory for records and arrays: every allocation is taken from the
// module's budget under a name and checked at once.

#include <cstdint>
#include <string>

#include "frame/module.h"

namespace qk {

// Takes size bytes under the name and runs check_allocation on the result:
// a shortage shows the "MEMORY CHECK" screen and leaves the module; use
// above 80 % of the start value with memory_report 'Y' shows the warning.
MemoryBudget::Allocation allocate_working(Module& m, const std::string& name, std::uint32_t size);

void check_allocation(Module& m, const MemoryBudget::Allocation& block, const std::string& name, std::uint32_t size,
                      bool report);

// The "Free Memory" entry: the memory free at start-up.
void show_free_memory(Module& m);
// Notes which descriptors the process holds at start-up, for the open-file
// check below.
void record_open_files(Module& m);
// Development mode: the memory now against the start value (always, or
// when they differ) and a check that no file was left open.
void check_memory_and_files(Module& m, bool always);

}  // namespace qk
