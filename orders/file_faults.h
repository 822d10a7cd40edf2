#pragma once

// The two ways a record file of the order files can fail the module beyond a
// missing file: a link chain that cannot be followed, and a file that has no
// room for another record. Both show what happened, wait for a key and leave
// the module (as a missing file does), so that no half-done change is
// written after them.

#include <cstdint>
#include <string_view>

#include "frame/module.h"

namespace qk {

// A link that points outside its file, or a chain that never ends.
[[noreturn]] void chain_damaged(Module& m, std::string_view file, std::int32_t link);

// The file already holds 32767 records, the most a record number can name.
[[noreturn]] void file_full(Module& m, std::string_view file);

}  // namespace qk
