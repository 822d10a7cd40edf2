#pragma once

// The product structure links the module keeps for the items it creates for
// sales orders (QKPS.DAT, the suite's file, with its free-record list
// QKPSPTR.DAT). A link is on the parent's list (parent_structure_chain)
// and on the component's (component_structure_chain). Walks are bounded as
// for order lines. Each operation comes on the files of a menu operation
// (each file opened once for it) and on the module (opened for the call).

#include <cstdint>

#include "frame/module.h"
#include "frame/open_files.h"
#include "records/item.h"
#include "records/structure_link.h"

namespace qk {

// Both return the record number. Reading beyond the end leaves the link as
// it was. Writing with n = 0 writes a new record at the number
// take_free_record gives (the file's free list); a negative n is refused
// with 0.
std::int16_t read_structure_link(Module& m, std::int16_t n, StructureLinkRecord& link);
std::int16_t write_structure_link(Module& m, std::int16_t n, const StructureLinkRecord& link);
std::int16_t read_structure_link(OpenFiles& files, std::int16_t n, StructureLinkRecord& link);
std::int16_t write_structure_link(OpenFiles& files, std::int16_t n, const StructureLinkRecord& link);

// Adds link (its qty_per set) from the parent item (record parent_rec, held
// in parent) to the component (record component_rec, held in component) at
// the end of both lists, and raises the parent's structure_level above the
// component's when it is not already. parent and component are updated in
// memory and on file. Returns the link's record number; an item is never
// made its own component, and item record 0 is never linked (0, nothing
// written).
std::int16_t add_structure_link(Module& m, std::int16_t parent_rec, std::int16_t component_rec, ItemRecord& parent,
                                ItemRecord& component, StructureLinkRecord& link);
std::int16_t add_structure_link(OpenFiles& files, std::int16_t parent_rec, std::int16_t component_rec,
                                ItemRecord& parent, ItemRecord& component, StructureLinkRecord& link);

// Takes link (record r, as read) out of both lists and frees it. The items
// whose lists start with it are read, changed and written on their own.
void unlink_structure_link(Module& m, std::int16_t r, StructureLinkRecord& link);
void unlink_structure_link(OpenFiles& files, std::int16_t r, StructureLinkRecord& link);

// Removes every link of the parent item (record parent_rec, held in parent)
// and reads the parent into parent again afterwards.
void remove_structure(Module& m, std::int16_t parent_rec, ItemRecord& parent);
void remove_structure(OpenFiles& files, std::int16_t parent_rec, ItemRecord& parent);

}  // namespace qk
