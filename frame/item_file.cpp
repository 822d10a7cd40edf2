#include "frame/item_file.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frame/data_lock_section.h"
#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "platform/chain_walk.h"
#include "platform/keys.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// The run goes on after these notices, so inside a locked section (an
// order update creating its sales order item) they wait until the lock is
// back.
void tell_error(Module& m, const std::string& text) {
    m.data_lock.after_release([&m, text] {
        ui::beep(m.display, 500, ui::error_beep_ms);
        ui::show_message(m.display, true, "", text);
    });
}

// Reads item rec; false when there is no such record in the file. The file
// is opened for reading only: a listing reads items of a file it may not
// write.
bool read_item(Module& m, std::int32_t rec, ItemRecord& record) {
    const RecordFile<ItemRecord> file = open_read<ItemRecord>(m);
    if (rec < 0 || rec > max_record_number) return false;
    const auto read = file.read(rec);
    if (read) record = *read;
    return read.has_value();
}

// The reserved-record guard of development mode: such a write ends the run.
void guard_reserved_write(Module& m, const ItemRecord& record) {
    if (!m.switches.development_mode || record.item_no_first_byte() != 1) return;
    leave_with_notice(
        m,
        [&m] {
            ui::put_text(m.display, "\n\r Attempting to Write Item Record with 1st char. 1");
            m.console().read_key();
        },
        1);
}

}  // namespace

WorkingItemRecord::WorkingItemRecord(Module& m)
    : memory_(allocate_working(m, "ITEM STRUCTURE", ItemRecord::size)) {}

std::int16_t item_record_io(Module& m, ItemIo io, std::int32_t rec, ItemRecord& record) {
    if (io == ItemIo::read) {
        read_item(m, rec, record);
        return static_cast<std::int16_t>(rec);
    }
    const Written written = write_item_record(m, rec, record);
    tell_refusal(m, written);
    return written.rec;
}

Written write_item_record(Module& m, std::int32_t rec, const ItemRecord& record) {
    guard_reserved_write(m, record);
    if (rec < 0 || rec > max_record_number) return {};
    RecordFile<ItemRecord> file = open_update<ItemRecord>(m);
    std::int32_t n = rec;
    if (n == 0) {
        n = file.count();
        if (n >= max_record_number) return Written::refused("QKITEM.DAT IS FULL - NO ROOM FOR ANOTHER ITEM");
        // Record 0 is the suite's: a new item never takes it, even in a file
        // that has none yet.
        n = std::max(n, 1);
    }
    // A write that fails may have been cut short, leaving the item half new,
    // half old: what it held is put back (an item added at the end is cut
    // off by the file layer).
    const std::optional<ItemRecord> before = file.read(n);
    if (file.write(n, record)) return {static_cast<std::int16_t>(n), {}};
    if (before && !file.write(n, *before))
        return Written::refused("CAN'T WRITE QKITEM.DAT - RECORD " + std::to_string(n) + " IS LEFT DAMAGED");
    return Written::refused("CAN'T WRITE QKITEM.DAT - ITEM NOT SAVED");
}

namespace {

// The search of find_item over the nodes node_at(k) gives (nothing for a
// node that is not there).
template <typename NodeAt>
std::int16_t search_tree(std::int32_t count, NodeAt node_at, std::string_view item_no) {
    ChainWalk walk(count);
    std::int32_t k = 0;
    for (;;) {
        const std::optional<ItemTreeNode> read = node_at(k);
        if (!read) return -1;
        const ItemTreeNode& node = *read;
        const std::string key = node.key();
        const int order = item_no.compare(key);
        if (order == 0) return node.item_record();
        const std::int32_t next = order < 0 ? node.left() : node.right();
        if (next == ItemTreeNode::none) return -1;
        // A link back to the root, outside the file, or a path longer than
        // the tree has nodes: the tree is damaged and the key not findable.
        if (!walk.follow(next) || walk.steps() > count) return -1;
        k = next;
    }
}

}  // namespace

std::int16_t find_item(const RecordFile<ItemTreeNode>& tree, std::string_view item_no) {
    return search_tree(
        tree.count(), [&tree](std::int32_t k) { return tree.read(k); }, item_no);
}

std::int16_t find_item(std::span<const ItemTreeNode> tree, std::string_view item_no) {
    const auto count = static_cast<std::int32_t>(tree.size());
    return search_tree(
        count,
        [&tree, count](std::int32_t k) -> std::optional<ItemTreeNode> {
            if (k < 0 || k >= count) return std::nullopt;
            return tree[static_cast<std::size_t>(k)];
        },
        item_no);
}

