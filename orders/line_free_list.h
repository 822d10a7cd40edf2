#pragma once

// Free-record lists: line-style files (order lines, product structure links,
// invoice lines) do not scan their data file for a free record; a list file
// of FreeRecordEntry items (named by the data record's free_list_name)
// names the free records, and once a run has used a list up every new
// record is appended for the rest of that run.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "frame/module.h"
#include "frame/open_files.h"
#include "frame/record_access.h"
#include "orders/file_faults.h"

namespace qk {

// The first entry of the list file not yet taken, which is marked taken at
// once; nothing when every entry is taken. Entries naming record 0 or
// below are passed over: record 0 is every file's reserved record and
// never a new one, whatever a damaged list says.
std::optional<std::int16_t> take_listed_record(OpenFiles& files, const std::string& list_file);

// The record number a new record of R's file takes: the first entry of its
// list not yet taken, or, once the list is used up (list_used_up is then
// set and stays set), the end of the data file, where the caller appends.
// The data file itself is not written here. A data file that already holds
// 32767 records is refused (file_full: a message, a key, and the module is
// left) without writing anything.
template <typename R>
std::int16_t take_free_record(OpenFiles& files, bool& list_used_up) {
    if (!list_used_up) {
        if (const auto listed = take_listed_record(files, R::free_list_name)) return *listed;
        list_used_up = true;
    }
    const std::int32_t count = files.read<R>().count();
    if (count >= max_record_number) file_full(files.module(), R::file_name);
    // A file without its reserved record 0 still never hands out record 0.
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}
template <typename R>
std::int16_t take_free_record(Module& m, bool& list_used_up) {
    OpenFiles files(m);
    return take_free_record<R>(files, list_used_up);
}

// Rewrites QKSLNPTR.DAT from QKSOLN.DAT: the head entry { -1, 1 }, then
// { n, 0 } for every free line record n in ascending order, through a new
// file that replaces the old list only when complete. A list that cannot
// be written is told and the module left (write_failed), the old list kept.
void rebuild_line_free_list(Module& m);

}  // namespace qk
