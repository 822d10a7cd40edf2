#pragma once

// Reading the record that a link read from a file names (an order's
// customer and salesperson, a customer's tax code, a line's item). A link
// to record 0 or past the end of its file, or to a free record, is damaged:
// the damaged-chain message names the file and the module is left before
// anything is written from it.

#include <cstdint>

#include "frame/item_record.h"
#include "frame/module.h"
#include "masters/master_access.h"
#include "orders/file_faults.h"
#include "platform/record_file.h"

namespace qk {

// The number of records of the master file of Record.
std::int32_t master_record_count(Module& m, MasterKind kind);

template <typename Record>
Record read_linked_master(Module& m, std::int32_t rec) {
    const MasterKindInfo& info = master_kind_info(master_kind_of<Record>);
    Record record;
    if (rec < 1 || rec >= master_record_count(m, info.kind)) chain_damaged(m, info.file_name, rec);
    read_master_record(m, rec, record);
    if (record.empty()) chain_damaged(m, info.file_name, rec);
    return record;
}

// The item of an inventory line or a structure link.
ItemRecord read_linked_item(Module& m, std::int32_t rec);

}  // namespace qk
