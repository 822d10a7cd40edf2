// The item search tree QKIDX2.DAT: a search for each item's number, as the
// module searches, ends on a node of that item.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/check_rules.h"

namespace qk::suite {

namespace {

constexpr Field key_field = field_named(ItemTreeNode::fields, "key");
constexpr Field item_no_field = field_named(ItemRecord::fields, "item_no");

// Where a node lies in the tree: the keys its subtree must hold are at
// least low (when there is one) and below high (when there is one).
struct Place {
    std::int32_t node = 0;
    std::optional<std::string_view> low;
    std::optional<std::string_view> high;
};

// A link to a child: -1 and 0 end the path, as in the module's search.
bool no_child(std::int32_t link) { return link == ItemTreeNode::none || link == 0; }

// Whether a node's key lies within the bounds of its place.
bool in_place(const Place& at, std::string_view key) {
    if (at.low && key < *at.low) return false;
    return !at.high || key < *at.high;
}

// The key of every node, read out once.
std::vector<std::string_view> node_keys(const Loaded<ItemTreeNode>& tree) {
    std::vector<std::string_view> keys(tree.records.size());
    for (std::size_t k = 0; k < keys.size(); ++k) keys[k] = text_in(tree.records[k], key_field);
    return keys;
}

// One walk over the tree from node 0: every node reached once, its key in
// its place (smaller keys to the left, greater and equal ones to the
// right). The nodes reached, or none when the walk found the tree unsound
// (a tree without its node 0 among them).
std::optional<std::vector<bool>> walk_search_tree(const Loaded<ItemTreeNode>& tree,
                                                  const std::vector<std::string_view>& keys) {
    if (tree.records.empty()) return std::nullopt;
    std::vector<bool> reached(tree.records.size(), false);
    std::vector<Place> places{Place{}};
    while (!places.empty()) {
        const Place at = places.back();
        places.pop_back();
        if (reached[static_cast<std::size_t>(at.node)]) return std::nullopt;
        reached[static_cast<std::size_t>(at.node)] = true;
        const ItemTreeNode& node = tree.records[static_cast<std::size_t>(at.node)];
        const std::string_view key = keys[static_cast<std::size_t>(at.node)];
        if (!in_place(at, key)) return std::nullopt;
        const std::int32_t left = node.left();
        const std::int32_t right = node.right();
        if ((!no_child(left) && !tree.in_range(left)) || (!no_child(right) && !tree.in_range(right)))
            return std::nullopt;
        if (!no_child(left)) places.push_back({left, at.low, key});
        if (!no_child(right)) places.push_back({right, key, at.high});
    }
    return reached;
}

// Whether the tree is a search tree whose every node reached names a live
// item of its key, and in which each live item's own node (n + 1) is
// reached with the item's number. Then a search, as the module searches,
// finds every item on a node of its number, and there is nothing to report;
// when this does not hold the items are searched one by one, which names
// the faults. Linear, and the items are read in file order, not in the
// order of the walk.
bool tree_finds_every_item(const CheckData& d, const ItemNumbers& numbers) {
    const std::vector<std::string_view> keys = node_keys(d.tree);
    const std::optional<std::vector<bool>> reached = walk_search_tree(d.tree, keys);
    if (!reached) return false;
    const auto& nodes = d.tree.records;
    const auto number_of = [&numbers](std::int32_t n) {
        return n >= 1 && static_cast<std::size_t>(n) < numbers.size() ? numbers[static_cast<std::size_t>(n)]
                                                                        : std::string_view();
    };
    for (std::size_t k = 1; k < nodes.size(); ++k) {
        if (!(*reached)[k]) continue;
        const std::string_view number = number_of(nodes[k].item_record());
        if (number.empty() || number != keys[k]) return false;
    }
    for (std::size_t n = 1; n < numbers.size(); ++n) {
        if (numbers[n].empty()) continue;
        if (n + 1 >= nodes.size() || !(*reached)[n + 1] || keys[n + 1] != numbers[n]) return false;
    }
    return true;
}

// The node a search for the key ends on, as the module searches: from
// node 0, smaller keys left, greater and equal right; -1 when the key is
// not found or the path leaves the file or runs longer than the tree has
// nodes.
std::int32_t search_tree(const Loaded<ItemTreeNode>& tree, const std::string& key) {
    std::int32_t k = 0;
    for (std::int32_t steps = 0; k >= 0 && k < tree.count() && steps <= tree.count(); ++steps) {
        const ItemTreeNode& node = tree.records[static_cast<std::size_t>(k)];
        const int order = key.compare(node.key());
        if (order == 0) return k;
        k = order < 0 ? node.left() : node.right();
        if (k == ItemTreeNode::none || k == 0) return -1;
    }
    return -1;
}

void search_every_item(const CheckData& d, Problems& problems) {
    const std::string item_record(field_name<ItemTreeNode>("item_record"));
    for (std::int32_t n = 1; n < d.items.count(); ++n) {
        const ItemRecord& item = d.items.records[static_cast<std::size_t>(n)];
        if (!live_item(item)) continue;
        const std::int32_t k = search_tree(d.tree, item.item_no());
        if (k < 0) {
            problems.add({ItemRecord::file_name, n, std::string(field_name<ItemRecord>("item_no")),
                          quoted(item.item_no()) + " is not found through " + d.tree.name,
                          "found at node " + std::to_string(n + 1)});
            continue;
        }
        const std::int32_t named = d.tree.records[static_cast<std::size_t>(k)].item_record();
        if (named == n) continue;
        // Items of the same number: the search finds the first of them.
        if (d.items.in_range(named) && d.items.records[static_cast<std::size_t>(named)].item_no() == item.item_no())
            continue;
        problems.add({d.tree.name, k, item_record,
                      "is " + std::to_string(named) + ", but the node's key " + quoted(item.item_no()) +
                          " is the number of " + ItemRecord::file_name + " record " + std::to_string(n),
                      std::to_string(n)});
    }
}

}  // namespace

ItemNumbers live_item_numbers(const CheckData& d) {
    ItemNumbers numbers(d.items.records.size());
    for (std::size_t n = 1; n < numbers.size(); ++n)
        if (live_item(d.items.records[n])) numbers[n] = text_in(d.items.records[n], item_no_field);
    return numbers;
}

void check_item_tree(const CheckData& d, const ItemNumbers& numbers, Problems& problems) {
    if (!tree_finds_every_item(d, numbers)) search_every_item(d, problems);
}

}  // namespace qk::suite
