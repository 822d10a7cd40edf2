#pragma once

// Adding items to a data directory's item file: the records go at the end
// of QKITEM.DAT, and both indexes are rebuilt over the whole file, the
// search tree QKIDX2.DAT balanced and the sorted index QKIDX1.DAT. The
// module may be running: the work is done under the data directory's lock,
// and the files the module writes (the item file and the tree) are written
// in place, so a module holding them open writes on into the same files.

#include <cstdint>
#include <string>
#include <vector>

#include "suite/item_rows.h"

namespace qk::suite {

struct ImportedItems {
    int added = 0;
    std::int32_t first_record = 0;  // the record number of the first item added
    int listed = 0;                 // entries of the sorted index
};

// BadInput, one line per row, when an item number is already on file or
// the item file would pass the 32767 records a record number reaches; then
// nothing is written. SuiteError when a file cannot be read or written;
// the files are then as they were.
ImportedItems import_items(const std::string& data_dir, const std::vector<ItemRow>& rows);

}  // namespace qk::suite
