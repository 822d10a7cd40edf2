#pragma once

// Free-record lists: line-style files (order lines, product structure links,
// invoice lines) do not scan their data file for a free record; a list file
// of FreeRecordEntry items names the free records, and once a run has used a
// list up every new record is appended for the rest of that run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/module.h"

namespace qk {

// The record number a new record of the data file takes: the first entry of
// the list not yet taken (it is marked taken at once), or, once the list is
// used up (list_used_up is then set and stays set), the end of the data
// file, where the caller appends. The data file itself is not written here.
// A data file that already holds 32767 records is refused (file_full: a
// message, a key, and the module is left) without writing anything.
std::int16_t take_free_record(Module& m, const std::string& list_file, const std::string& data_file,
                              std::size_t record_size, bool& list_used_up);

// Rewrites QKSLNPTR.DAT from QKSOLN.DAT: the head entry { -1, 1 }, then
// { n, 0 } for every free line record n in ascending order.
void rebuild_line_free_list(Module& m);

}  // namespace qk