namespace {

// The item the tree named as rec: lookup_item's checks of the node.
std::optional<Found<ItemRecord>> item_named(Module& m, std::int16_t rec, std::string_view item_no) {
    // Record 0 is not an item, and a node pointing past the end of the item
    // file finds nothing.
    ItemRecord record;
    if (rec <= 0 || !read_item(m, rec, record) || record.is_free()) return std::nullopt;
    // The node must lead to the item it is the key of: one that leads to
    // another item would have every later write land on the wrong item.
    if (record.item_no() != item_no) {
        tell_error(m, "QKIDX2.DAT IS DAMAGED - " + std::string(item_no) + " LEADS TO ANOTHER ITEM");
        return std::nullopt;
    }
    return Found<ItemRecord>{rec, record};
}

}  // namespace

std::optional<Found<ItemRecord>> lookup_item(Module& m, std::string_view item_no) {
    std::int16_t rec;
    {
        const RecordFile<ItemTreeNode> tree = open_read<ItemTreeNode>(m);
        rec = find_item(tree, item_no);
    }
    return item_named(m, rec, item_no);
}

std::optional<Found<ItemRecord>> lookup_item_in_whole_tree(Module& m, std::string_view item_no) {
    const std::int16_t rec = find_item(open_read<ItemTreeNode>(m).read_all(), item_no);
    return item_named(m, rec, item_no);
}

bool add_item_to_tree(Module& m, std::int32_t rec, const ItemRecord& record) {
    const std::int32_t node_no = rec + 1;
    RecordFile<ItemTreeNode> tree = open_update<ItemTreeNode>(m);
    // The path is followed in the tree read whole: a branch of many items
    // added in order (the sales order items SO-...) is long.
    const std::vector<ItemTreeNode> nodes = tree.read_all();
    const auto count = static_cast<std::int32_t>(nodes.size());
    const std::string key = record.item_no();
    ChainWalk walk(count);
    std::int32_t k = 0;
    ItemTreeNode node;
    bool damaged = rec <= 0 || node_no > max_record_number;
    bool go_left = false;
    while (!damaged) {
        // The new node must not already be on the path: writing it would cut
        // its subtrees off.
        if (k == node_no || k >= count) {
            damaged = true;
            break;
        }
        node = nodes[static_cast<std::size_t>(k)];
        go_left = key.compare(node.key()) < 0;
        const std::int32_t next = go_left ? node.left() : node.right();
        if (next == ItemTreeNode::none) break;
        if (!walk.follow(next) || walk.steps() > count) {
            damaged = true;
            break;
        }
        k = next;
    }
    if (damaged) {
        tell_error(m, "QKIDX2.DAT IS DAMAGED - ITEM NOT ADDED TO THE INDEX");
        return false;
    }
    ItemTreeNode leaf;
    leaf.set_key(key);
    leaf.set_item_record(static_cast<std::int16_t>(rec));
    leaf.set_left(ItemTreeNode::none);
    leaf.set_right(ItemTreeNode::none);
    // The new node is written before it is linked, so an interrupted insert
    // never leaves a link to a node that is not there.
    if (!tree.write(node_no, leaf)) {
        tell_error(m, "CAN'T WRITE QKIDX2.DAT - ITEM NOT ADDED TO THE INDEX");
        return false;
    }
    if (go_left)
        node.set_left(static_cast<std::int16_t>(node_no));
    else
        node.set_right(static_cast<std::int16_t>(node_no));
    if (!tree.write(k, node)) {
        tell_error(m, "CAN'T WRITE QKIDX2.DAT - ITEM NOT ADDED TO THE INDEX");
        return false;
    }
    return true;
}

std::optional<Found<ItemRecord>> ask_item_number(Module& m, std::string_view prompt, std::string& buffer) {
    for (;;) {
        buffer.clear();
        if (ui::input_field(m.display, prompt, buffer, 15, true) != 0) return std::nullopt;
        if (auto found = lookup_item(m, buffer)) return found;
        ui::put_text(m.display, "   This is not a valid Item number.");
        ui::beep(m.display, 500, ui::refused_beep_ms);
    }
}

std::int16_t store_item(Module& m, std::int32_t rec, ItemRecord& record) {
    // The suite rebuilds its sorted index QKIDX1.DAT from these flags.
    m.config.set_item_sort_stale(1);
    m.config.set_items_added(1);
    const Written written = write_item_record(m, rec, record);
    if (!written) leave_refused(m, written);
    if (rec == 0) add_item_to_tree(m, written.rec, record);
    return written.rec;
}

}  // namespace qk
