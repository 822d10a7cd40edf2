#pragma once

// Reading the record that a link read from a file names (an order's
// customer and salesperson, a customer's tax code, a line's item). A link
// to record 0 or past the end of its file, or to a free record, is damaged:
// the damaged-chain message names the file and the module is left before
// anything is written from it.

#include <cstdint>

#include "frame/module.h"
#include "frame/open_files.h"
#include "frame/record_access.h"
#include "masters/master_access.h"
#include "orders/file_faults.h"
#include "records/item.h"

namespace qk {

template <typename Record>
Record read_linked_master(OpenFiles& files, std::int32_t rec) {
    Module& m = files.module();
    if (rec < 1 || rec >= files.read<Record>().count()) chain_damaged(m, Record::file_name, rec);
    Record record;
    read_master_record(files, rec, record);
    if (record.is_free()) chain_damaged(m, Record::file_name, rec);
    return record;
}

// The item of an inventory line or a structure link; a record the suite
// reserves is no item either.
ItemRecord read_linked_item(OpenFiles& files, std::int32_t rec);

}  // namespace qk
