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

// A link to a child: -1 and 0 end the path, as in the module's search.
bool no_child(std::int32_t link) { return link == ItemTreeNode::none || link == 0; }

// A node's key.
[[gnu::always_inline]] inline TextKey key_of(const ItemTreeNode& node) { return key_in(node, key_field); }

// The marks of the walk: a node not reached, reached, and reached naming
// its own item (node n + 1 naming item n).
enum Reach : char { not_reached = 0, reached_node = 1, own_item = 2 };

// What the walk found: the mark of every node, and how many nodes it
// marked own_item.
struct Walked {
    std::vector<char> reached;
    std::size_t own_items = 0;
};

// One walk over the tree from node 0 in the order of its keys: every node
// reached once, the keys met in ascending order, and each node's key above
// the greatest of its left subtree, which is the key met just before it
// (equal keys go right); node 0's key no item's number, and every node
// reached after node 0 naming a live item of its key. So each subtree
// holds the keys of its place: the smaller ones to the left, the greater
// and equal ones to the right. None when the walk found the tree unsound.
std::optional<Walked> walk_search_tree(const Loaded<ItemTreeNode>& tree, const ItemTable& items) {
    if (tree.records.empty()) return std::nullopt;
    Walked walked{std::vector<char>(tree.records.size(), not_reached), 0};
    std::vector<char>& reached = walked.reached;
    // The nodes whose left subtree is being walked: about one for each
    // level of the tree.
    std::vector<std::int32_t> path;
    path.reserve(64);
    TextKey last;
    bool first_met = true;
    // The root of the subtree to walk next, if there is one.
    std::int32_t at = 0;
    bool subtree = true;
    for (;;) {
        // Down the left links from the subtree's root, marking each node.
        for (std::int32_t link = at; subtree;) {
            if (reached[static_cast<std::size_t>(link)] != not_reached) return std::nullopt;
            reached[static_cast<std::size_t>(link)] = reached_node;
            path.push_back(link);
            const ItemTreeNode& node = tree.records[static_cast<std::size_t>(link)];
            const std::int32_t left = node.left();
            const std::int32_t right = node.right();
            if ((!no_child(left) && !tree.in_range(left)) || (!no_child(right) && !tree.in_range(right)))
                return std::nullopt;
            // The nodes lie in no order of the walk: asked for ahead, the
            // right child is read while the left subtree is walked.
            __builtin_prefetch(&tree.records[static_cast<std::size_t>(no_child(right) ? 0 : right)]);
            subtree = !no_child(left);
            link = left;
        }
        if (path.empty()) return walked;
        const std::int32_t k = path.back();
        path.pop_back();
        const ItemTreeNode& node = tree.records[static_cast<std::size_t>(k)];
        const TextKey key = key_of(node);
        if (!first_met && (no_child(node.left()) ? key < last : !(last < key))) return std::nullopt;
        last = key;
        first_met = false;
        if (k == 0) {
            // A search stops at the first node of its key, and node 0 names
            // no item: its key must be no item's number (the module's is
            // the reserved record's, whose first byte is 1).
            if ((key.high >> 56) > 1) return std::nullopt;
        } else {
            const std::int32_t n = node.item_record();
            if (n < 1 || static_cast<std::size_t>(n) >= items.size() ||
                !items.live_numbered(static_cast<std::size_t>(n), key))
                return std::nullopt;
            if (n == k - 1) {
                reached[static_cast<std::size_t>(k)] = own_item;
                ++walked.own_items;
            }
        }
        at = node.right();
        subtree = !no_child(at);
    }
}

// Whether the tree is a search tree whose every node reached names a live
// item of its key, and in which each live item's own node (n + 1) is
// reached with the item's number. Then a search, as the module searches,
// finds every item on a node of its number, and there is nothing to report;
// when this does not hold the items are searched one by one, which names
// the faults. Linear; a node the walk found naming its own item holds the
// item's number already.
bool tree_finds_every_item(const CheckData& d, const ItemTable& items) {
    const std::optional<Walked> walked = walk_search_tree(d.tree, items);
    if (!walked) return false;
    // Each live item on its own node, as the module keeps them: nothing
    // more to look at.
    if (walked->own_items == items.live_count()) return true;
    const auto& nodes = d.tree.records;
    for (std::size_t n = 1; n < items.size(); ++n) {
        if (!items[n].live) continue;
        if (n + 1 >= nodes.size()) return false;
        const char mark = walked->reached[n + 1];
        if (mark == own_item) continue;
        if (mark == not_reached || key_of(nodes[n + 1]) != items.number(n)) return false;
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
        const std::string number = text_of(items.number(static_cast<std::size_t>(n)));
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
            items.live_numbered(static_cast<std::size_t>(named), items.number(static_cast<std::size_t>(n))))
            continue;
        problems.add({d.tree.name, k, item_record,
                      "is " + std::to_string(named) + ", but the node's key " + quoted(number) + " is the number of " +
                          ItemRecord::file_name + " record " + std::to_string(n),
                      std::to_string(n)});
    }
}

}  // namespace

void check_item_tree(const CheckData& d, const ItemTable& items, Problems& problems) {
    if (!tree_finds_every_item(d, items)) search_every_item(d, items, problems);
}

}  // namespace qk::suite
