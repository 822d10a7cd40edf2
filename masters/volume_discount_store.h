#pragma once

// Writing a volume discount table together with its item, inside the data
// lock's section that the caller holds. The item and the table are read
// afresh first (another clerk may have added, changed or deleted either
// since they were shown), checked, and written table first; when the
// second write fails the first is taken back, so the files stay as they
// were. Nothing is told here: the caller tells the refusal once the lock
// is given back.

#include <cstdint>

#include "frame/module.h"
#include "frame/write_refusal.h"
#include "records/item.h"
#include "records/volume_discount.h"

namespace qk {

// How an item's volume_discount_link stands.
enum class TableLink {
    none,     // 0, or a record outside QKVD.DAT: no table (an add mends it)
    own,      // a table that names the item
    damaged,  // a record of QKVD.DAT that is another item's table or free
};

// The link of the item; the table it leads to is read into `table` when
// the link is inside the file.
TableLink table_link(Module& m, const ItemRecord& item, VolumeDiscountRecord& table);

// The refusal of a change or delete through a damaged link.
inline constexpr const char* volume_discount_link_damaged_text =
    "QKVD.DAT IS DAMAGED - THE ITEM LEADS TO ANOTHER TABLE";

// A new table for the item (record item_rec as it was chosen): a free
// record for it, the table written there, the item's link set. The table's
// record number, or the refusal.
Written add_item_table(Module& m, std::int16_t item_rec, const ItemRecord& chosen, const VolumeDiscountRecord& table);

// The item's table written again at table_rec, when the item still leads
// to it.
Written change_item_table(Module& m, std::int16_t item_rec, const ItemRecord& chosen, std::int16_t table_rec,
                          const VolumeDiscountRecord& table);

// The item's table freed and its link cleared, when the item still leads
// to it.
Written delete_item_table(Module& m, std::int16_t item_rec, const ItemRecord& chosen, std::int16_t table_rec);

}  // namespace qk
