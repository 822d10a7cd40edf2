#include "orders/structure_links.h"

#include <vector>

#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/line_free_list.h"
#include "platform/chain_walk.h"

namespace qk {

using orders_detail::item_count;
using orders_detail::read_item;
using orders_detail::write_item;

namespace {

enum class Side { parent, component };

std::int16_t next_of(const StructureLinkRecord& link, Side side) {
    return side == Side::parent ? link.next_in_parent() : link.next_in_component();
}

// Follows a list from first, calling visit(rec, link) for each link.
template <typename Visit>
void walk(Module& m, RecordFile& links, std::int16_t first, Side side, Visit visit) {
    ChainWalk guard(links.count());
    std::int32_t link = first;
    while (guard.follow(link)) {
        StructureLinkRecord record;
        links.read(link, record);
        visit(static_cast<std::int16_t>(link), record);
        link = next_of(record, side);
    }
    if (guard.damaged()) chain_damaged(m, structure_file, link);
}

// The last link of a list, 0 when the list is empty.
std::int16_t last_of(Module& m, RecordFile& links, std::int16_t first, Side side) {
    std::int16_t last = 0;
    walk(m, links, first, side, [&](std::int16_t rec, const StructureLinkRecord&) { last = rec; });
    return last;
}

bool valid_link(std::int32_t link, std::int32_t count) { return link == 0 || (link > 0 && link < count); }

}  // namespace

std::int16_t read_structure_link(Module& m, std::int16_t n, StructureLinkRecord& link) {
    RecordFile file = open_read<StructureLinkRecord>(m, structure_file);
    file.read(n, link);
    return n;
}

std::int16_t write_structure_link(Module& m, std::int16_t n, const StructureLinkRecord& link) {
    if (n < 0) return 0;
    if (n == 0) {
        n = take_free_record(m, structure_list_file, structure_file, StructureLinkRecord::size,
                             m.flags.structure_list_used_up);
    }
    RecordFile file = open_update<StructureLinkRecord>(m, structure_file);
    if (n >= max_record_number) file_full(m, structure_file);
    if (!file.write(n, link)) write_failed(m, structure_file);
    return n;
}

std::int16_t add_structure_link(Module& m, std::int16_t parent_rec, std::int16_t component_rec, ItemRecord& parent,
                                ItemRecord& component, StructureLinkRecord& link) {
    // An item that contains itself would be a structure without a bottom.
    if (parent_rec == component_rec || parent_rec < 1 || component_rec < 1) return 0;

    std::int16_t parent_last = 0;
    std::int16_t component_last = 0;
    {
        RecordFile links = open_read<StructureLinkRecord>(m, structure_file);
        parent_last = last_of(m, links, parent.first_structure_link(), Side::parent);
        component_last = last_of(m, links, component.first_where_used_link(), Side::component);
    }
    const std::int16_t c = take_free_record(m, structure_list_file, structure_file, StructureLinkRecord::size,
                                            m.flags.structure_list_used_up);

    StructureLinkRecord neighbour;
    if (parent_last == 0) {
        parent.set_first_structure_link(c);
        write_item(m, parent_rec, parent);
    } else {
        read_structure_link(m, parent_last, neighbour);
        neighbour.set_next_in_parent(c);
        write_structure_link(m, parent_last, neighbour);
    }
    if (component_last == 0) {
        component.set_first_where_used_link(c);
        write_item(m, component_rec, component);
    } else {
        read_structure_link(m, component_last, neighbour);
        neighbour.set_next_in_component(c);
        write_structure_link(m, component_last, neighbour);
    }

    link.set_component_item_rec(component_rec);
    link.set_parent_item_rec(parent_rec);
    link.set_prev_in_parent(parent_last);
    link.set_next_in_parent(0);
    link.set_prev_in_component(component_last);
    link.set_next_in_component(0);
    write_structure_link(m, c, link);

    if (parent.structure_level() <= component.structure_level()) {
        parent.set_structure_level(static_cast<std::int16_t>(component.structure_level() + 1));
        write_item(m, parent_rec, parent);
    }
    return c;
}

void unlink_structure_link(Module& m, std::int16_t r, StructureLinkRecord& link) {
    // Every link is checked before the first write.
    {
        const std::int32_t links = open_read<StructureLinkRecord>(m, structure_file).count();
        if (r < 1 || r >= links) chain_damaged(m, structure_file, r);
        const std::int32_t neighbours[] = {link.prev_in_parent(), link.next_in_parent(), link.prev_in_component(),
                                           link.next_in_component()};
        for (std::int32_t n : neighbours) {
            if (!valid_link(n, links)) chain_damaged(m, structure_file, n);
        }
        const std::int32_t items = item_count(m);
        if (link.prev_in_parent() == 0 && !valid_link(link.parent_item_rec(), items)) {
            chain_damaged(m, item_file_name, link.parent_item_rec());
        }
        if (link.prev_in_component() == 0 && !valid_link(link.component_item_rec(), items)) {
            chain_damaged(m, item_file_name, link.component_item_rec());
        }
    }

    StructureLinkRecord neighbour;
    ItemRecord item;
    if (link.prev_in_parent() != 0) {
        read_structure_link(m, link.prev_in_parent(), neighbour);
        neighbour.set_next_in_parent(link.next_in_parent());
        write_structure_link(m, link.prev_in_parent(), neighbour);
    } else if (link.parent_item_rec() != 0) {
        read_item(m, link.parent_item_rec(), item);
        item.set_first_structure_link(link.next_in_parent());
        write_item(m, link.parent_item_rec(), item);
    }
    if (link.next_in_parent() != 0) {
        read_structure_link(m, link.next_in_parent(), neighbour);
        neighbour.set_prev_in_parent(link.prev_in_parent());
        write_structure_link(m, link.next_in_parent(), neighbour);
    }

    if (link.prev_in_component() != 0) {
        read_structure_link(m, link.prev_in_component(), neighbour);
        neighbour.set_next_in_component(link.next_in_component());
        write_structure_link(m, link.prev_in_component(), neighbour);
    } else if (link.component_item_rec() != 0) {
        read_item(m, link.component_item_rec(), item);
        item.set_first_where_used_link(link.next_in_component());
        write_item(m, link.component_item_rec(), item);
    }
    if (link.next_in_component() != 0) {
        read_structure_link(m, link.next_in_component(), neighbour);
        neighbour.set_prev_in_component(link.prev_in_component());
        write_structure_link(m, link.next_in_component(), neighbour);
    }

    link.set_component_item_rec(0);
    link.set_parent_item_rec(0);
    write_structure_link(m, r, link);
}

void remove_structure(Module& m, std::int16_t parent_rec, ItemRecord& parent) {
    // The whole list is followed before the first link is freed, so a
    // damaged list is reported with nothing changed.
    std::vector<std::int16_t> links;
    {
        RecordFile file = open_read<StructureLinkRecord>(m, structure_file);
        walk(m, file, parent.first_structure_link(), Side::parent,
             [&](std::int16_t rec, const StructureLinkRecord&) { links.push_back(rec); });
    }
    for (std::int16_t rec : links) {
        StructureLinkRecord link;
        read_structure_link(m, rec, link);
        unlink_structure_link(m, rec, link);
    }
    read_item(m, parent_rec, parent);
}

}  // namespace qk
