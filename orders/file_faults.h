#pragma once

// The ways a record file of the order files can fail the module beyond a
// missing file: a link chain that cannot be followed, a file that has no
// room for another record, and a write that does not go through. Each shows
// what happened, waits for a key and leaves the module (as a missing file
// does), so that no half-done change is written after it and nothing is
// reported as done.

#include <cstdint>
#include <string_view>

#include "frame/module.h"

namespace qk {

// A link that points outside its file, or a chain that never ends.
[[noreturn]] void chain_damaged(Module& m, std::string_view file, std::int32_t link);

// The file already holds 32767 records, the most a record number can name.
[[noreturn]] void file_full(Module& m, std::string_view file);

// A record could not be written (a full disk, an I/O error).
[[noreturn]] void write_failed(Module& m, std::string_view file);

}  // namespace qk
