/*
 * Fills the reserved link record; its list links are -1, which differs from every record number, 0
 * included.
 */
#include "suite/structure_files.h"

namespace qk::suite {

StructureLinkRecord reserved_structure_link() {
    StructureLinkRecord r;
    r.set_component_item_rec(32767);
    r.set_parent_item_rec(32767);
    r.set_prev_in_parent(-1);
    r.set_next_in_parent(-1);
    r.set_prev_in_component(-1);
    r.set_next_in_component(-1);
    return r;
}

}  // namespace qk::suite
