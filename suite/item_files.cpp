/*
 * Turns item records into the item file and its two indexes, a binary search tree and a sorted
 * list. Both indexes refer to items by their position in the record vector, so they must be
 * rebuilt from the same vector that is written. The insertion order decides the shape of the tree
 * but not which items can be found in it. Key comparison and the test for real items are shared by
 * the index builders, which keeps the two indexes consistent.
 */
#include "suite/item_files.h"

#include <algorithm>
#include <cstring>

#include "suite/record_io.h"

namespace qk::suite {

namespace {

// Rejects both an empty number, whose first byte is 0, and the reserved key, which starts with
// byte 1.
bool is_listed(const ItemRecord& r) { return r.item_no_first_byte() > 1; }

// Keys compare as NUL-terminated byte strings.
int compare_keys(const std::string& a, const std::string& b) {
    // strcmp compares bytes as unsigned values, so case counts and the order does not depend on
    // the locale.
    return std::strcmp(a.c_str(), b.c_str());
}

// Emits the middle of the half-open range [from, to) before either half, so a parent is inserted
// ahead of its children. Seven sorted entries come out as positions 3, 1, 0, 2, 5, 4, 6, which
// gives three levels below the root; an even count takes the upper middle, position 2 of 4.
void balanced_into(const std::vector<std::int16_t>& sorted, std::size_t from, std::size_t to,
                   std::vector<std::int16_t>& out) {
    if (from >= to) return;
    std::size_t middle = from + (to - from) / 2;
    out.push_back(sorted[middle]);
    balanced_into(sorted, from, middle, out);
    balanced_into(sorted, middle + 1, to, out);
}

}  // namespace

ItemRecord make_item(const ItemSpec& s) {
    ItemRecord r;
    r.set_item_no(s.item_no);
    r.set_description(s.description);
    r.set_source_code(s.source_code);
    r.set_unit_of_measure(s.unit_of_measure);
    r.set_class_no(s.class_no);
    r.set_item_type(s.item_type);
    r.set_lead_time(s.lead_time);
    r.set_qty_on_hand(s.qty_on_hand);
    r.set_qty_on_work_orders(s.qty_on_work_orders);
    r.set_qty_allocated(s.qty_allocated);
    r.set_qty_used(s.qty_used);
    r.set_unit_price(s.unit_price);
    r.set_material_cost(s.material_cost);
    r.set_labor_cost(s.labor_cost);
    r.set_overhead_cost(s.overhead_cost);
    r.set_material_cost_2(s.material_cost_2);
    r.set_labor_cost_2(s.labor_cost_2);
    r.set_overhead_cost_2(s.overhead_cost_2);
    return r;
}

// Starts at 1 because record 0 is already represented by the root and must not be inserted.
std::vector<std::int16_t> record_order(const std::vector<ItemRecord>& records) {
    std::vector<std::int16_t> order;
    for (std::size_t n = 1; n < records.size(); ++n)
        if (is_listed(records[n])) order.push_back(static_cast<std::int16_t>(n));
    return order;
}

std::vector<std::int16_t> balanced_order(const std::vector<ItemRecord>& records) {
    std::vector<std::int16_t> sorted = record_order(records);
    // Sorts record numbers, not records, and keeps equal item numbers in file order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::int16_t a, std::int16_t b) {
        return compare_keys(records[a].item_no(), records[b].item_no()) < 0;
    });
    std::vector<std::int16_t> order;
    balanced_into(sorted, 0, sorted.size(), order);
    return order;
}

