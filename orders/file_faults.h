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
#include "platform/linked_list.h"
#include "platform/record_file.h"

namespace qk {

// A link that points outside its file, or a chain that never ends.
[[noreturn]] void chain_damaged(Module& m, std::string_view file, std::int32_t link);

// The file already holds 32767 records, the most a record number can name.
[[noreturn]] void file_full(Module& m, std::string_view file);

// A record could not be written (a full disk, an I/O error). Each of these
// first takes back what the change under way had written (m.journal).
[[noreturn]] void write_failed(Module& m, std::string_view file);

// Walks the owner's chain through the file (LinkedList::walk); a damaged
// chain is shown and the module left (chain_damaged) before anything more
// is written. Returns how the walk ended.
template <typename R, typename Owner, typename Visit>
typename LinkedList<R, Owner>::End walk_or_leave(Module& m, const LinkedList<R, Owner>& chain,
                                                 const RecordFile<R>& file, const Owner& owner, Visit visit) {
    const auto end = chain.walk(file, owner, visit);
    if (end.damaged) chain_damaged(m, R::file_name, end.bad_link);
    return end;
}
template <typename R, typename Owner>
std::int16_t last_or_leave(Module& m, const LinkedList<R, Owner>& chain, const RecordFile<R>& file,
                           const Owner& owner) {
    return walk_or_leave(m, chain, file, owner, [](std::int16_t, const R&) {}).last;
}

}  // namespace qk
