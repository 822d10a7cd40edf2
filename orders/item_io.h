#pragma once

// Reading and writing the item records whose sales and structure links the
// order files keep (QKITEM.DAT). Given the files of a menu operation the
// item file is opened once for it; given the module, through the item
// file's own record access.

#include <cstdint>

#include "frame/item_file.h"
#include "frame/module.h"
#include "frame/open_files.h"
#include "records/item.h"

namespace qk::orders_detail {

void read_item(Module& m, std::int16_t n, ItemRecord& item);
void write_item(Module& m, std::int16_t n, const ItemRecord& item);
// The number of records of QKITEM.DAT.
std::int32_t item_count(Module& m);

// Reading past the end leaves the item as it was; writing record 0 (a new
// item) writes nothing; a write that fails leaves the module after the
// message.
void read_item(OpenFiles& files, std::int16_t n, ItemRecord& item);
void write_item(OpenFiles& files, std::int16_t n, const ItemRecord& item);
std::int32_t item_count(OpenFiles& files);

}  // namespace qk::orders_detail
