#pragma once

#include <array>
#include <cstdint>

#include "platform/linked_list.h"
#include "records/item.h"
#include "records/record.h"

namespace qk {

// QKPS.DAT, the suite's product structure: one parent-component link per
// record, 28 bytes. A link is on two lists at once: the parent's (from the
// item's first_structure_link) and the component's (from its
// first_where_used_link). Bytes 16-27 belong to the manufacturing module.
class StructureLinkRecord : public Record<StructureLinkRecord, 28> {
public:
    static constexpr const char* file_name = "QKPS.DAT";
    // The free-record list of the file.
    static constexpr const char* free_list_name = "QKPSPTR.DAT";
    static constexpr std::array fields{
        // QKITEM.DAT records; 0 in either = a free link record.
        Field("component_item_rec", 0, FieldType::int16),
        Field("parent_item_rec", 2, FieldType::int16),
        Field("prev_in_parent", 4, FieldType::int16),
        Field("next_in_parent", 6, FieldType::int16),
        Field("prev_in_component", 8, FieldType::int16),
        Field("next_in_component", 10, FieldType::int16),
        Field("qty_per", 12, FieldType::float32),
    };

    std::int16_t component_item_rec() const { return get<"component_item_rec">(); }
    void set_component_item_rec(std::int16_t v) { set<"component_item_rec">(v); }
    std::int16_t parent_item_rec() const { return get<"parent_item_rec">(); }
    void set_parent_item_rec(std::int16_t v) { set<"parent_item_rec">(v); }
    bool is_free() const { return component_item_rec() == 0 || parent_item_rec() == 0; }
    std::int16_t prev_in_parent() const { return get<"prev_in_parent">(); }
    void set_prev_in_parent(std::int16_t v) { set<"prev_in_parent">(v); }
    std::int16_t next_in_parent() const { return get<"next_in_parent">(); }
    void set_next_in_parent(std::int16_t v) { set<"next_in_parent">(v); }
    std::int16_t prev_in_component() const { return get<"prev_in_component">(); }
    void set_prev_in_component(std::int16_t v) { set<"prev_in_component">(v); }
    std::int16_t next_in_component() const { return get<"next_in_component">(); }
    void set_next_in_component(std::int16_t v) { set<"next_in_component">(v); }
    float qty_per() const { return get<"qty_per">(); }
    void set_qty_per(float v) { set<"qty_per">(v); }

    // Record 0 as the suite writes it: a link that is never free (both item
    // numbers at their largest) and on no list, so that link number 0
    // means "none".
    static StructureLinkRecord reserved() {
        StructureLinkRecord r;
        r.set_component_item_rec(32767);
        r.set_parent_item_rec(32767);
        r.set_prev_in_parent(-1);
        r.set_next_in_parent(-1);
        r.set_prev_in_component(-1);
        r.set_next_in_component(-1);
        return r;
    }
};

// The components of a parent item: from its first_structure_link along
// next_in_parent.
inline constexpr LinkedList<StructureLinkRecord, ItemRecord> parent_structure_chain{
    &ItemRecord::first_structure_link,         &ItemRecord::set_first_structure_link,
    &StructureLinkRecord::prev_in_parent,      &StructureLinkRecord::set_prev_in_parent,
    &StructureLinkRecord::next_in_parent,      &StructureLinkRecord::set_next_in_parent,
};

// The parents a component item is used in: from its first_where_used_link
// along next_in_component.
inline constexpr LinkedList<StructureLinkRecord, ItemRecord> component_structure_chain{
    &ItemRecord::first_where_used_link,        &ItemRecord::set_first_where_used_link,
    &StructureLinkRecord::prev_in_component,   &StructureLinkRecord::set_prev_in_component,
    &StructureLinkRecord::next_in_component,   &StructureLinkRecord::set_next_in_component,
};

}  // namespace qk