// Creates the nodes first and then just sets links, so a node's number never depends on the
// insertion order. With record 1 "B" and record 2 "A" inserted in that order, node 0 gets node 2
// on its right, and node 2 gets node 3 on its left.
std::vector<ItemTreeNode> build_item_tree(const std::vector<ItemRecord>& records,
                                          const std::vector<std::int16_t>& insertion_order) {
    // The highest node number equals records.size() and has to fit an int16, so 32766 records are
    // the most accepted.
    if (records.size() + 1 > 32767) throw SuiteError("too many item records for the item tree");
    std::vector<ItemTreeNode> nodes(records.size() + 1);
    // An empty vector still yields a root, with the standard reserved key.
    ItemRecord reserved = records.empty() ? ItemRecord::reserved() : records[0];
    nodes[0].set_key(reserved.item_no());
    nodes[0].set_item_record(0);
    nodes[0].set_left(ItemTreeNode::none);
    nodes[0].set_right(ItemTreeNode::none);
    for (std::size_t n = 0; n < records.size(); ++n) {
        ItemTreeNode& node = nodes[n + 1];
        node.set_key(records[n].item_no());
        node.set_item_record(static_cast<std::int16_t>(n));
        node.set_left(ItemTreeNode::none);
        node.set_right(ItemTreeNode::none);
    }
    std::vector<bool> inserted(records.size(), false);
    for (std::int16_t n : insertion_order) {
        // A record inserted twice would meet its own node on the way down and end up linked
        // beneath itself, closing a loop that later descents never leave.
        if (n < 1 || static_cast<std::size_t>(n) >= records.size() || inserted[n])
            throw SuiteError("item record " + std::to_string(n) + " cannot be inserted into the tree");
        inserted[n] = true;
        std::string key = records[n].item_no();
        std::int16_t k = 0;
        for (;;) {
            ItemTreeNode& node = nodes[k];
            // Equal keys count as not smaller and go right, so a search must look on to the right
            // for further duplicates.
            bool smaller = compare_keys(key, node.key()) < 0;
            std::int16_t next = smaller ? node.left() : node.right();
            if (next == ItemTreeNode::none) {
                if (smaller)
                    node.set_left(static_cast<std::int16_t>(n + 1));
                else
                    node.set_right(static_cast<std::int16_t>(n + 1));
                break;
            }
            k = next;
        }
    }
    return nodes;
}

// The scan includes record 0, which drops out by its first byte and not by its number.
std::vector<ItemSortEntry> build_sort_index(const std::vector<ItemRecord>& records) {
    std::vector<std::int16_t> listed;
    for (std::size_t n = 0; n < records.size(); ++n)
        if (is_listed(records[n])) listed.push_back(static_cast<std::int16_t>(n));
    std::stable_sort(listed.begin(), listed.end(), [&](std::int16_t a, std::int16_t b) {
        return compare_keys(records[a].item_no(), records[b].item_no()) < 0;
    });
    std::vector<ItemSortEntry> entries;
    for (std::int16_t n : listed) {
        ItemSortEntry e;
        e.set_item_no(records[n].item_no());
        e.set_class_no(records[n].class_no());
        e.set_item_record(n);
        entries.push_back(e);
    }
    return entries;
}

void write_item_files(const std::string& data_dir, const std::vector<ItemRecord>& records,
                      const std::vector<std::int16_t>& insertion_order) {
    // Built before the first write, so an order the tree refuses leaves the files on disk
    // untouched.
    auto nodes = build_item_tree(records, insertion_order);
    write_records(in_dir(data_dir, ItemRecord::file_name), records);
    write_records(in_dir(data_dir, ItemTreeNode::file_name), nodes);
    write_records(in_dir(data_dir, ItemSortEntry::file_name), build_sort_index(records));
}

void write_item_files(const std::string& data_dir, const std::vector<ItemRecord>& records) {
    write_item_files(data_dir, records, record_order(records));
}

// The tree file is not touched: this refreshes the sorted index alone, replacing it with one made
// from the records now on file.
int rebuild_sort_index(const std::string& data_dir) {
    auto records = read_records<ItemRecord>(in_dir(data_dir, ItemRecord::file_name));
    auto entries = build_sort_index(records);
    write_records(in_dir(data_dir, ItemSortEntry::file_name), entries);
    return static_cast<int>(entries.size());
}

}  // namespace qk::suite
