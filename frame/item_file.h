#pragma once

// The suite's item file QKITEM.DAT and its search tree QKIDX2.DAT: record
// access, the tree search and insertion, the item number question and the
// addition of an item. The sorted index QKIDX1.DAT is in
// frame/item_sort_index.h.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frame/module.h"
#include "frame/write_refusal.h"
#include "platform/memory_budget.h"
#include "platform/record_file.h"
#include "records/item.h"
#include "records/item_index.h"

namespace qk {

// One working item record, the primary or the secondary of an operation:
// its 200 bytes are taken from the working memory under "ITEM STRUCTURE"
// and given back when it goes. Operations that touch two items at once (a
// product structure link: parent and component) hold one of each.
class WorkingItemRecord {
public:
    explicit WorkingItemRecord(Module& m);

    ItemRecord record;

private:
    MemoryBudget::Allocation memory_;
};

enum class ItemIo { read, write };

// Reads record rec of QKITEM.DAT into the record, or writes the record
// there. Writing with rec 0 appends a new item and returns its number.
// A read beyond the end of the file leaves the record as it was. Returns
// the record number, or 0 when nothing was written (the file is full or
// the write failed; the user is told).
//
// In development mode a write of a record whose item_no starts with the
// byte 1 (a record the suite reserves) is refused: the message, a key, and
// the module is left with exit code 1.
std::int16_t item_record_io(Module& m, ItemIo io, std::int32_t rec, ItemRecord& record);
// The write of item_record_io without a word on the screen, for the locked
// sections: the record number written, or the refusal to tell once the
// lock is given back. (The development-mode guard still ends the run.)
Written write_item_record(Module& m, std::int32_t rec, const ItemRecord& record);

// The item record number stored with the key in the tree, or -1 when the
// key is not in it. A damaged tree (a node number outside the file, a loop)
// ends the search as "not found".
std::int16_t find_item(const RecordFile<ItemTreeNode>& tree, std::string_view item_no);
// The same search in the nodes of the tree read whole.
std::int16_t find_item(std::span<const ItemTreeNode> tree, std::string_view item_no);

// find_item on QKIDX2.DAT: the item with its record number, when the tree
// names a record of the item file whose item_no is not empty. A node that
// names a record of another item is a damaged tree: the user is told
// (QKIDX2.DAT IS DAMAGED) and nothing is found, so nothing is written for
// the wrong item.
std::optional<Found<ItemRecord>> lookup_item(Module& m, std::string_view item_no);
// The same with the tree read whole, for a key at the end of a long branch
// (a sales order item just added): one read instead of one per node.
std::optional<Found<ItemRecord>> lookup_item_in_whole_tree(Module& m, std::string_view item_no);

// Hangs the record's item_no into the tree as the node of item record rec
// (node rec + 1); equal keys go right. False when the tree is damaged and
// the node could not be linked (the user is told).
bool add_item_to_tree(Module& m, std::int32_t rec, const ItemRecord& record);

// Asks for an item number (15 characters, spaces refused) until the number
// is an item on file, and returns it with its record number; nothing when
// the entry is left empty. The entry is in buffer afterwards.
std::optional<Found<ItemRecord>> ask_item_number(Module& m, std::string_view prompt, std::string& buffer);

// Writes an item the module creates or keeps (an item for a sales order):
// marks the suite's sorted index stale, writes the record at rec (0 = a new
// item, appended) and, for a new item, hangs it into the tree. The caller
// starts a new item from a record of zeros. Returns the record number; a
// write that fails ends the run (leave_refused).
std::int16_t store_item(Module& m, std::int32_t rec, ItemRecord& record);

}  // namespace qk
