/*
 * Tests the chains that tie parent items to their components through link records. Each link in
 * use sits on two doubly linked lists at once, one headed in the parent item and one in the
 * component item. The helpers add links and walk either list from its head, checking the back
 * links and the owner on the way. The tests add links, take them out singly or for a whole parent,
 * and read the files back to see that both lists still hold together. They also cover the parent's
 * level, the reuse of free records and an item offered as its own component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

class StructureLinks : public OrderFiles {
protected:
    void set_level(std::int16_t rec, std::int16_t level) {
        ItemRecord it = item(rec);
        it.set_structure_level(level);
        put(ItemRecord::file_name, rec, it);
    }
    // As the order update adds a link: parent in the primary record,
    // component in the secondary, qty_per set in link A.
    std::int16_t link(std::int16_t parent, std::int16_t component, float qty) {
        // Both items are read just before the call, so their list heads are current. Link A
        // carries only the quantity; the item numbers found in the stored link are filled in by
        // the call. The result is the link's record number, or 0 when no link is made.
        ItemRecord p = item(parent);
        ItemRecord c = item(component);
        StructureLinkRecord a;
        a.set_qty_per(qty);
        return add_structure_link(m(), parent, component, p, c, a);
    }
    StructureLinkRecord link_at(std::int16_t n) { return get<StructureLinkRecord>(StructureLinkRecord::file_name, n); }
    // The link numbers on the parent's list, in order. The first link must have 0 as its previous
    // one, and the limit of 50 ends the walk if damaged links form a loop.
    std::vector<std::int16_t> parent_list(std::int16_t parent) {
        std::vector<std::int16_t> out;
        std::int16_t prev = 0;
        for (std::int16_t n = item(parent).first_structure_link(); n != 0 && out.size() < 50;
             n = link_at(n).next_in_parent()) {
            EXPECT_EQ(link_at(n).prev_in_parent(), prev);
            EXPECT_EQ(link_at(n).parent_item_rec(), parent);
            out.push_back(n);
            prev = n;
        }
        return out;
    }
    // The same walk along the other list, headed in the component item.
    std::vector<std::int16_t> component_list(std::int16_t component) {
        std::vector<std::int16_t> out;
        std::int16_t prev = 0;
        for (std::int16_t n = item(component).first_where_used_link(); n != 0 && out.size() < 50;
             n = link_at(n).next_in_component()) {
            EXPECT_EQ(link_at(n).prev_in_component(), prev);
            EXPECT_EQ(link_at(n).component_item_rec(), component);
            out.push_back(n);
            prev = n;
        }
        return out;
    }
};

TEST_F(StructureLinks, ParentLevelRisesAboveItsComponentOnly) {
    struct Case {
        std::int16_t parent_level;
        std::int16_t component_level;
        std::int16_t expected;
    };
    // The parent ends at the larger of its own level and the component's plus one: 5 over 2 stays
    // 5, while 5 over 5 becomes 6.
    for (const Case& c : {Case{5, 2, 5}, Case{5, 7, 8}, Case{5, 5, 6}, Case{0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.parent_level) + " over " + std::to_string(c.component_level));
        // Fresh files for each case, so the link is record 1 every time.
        init_files();
        set_level(1, c.parent_level);
        set_level(2, c.component_level);
        EXPECT_EQ(link(1, 2, 3.0f), 1);
        EXPECT_EQ(item(1).structure_level(), c.expected);
        EXPECT_EQ(item(2).structure_level(), c.component_level);
        EXPECT_EQ(item(1).item_no(), "ITEM1");  // the rest of the record as it was
    }
}

TEST_F(StructureLinks, LinksChainOnBothSides) {
    // Links a and b share parent 1, while a and c share component 2, so link a has a different
    // successor on each of its lists.
    const std::int16_t a = link(1, 2, 2.0f);
    const std::int16_t b = link(1, 3, 0.5f);
    const std::int16_t c = link(4, 2, 1.0f);
    EXPECT_EQ(parent_list(1), (std::vector<std::int16_t>{a, b}));
    EXPECT_EQ(parent_list(4), (std::vector<std::int16_t>{c}));
    EXPECT_EQ(component_list(2), (std::vector<std::int16_t>{a, c}));
    EXPECT_EQ(component_list(3), (std::vector<std::int16_t>{b}));
    StructureLinkRecord rb = link_at(b);
    EXPECT_EQ(rb.component_item_rec(), 3);
    EXPECT_EQ(rb.parent_item_rec(), 1);
    EXPECT_EQ(rb.qty_per(), 0.5f);
    // Record 0 and three links, 28 bytes each.
    EXPECT_EQ(bytes(StructureLinkRecord::file_name).size(), 4u * 28);
}

TEST_F(StructureLinks, RemovingTheStructureFreesEveryLinkOfTheParent) {
    const std::int16_t a = link(1, 2, 2.0f);
    const std::int16_t b = link(1, 3, 1.0f);
    const std::int16_t other = link(4, 2, 1.0f);
    ItemRecord parent = item(1);
    // Changed in memory only, so the comparison with the file below fails unless the call reads
    // the parent again.
    parent.set_description("STALE COPY");
    remove_structure(m(), 1, parent);
    // The parent is read again afterwards.
    EXPECT_EQ(parent, item(1));
    EXPECT_EQ(item(1).first_structure_link(), 0);
    EXPECT_TRUE(parent_list(1).empty());
    EXPECT_EQ(component_list(2), (std::vector<std::int16_t>{other}));
    EXPECT_TRUE(component_list(3).empty());
    // A freed link has 0 for both of its items.
    for (std::int16_t n : {a, b}) {
        EXPECT_EQ(link_at(n).component_item_rec(), 0);
        EXPECT_EQ(link_at(n).parent_item_rec(), 0);
    }
    // This link followed a on the list of component 2 and must outlive it.
    EXPECT_EQ(parent_list(4), (std::vector<std::int16_t>{other}));
}

TEST_F(StructureLinks, UnlinkInTheMiddleOfBothLists) {
    // Three links between the same two items, so b has a neighbour on each side in both lists.
    const std::int16_t a = link(1, 2, 1.0f);
    const std::int16_t b = link(1, 2, 2.0f);
    const std::int16_t c = link(1, 2, 3.0f);
    StructureLinkRecord mid = link_at(b);
    unlink_structure_link(m(), b, mid);
    EXPECT_EQ(parent_list(1), (std::vector<std::int16_t>{a, c}));
    EXPECT_EQ(component_list(2), (std::vector<std::int16_t>{a, c}));
    EXPECT_EQ(link_at(b).qty_per(), 2.0f);  // freed, the rest left as it was
    EXPECT_EQ(link_at(b).parent_item_rec(), 0);
}

TEST_F(StructureLinks, TheLinkListIsUsedBeforeAppending) {
    StructureLinkRecord zero;
    put(StructureLinkRecord::file_name, 2, zero);  // records 1 and 2 free
    // The second number of an entry marks it as used: record 2 is on offer, while record 1 is
    // already taken as far as the list goes.
    const std::vector list{FreeRecordEntry::reserved(), FreeRecordEntry::make(2, 0), FreeRecordEntry::make(1, 1)};
    write_records_file(dir_ / StructureLinkRecord::free_list_name, list);
    EXPECT_EQ(link(1, 2, 1.0f), 2);
    // Only the mark of the entry for record 2 has gone from 0 to 1.
    EXPECT_EQ(list_entries(bytes(StructureLinkRecord::free_list_name)),
              (std::vector<std::pair<int, int>>{{-1, 1}, {2, 1}, {1, 1}}));
    EXPECT_FALSE(m().flags.structure_list_used_up);
    // No unused entry is left, so the link is appended as record 3, although record 1 is empty.
    // The flag is set by this fruitless search, not by taking the last entry.
    EXPECT_EQ(link(1, 3, 1.0f), 3);
    EXPECT_TRUE(m().flags.structure_list_used_up);
}

TEST_F(StructureLinks, AnItemIsNeverItsOwnComponent) {
    const std::string before = bytes(StructureLinkRecord::file_name);
    // Refused with 0 before anything is written: the link file and the item's list head stay as
    // they were.
    EXPECT_EQ(link(2, 2, 1.0f), 0);
    EXPECT_EQ(bytes(StructureLinkRecord::file_name), before);
    EXPECT_EQ(item(2).first_structure_link(), 0);
}

}  // namespace
}  // namespace qk::test
