// The item tree rule against the module's search: the check finds nothing
// wrong with a tree exactly when a search for every live item's number,
// as the module searches, ends on a node naming that item (or an item of
// the same number). Random trees, sound and damaged, of few distinct
// numbers so that equal keys are common.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "suite/check_data.h"
#include "suite/check_rules.h"
#include "suite/item_files.h"

namespace {

using namespace qk;
using namespace qk::suite;

// The node a search for the number ends on, as the module searches: from
// node 0, smaller keys left, greater and equal right; -1 when the path
// ends, leaves the file or goes round.
int module_search(const std::vector<ItemTreeNode>& nodes, const std::string& number) {
    int k = 0;
    for (std::size_t steps = 0; steps <= nodes.size(); ++steps) {
        const int order = number.compare(nodes[static_cast<std::size_t>(k)].key());
        if (order == 0) return k;
        k = order < 0 ? nodes[static_cast<std::size_t>(k)].left() : nodes[static_cast<std::size_t>(k)].right();
        if (k <= 0 || static_cast<std::size_t>(k) >= nodes.size()) return -1;
    }
    return -1;
}

bool every_item_found(const std::vector<ItemRecord>& items, const std::vector<ItemTreeNode>& nodes) {
    for (std::size_t n = 1; n < items.size(); ++n) {
        if (items[n].item_no_first_byte() <= 1) continue;
        const int k = module_search(nodes, items[n].item_no());
        if (k < 0) return false;
        const int named = nodes[static_cast<std::size_t>(k)].item_record();
        if (named == static_cast<int>(n)) continue;
        if (named < 1 || static_cast<std::size_t>(named) >= items.size() ||
            items[static_cast<std::size_t>(named)].item_no_first_byte() <= 1 ||
            items[static_cast<std::size_t>(named)].item_no() != items[n].item_no())
            return false;
    }
    return true;
}

bool check_finds_nothing(const std::vector<ItemRecord>& items, const std::vector<ItemTreeNode>& nodes) {
    CheckData d;
    d.tree.name = ItemTreeNode::file_name;
    d.tree.present = true;
    d.tree.hold(std::span<const ItemTreeNode>(nodes));
    Problems problems;
    check_item_tree(d, item_facts(items), problems);
    return problems.empty();
}

// One random change of the kinds a damaged tree shows.
void damage(std::vector<ItemTreeNode>& nodes, std::mt19937& random, const std::vector<std::string>& numbers) {
    const auto node = [&] { return std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random); };
    const auto link = [&] {
        return static_cast<std::int16_t>(
            std::uniform_int_distribution<int>(-1, static_cast<int>(nodes.size()))(random));
    };
    ItemTreeNode& at = nodes[node()];
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0: {
        ItemTreeNode& other = nodes[node()];
        const std::string key = at.key();
        at.set_key(other.key());
        other.set_key(key);
        break;
    }
    case 1: at.set_key(numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(random)]); break;
    case 2: at.set_left(link()); break;
    case 3: at.set_right(link()); break;
    default: at.set_item_record(link()); break;
    }
}

TEST(CheckItemTree, FindsNothingWrongExactlyWhenTheModulesSearchFindsEveryItem) {
    std::mt19937 random(42);
    const std::vector<std::string> numbers = {"A", "AB", "B", "BA", "C", "CC", "D", "E"};
    int sound = 0;
    int unsound = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<ItemRecord> items(std::uniform_int_distribution<std::size_t>(2, 24)(random));
        items[0] = ItemRecord::reserved();
        for (std::size_t n = 1; n < items.size(); ++n)
            if (std::uniform_int_distribution<int>(0, 9)(random) > 0)
                items[n].set_item_no(
                    numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(random)]);
        std::vector<std::int16_t> order = record_order(items);
        std::shuffle(order.begin(), order.end(), random);
        std::vector<ItemTreeNode> nodes = build_item_tree(items, order);
        const int damages = round % 4 == 0 ? 0 : std::uniform_int_distribution<int>(1, 2)(random);
        for (int k = 0; k < damages; ++k) damage(nodes, random, numbers);
        const bool expected = every_item_found(items, nodes);
        ASSERT_EQ(check_finds_nothing(items, nodes), expected) << "round " << round;
        (expected ? sound : unsound) += 1;
    }
    // Both outcomes are met many times, damaged trees among the sound ones.
    EXPECT_GT(sound, 1000);
    EXPECT_GT(unsound, 500);
}

}  // namespace
