/*
 * Puts links of the product structure on two doubly linked lists at once, the parent item's and
 * the component item's, and takes them off again. Adding and removing both follow or check the
 * links they depend on before changing anything, then write neighbours, items and the link itself
 * in separate steps. Items also pass through the caller's memory, so a caller that holds one must
 * keep its copy in step with the file. The overloads on the module open the files for one call and
 * hand over to those on OpenFiles, where the work is done.
 */
#include "orders/structure_links.h"

#include <vector>

#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/item_io.h"
#include "orders/line_free_list.h"

namespace qk {

using orders_detail::item_count;
using orders_detail::read_item;
using orders_detail::write_item;

namespace {

// The neighbours of a link as the lists change them: read and written one
// by one, just before each change.
struct LinkRecords {
    OpenFiles& files;
    // Starts from a fresh link, so a number beyond the end yields that link and not the contents
    // of an earlier read.
    StructureLinkRecord read(std::int16_t n) const {
        StructureLinkRecord link;
        read_structure_link(files, n, link);
        return link;
    }
    void write(std::int16_t n, const StructureLinkRecord& link) const { write_structure_link(files, n, link); }
};

// Zero passes because it ends a list. With a count of 5, links 0 to 4 pass, while 5 and -1 do not.
bool valid_link(std::int32_t link, std::int32_t count) { return link == 0 || (link > 0 && link < count); }

}  // namespace

std::int16_t read_structure_link(Module& m, std::int16_t n, StructureLinkRecord& link) {
    OpenFiles files(m);
    return read_structure_link(files, n, link);
}

std::int16_t write_structure_link(Module& m, std::int16_t n, const StructureLinkRecord& link) {
    OpenFiles files(m);
    return write_structure_link(files, n, link);
}

std::int16_t read_structure_link(OpenFiles& files, std::int16_t n, StructureLinkRecord& link) {
    // The number comes back whether or not a record was read, so the return value does not tell
    // the caller that link was filled.
    if (const auto read = files.record<StructureLinkRecord>(n)) link = *read;
    return n;
}

std::int16_t write_structure_link(OpenFiles& files, std::int16_t n, const StructureLinkRecord& link) {
    Module& m = files.module();
    if (n < 0) return 0;
    if (n == 0) n = take_free_record<StructureLinkRecord>(files, m.flags.structure_list_used_up);
    RecordFile<StructureLinkRecord>& file = files.update<StructureLinkRecord>();
    // The limit holds for a number the caller gave as well as for one just taken, and
    // max_record_number itself is already too high.
    if (n >= max_record_number) file_full(m, StructureLinkRecord::file_name);
    if (!file.write(n, link)) write_failed(m, StructureLinkRecord::file_name);
    return n;
}

std::int16_t add_structure_link(Module& m, std::int16_t parent_rec, std::int16_t component_rec, ItemRecord& parent,
                                ItemRecord& component, StructureLinkRecord& link) {
    OpenFiles files(m);
    return add_structure_link(files, parent_rec, component_rec, parent, component, link);
}

std::int16_t add_structure_link(OpenFiles& files, std::int16_t parent_rec, std::int16_t component_rec,
                                ItemRecord& parent, ItemRecord& component, StructureLinkRecord& link) {
    Module& m = files.module();
    // An item that contains itself would be a structure without a bottom.
    if (parent_rec == component_rec || parent_rec < 1 || component_rec < 1) return 0;

    std::int16_t parent_last = 0;
    std::int16_t component_last = 0;
    {
        // Both lists are followed to their ends before a record is taken, so damage in either one
        // leaves the module with no neighbour or item changed.
        const RecordFile<StructureLinkRecord>& links = files.read<StructureLinkRecord>();
        parent_last = last_or_leave(m, parent_structure_chain, links, parent);
        component_last = last_or_leave(m, component_structure_chain, links, component);
    }
    // The number is needed before the link is written, because both lists have to point at it.
    const std::int16_t c = take_free_record<StructureLinkRecord>(files, m.flags.structure_list_used_up);

    LinkRecords records{files};
    parent_structure_chain.append(
        records, parent, [&](const ItemRecord& changed) { write_item(files, parent_rec, changed); }, parent_last, c,
        link);
    component_structure_chain.append(
        records, component, [&](const ItemRecord& changed) { write_item(files, component_rec, changed); },
        component_last, c, link);
    link.set_component_item_rec(component_rec);
    link.set_parent_item_rec(parent_rec);
    // Written after both appends, so the record carries what they set in link together with the
    // two item numbers.
    write_structure_link(files, c, link);

    // A parent at level 1 with a component at level 2 becomes 3; a parent already at 3 stays there
    // and is not written again.
    if (parent.structure_level() <= component.structure_level()) {
        parent.set_structure_level(static_cast<std::int16_t>(component.structure_level() + 1));
        write_item(files, parent_rec, parent);
    }
    return c;
}

void unlink_structure_link(Module& m, std::int16_t r, StructureLinkRecord& link) {
    OpenFiles files(m);
    unlink_structure_link(files, r, link);
}

void unlink_structure_link(OpenFiles& files, std::int16_t r, StructureLinkRecord& link) {
    Module& m = files.module();
    // Every link is checked before the first write.
    {
        const std::int32_t links = files.read<StructureLinkRecord>().count();
        if (r < 1 || r >= links) chain_damaged(m, StructureLinkRecord::file_name, r);
        const std::int32_t neighbours[] = {link.prev_in_parent(), link.next_in_parent(), link.prev_in_component(),
                                           link.next_in_component()};
        for (std::int32_t n : neighbours) {
            if (!valid_link(n, links)) chain_damaged(m, StructureLinkRecord::file_name, n);
        }
        const std::int32_t items = item_count(files);
        // The item number matters only when the link is first on that list, since only then does
        // the item's own head change.
        if (link.prev_in_parent() == 0 && !valid_link(link.parent_item_rec(), items)) {
            chain_damaged(m, ItemRecord::file_name, link.parent_item_rec());
        }
        if (link.prev_in_component() == 0 && !valid_link(link.component_item_rec(), items)) {
            chain_damaged(m, ItemRecord::file_name, link.component_item_rec());
        }
    }

    // The item whose list starts with the link is read, changed and
    // written on its own; a free link's item 0 is left alone.
    LinkRecords records{files};
    ItemRecord item;
    // Gives back a function that the unlinking calls with the change to make. It holds item_rec by
    // value, because the parameter is gone by the time the function runs, and reads the item anew,
    // so a change already written to the same item is kept.
    auto change_item = [&](std::int16_t item_rec) {
        return [&files, &item, item_rec](auto set_head) {
            if (item_rec == 0) return;
            read_item(files, item_rec, item);
            set_head(item);
            write_item(files, item_rec, item);
        };
    };
    parent_structure_chain.unlink(records, link, change_item(link.parent_item_rec()));
    component_structure_chain.unlink(records, link, change_item(link.component_item_rec()));

    // The item numbers are cleared only after both lists are mended: change_item leaves item 0
    // alone, so clearing them earlier would leave a list head pointing at the freed link.
    link.set_component_item_rec(0);
    link.set_parent_item_rec(0);
    write_structure_link(files, r, link);
}

void remove_structure(Module& m, std::int16_t parent_rec, ItemRecord& parent) {
    OpenFiles files(m);
    remove_structure(files, parent_rec, parent);
}

void remove_structure(OpenFiles& files, std::int16_t parent_rec, ItemRecord& parent) {
    // The whole list is followed before the first link is freed, so a
    // damaged list is reported with nothing changed.
    std::vector<std::int16_t> links;
    walk_or_leave(files.module(), parent_structure_chain, files.read<StructureLinkRecord>(), parent,
                  [&](std::int16_t rec, const StructureLinkRecord&) { links.push_back(rec); });
    for (std::int16_t rec : links) {
        StructureLinkRecord link;
        // Read again here because freeing the link before it changed this one. On a list 4, 7, 9,
        // once 4 is gone 7 is the first link; a copy from the walk would still name 4 as its
        // predecessor, and the parent's head would not move on to 9.
        read_structure_link(files, rec, link);
        unlink_structure_link(files, rec, link);
    }
    // Unlinking changed the parent through a copy of its own, so the caller's parent still names
    // the old first link. Adding links with that stale item would follow a list that no longer
    // exists.
    read_item(files, parent_rec, parent);
}

}  // namespace qk
