#pragma once

// Reading and writing the item records whose sales and structure links the
// order files keep (QKITEM.DAT), through the item file's own record access.

#include <cstdint>

#include "frame/item_file.h"
#include "frame/module.h"
#include "records/item.h"

namespace qk::orders_detail {

void read_item(Module& m, std::int16_t n, ItemRecord& item);
void write_item(Module& m, std::int16_t n, const ItemRecord& item);
// The number of records of QKITEM.DAT.
std::int32_t item_count(Module& m);

}  // namespace qk::orders_detail
