// The item search tree QKIDX2.DAT: a search for each item's number, as the
// module searches, ends on a node of that item.
#include <optional>
#include <string>
#include <vector>

#include "suite/check_rules.h"

namespace qk::suite {

namespace {

constexpr Field key_field = field_named(ItemTreeNode::fields, "key");
static_assert(key_field.width == sizeof(TextKey));

// Where a node lies in the tree: the keys its subtree must hold are at
// least low and below high. Without a bound below, low is the smallest key
// (all zeros); without one above, high is the largest (all ones), which no
// item number reaches: a node of that key makes the walk give up, and the
// item by item search that follows is exact all the same.
struct Place {
    TextKey low;
    TextKey high{~std::uint64_t{0}, ~std::uint64_t{0}};
    std::int32_t node = 0;
};

// A link to a child: -1 and 0 end the path, as in the module's search.
bool no_child(std::int32_t link) { return link == ItemTreeNode::none || link == 0; }

// Whether a node's key lies within the bounds of its place.
bool in_place(const Place& at, const TextKey& key) { return at.low <= key && key < at.high; }

// A node's key.
[[gnu::always_inline]] inline TextKey key_of(const ItemTreeNode& node) { return key_in(node, key_field); }

// One walk over the tree from node 0: every node reached once, its key in
// its place (smaller keys to the left, greater and equal ones to the
// right), and every node reached after node 0 naming a live item of its
// key. The nodes reached, or none when the walk found the tree unsound.
std::optional<std::vector<char>> walk_search_tree(const Loaded<ItemTreeNode>& tree, const ItemTable& items) {
    if (tree.records.empty()) return std::nullopt;
    std::vector<char> reached(tree.records.size(), 0);
    // The places still to visit, as a stack: about two for each level of
    // the tree, so it seldom grows.
    std::vector<Place> places(64);
    std::size_t waiting = 0;
    const auto push = [&places, &waiting](const TextKey& low, const TextKey& high, std::int32_t node) {
        if (waiting == places.size()) places.resize(2 * places.size());
        Place& place = places[waiting++];
        place.low = low;
        place.high = high;
        place.node = node;
    };
    const Place whole;
    push(whole.low, whole.high, 0);
    while (waiting > 0) {
        // Taken field by field: the place was most often pushed just before,
        // and a load as wide as the stores that made it is served from them.
        const Place& top = places[--waiting];
        Place at;
        at.low.high = top.low.high;
        at.low.low = top.low.low;
        at.high.high = top.high.high;
        at.high.low = top.high.low;
        at.node = top.node;
        if (reached[static_cast<std::size_t>(at.node)]) return std::nullopt;
        reached[static_cast<std::size_t>(at.node)] = 1;
        const ItemTreeNode& node = tree.records[static_cast<std::size_t>(at.node)];
        const std::int32_t left = node.left();
        const std::int32_t right = node.right();
        if ((!no_child(left) && !tree.in_range(left)) || (!no_child(right) && !tree.in_range(right)))
            return std::nullopt;
        // The nodes lie in no order of the walk: asked for ahead, the
        // children are read while this node and its item are looked at.
        __builtin_prefetch(&tree.records[static_cast<std::size_t>(no_child(left) ? 0 : left)]);
        __builtin_prefetch(&tree.records[static_cast<std::size_t>(no_child(right) ? 0 : right)]);
        const TextKey key = key_of(node);
        if (!in_place(at, key)) return std::nullopt;
        if (at.node != 0) {
            const std::int32_t n = node.item_record();
            if (n < 1 || static_cast<std::size_t>(n) >= items.size() || !items[static_cast<std::size_t>(n)].live ||
                items[static_cast<std::size_t>(n)].number != key)
                return std::nullopt;
        }
        if (!no_child(left)) push(at.low, key, left);
        if (!no_child(right)) push(key, at.high, right);
    }
    return reached;
}

// Whether the tree is a search tree whose every node reached names a live
// item of its key, and in which each live item's own node (n + 1) is
// reached with the item's number. Then a search, as the module searches,
// finds every item on a node of its number, and there is nothing to report;
// when this does not hold the items are searched one by one, which names
// the faults. Linear.
bool tree_finds_every_item(const CheckData& d, const ItemTable& items) {
    const std::optional<std::vector<char>> reached = walk_search_tree(d.tree, items);
    if (!reached) return false;
    const auto& nodes = d.tree.records;
    for (std::size_t n = 1; n < items.size(); ++n) {
        if (!items[n].live) continue;
        if (n + 1 >= nodes.size() || !(*reached)[n + 1] || key_of(nodes[n + 1]) != items[n].number) return false;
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

void search_every_item(const CheckData& d, const ItemTable& items, Problems& problems) {
    const std::string item_record(field_name<ItemTreeNode>("item_record"));
    for (std::int32_t n = 1; n < static_cast<std::int32_t>(items.size()); ++n) {
        const ItemFacts& item = items[static_cast<std::size_t>(n)];
        if (!item.live) continue;
        const std::string number = text_of(item.number);
        const std::int32_t k = search_tree(d.tree, number);
        if (k < 0) {
            problems.add({ItemRecord::file_name, n, std::string(field_name<ItemRecord>("item_no")),
                          quoted(number) + " is not found through " + d.tree.name,
                          "found at node " + std::to_string(n + 1)});
            continue;
        }
        const std::int32_t named = d.tree.records[static_cast<std::size_t>(k)].item_record();
        if (named == n) continue;
        // Items of the same number: the search finds the first of them.
        if (named >= 1 && static_cast<std::size_t>(named) < items.size() &&
            items[static_cast<std::size_t>(named)].live && items[static_cast<std::size_t>(named)].number == item.number)
            continue;
        problems.add({d.tree.name, k, item_record,
                      "is " + std::to_string(named) + ", but the node's key " + quoted(number) +
                          " is the number of " + ItemRecord::file_name + " record " + std::to_string(n),
                      std::to_string(n)});
    }
}

}  // namespace

void check_item_tree(const CheckData& d, const ItemTable& items, Problems& problems) {
    if (!tree_finds_every_item(d, items)) search_every_item(d, items, problems);
}

}  // namespace qk::suite
