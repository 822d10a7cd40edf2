/*
 * Exercises the item records, the tree that finds them by item number, the sort index and the
 * working record's memory, on files in a fresh folder. Many tests write a record file with a
 * matching tree from tree_of, run one operation through the module and compare its result, or the
 * raw bytes it left, with what is expected. In these files record n belongs to node n + 1, and the
 * expected node numbers rest on that rule.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/item_file.h"
#include "frame/item_sort_index.h"
#include "platform/leave.h"
#include "tests/frame/item_test_rig.h"

namespace qk {
namespace {

using test::bytes_of;
using test::ModuleRig;
using test::record_in;

// The literal is split because \x01 would otherwise take the digits after it into the hex escape.
// The leading byte 1 sorts below the letters, so with this key at the root the items named by
// letters go to its right.
ItemRecord reserved_item() {
    ItemRecord r;
    r.set_item_no("\x01" "23456789012345");
    return r;
}

ItemRecord item(const std::string& no, float price = 1.0f) {
    ItemRecord r;
    r.set_item_no(no);
    r.set_description("ITEM " + no);
    r.set_unit_price(price);
    return r;
}

ItemTreeNode node(const std::string& key, std::int16_t rec, std::int16_t left = -1, std::int16_t right = -1) {
    ItemTreeNode n;
    n.set_key(key);
    n.set_item_record(rec);
    n.set_left(left);
    n.set_right(right);
    return n;
}

// The suite's way of building the tree: node 0 holds record 0's reserved
// key, node n + 1 belongs to record n, items inserted in record order.
std::vector<ItemTreeNode> tree_of(const std::vector<ItemRecord>& items) {
    // Node 1, record 0's own, hangs nowhere.
    std::vector<ItemTreeNode> nodes{node(items[0].item_no(), 0), node(items[0].item_no(), 0)};
    // Each record gets a node even when it isn't linked, which keeps node n + 1 in step with
    // record n. M, record 1, becomes node 2 on the right of the root; D, record 2, becomes node 3
    // on the left of M.
    for (std::size_t n = 1; n < items.size(); ++n) {
        const std::int16_t me = static_cast<std::int16_t>(n + 1);
        nodes.push_back(node(items[n].item_no(), static_cast<std::int16_t>(n)));
        // An emptied record keeps its node as a place holder, but no link leads to it.
        if (items[n].item_no_first_byte() == 0) continue;
        std::size_t k = 0;
        for (;;) {
            // Only a strictly smaller key goes left, so an equal key ends up below the older one.
            const bool left = items[n].item_no() < nodes[k].key();
            const std::int16_t next = left ? nodes[k].left() : nodes[k].right();
            if (next == -1) {
                if (left)
                    nodes[k].set_left(me);
                else
                    nodes[k].set_right(me);
                break;
            }
            k = static_cast<std::size_t>(next);
        }
    }
    return nodes;
}

void write_item_files(ModuleRig& rig, const std::vector<ItemRecord>& items) {
    test::write_records_file(rig.path("QKITEM.DAT"), items);
    test::write_records_file(rig.path("QKIDX2.DAT"), tree_of(items));
}

// Records 0-10: the reserved record and ten items.
std::vector<ItemRecord> eleven_records() {
    // The order of insertion shapes the tree, and the tests' node numbers come from it. M (2) has
    // D (3) on its left and T (4) on its right. Below D hang B (5) and F (6), below T hang R (7)
    // and W (8), then A (9) and C (10) below B, and E (11) below F.
    std::vector<ItemRecord> items{reserved_item()};
    for (const char* no : {"M", "D", "T", "B", "F", "R", "W", "A", "C", "E"}) items.push_back(item(no));
    return items;
}

// The search through the file, checked against the same search in the tree
// read whole.
std::int16_t find_in_tree(ModuleRig& rig, const std::string& no) {
    const auto tree = RecordFile<ItemTreeNode>::open(rig.path("QKIDX2.DAT"), File::Mode::read);
    const std::int16_t found = find_item(*tree, no);
    EXPECT_EQ(find_item(tree->read_all(), no), found) << no;
    return found;
}

TEST(ItemFile, FirstNewItemOfAnElevenRecordFileIsRecord11AndNode12) {
    ModuleRig rig;
    write_item_files(rig, eleven_records());
    const std::string tree_before = test::read_file(rig.path("QKIDX2.DAT"));

    WorkingItemRecord work(rig.m());
    work.record = item("P", 9.5f);
    // Record number 0 asks for a new record. The answer is the number given: 11, because records 0
    // to 10 exist.
    EXPECT_EQ(store_item(rig.m(), 0, work.record), 11);

    const std::string items = test::read_file(rig.path("QKITEM.DAT"));
    ASSERT_EQ(items.size(), 12u * 200);
    EXPECT_EQ(record_in<ItemRecord>(items, 11), item("P", 9.5f));

    const std::string tree = test::read_file(rig.path("QKIDX2.DAT"));
    ASSERT_EQ(tree.size(), 13u * 22);
    EXPECT_EQ(record_in<ItemTreeNode>(tree, 12), node("P", 11, -1, -1));
    // P lies right of M (node 2), left of T (node 4), left of R (node 7).
    EXPECT_EQ(record_in<ItemTreeNode>(tree, 7).left(), 12);
    // Nothing else in the tree changed.
    for (std::int32_t k = 0; k <= 11; ++k) {
        ItemTreeNode expected = record_in<ItemTreeNode>(tree_before, k);
        if (k == 7) expected.set_left(12);
        EXPECT_EQ(record_in<ItemTreeNode>(tree, k), expected) << "node " << k;
    }
    EXPECT_EQ(find_in_tree(rig, "P"), 11);
    for (std::int16_t n = 1; n <= 10; ++n) EXPECT_EQ(find_in_tree(rig, eleven_records()[n].item_no()), n);

    // The suite must rebuild its sorted index.
    EXPECT_EQ(rig.m().config.item_sort_stale(), 1);
    EXPECT_EQ(rig.m().config.items_added(), 1);
}

TEST(ItemFile, EqualKeysGoRight) {
    ModuleRig rig;
    write_item_files(rig, eleven_records());
    ItemRecord again = item("T", 2.0f);
    EXPECT_EQ(store_item(rig.m(), 0, again), 11);
    const std::string tree = test::read_file(rig.path("QKIDX2.DAT"));
    // T is node 4; its right subtree is W (node 8), and T < W goes left.
    EXPECT_EQ(record_in<ItemTreeNode>(tree, 8).left(), 12);
    // The search stops at the first T.
    EXPECT_EQ(find_in_tree(rig, "T"), 3);
}

TEST(ItemFile, UpdatingAnItemKeepsEveryUnnamedByte) {
    ModuleRig rig;
    std::vector<ItemRecord> items = eleven_records();
    // The pattern fills bytes outside the named fields too, so a byte lost on the way through
    // shows up. The item number has to be set afterwards, because the tree is built from it.
    for (std::size_t i = 0; i < 200; ++i) items[5].bytes()[i] = static_cast<std::uint8_t>(i * 7 + 3);
    items[5].set_item_no("F");
    write_item_files(rig, items);
    const std::string before = test::read_file(rig.path("QKITEM.DAT"));

    ItemRecord r;
    EXPECT_EQ(item_record_io(rig.m(), ItemIo::read, 5, r), 5);
    r.set_qty_on_sales_orders(r.qty_on_sales_orders() + 4);
    r.set_first_so_line_link(17);
    EXPECT_EQ(item_record_io(rig.m(), ItemIo::write, 5, r), 5);

    const std::string after = test::read_file(rig.path("QKITEM.DAT"));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // For i below 1000 this wraps around to a huge value, which the i >= 5 * 200 test keeps
        // from counting. The bytes allowed to change are 1169-1170 and 1173-1176 of the file.
        const std::size_t in_record = i - 5 * 200;
        const bool changed_field = i >= 5 * 200 && ((in_record >= 169 && in_record < 171) ||
                                                    (in_record >= 173 && in_record < 177));
        if (!changed_field) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(record_in<ItemRecord>(after, 5).first_so_line_link(), 17);
}

// The offset 400 * 200 = 80000 is more than 16 bits can hold. Record 401 exists so that the
// neighbours on both sides can be compared after the write.
TEST(ItemFile, Record400LiesAtBytes80000To80199) {
    ModuleRig rig;
    std::vector<ItemRecord> items{reserved_item()};
    for (int n = 1; n <= 401; ++n) items.push_back(item("I" + std::to_string(n)));
    write_item_files(rig, items);

    ItemRecord r;
    EXPECT_EQ(item_record_io(rig.m(), ItemIo::read, 400, r), 400);
    EXPECT_EQ(r.item_no(), "I400");
    r.set_description("CHANGED");
    item_record_io(rig.m(), ItemIo::write, 400, r);
    const std::string file = test::read_file(rig.path("QKITEM.DAT"));
    EXPECT_EQ(file.substr(80000, 200), bytes_of(r));
    EXPECT_EQ(file.substr(79800, 200), bytes_of(items[399]));
    EXPECT_EQ(file.substr(80200, 200), bytes_of(items[401]));
}

TEST(ItemFile, ReadingPastTheEndLeavesTheRecordAsItWas) {
    ModuleRig rig;
    write_item_files(rig, eleven_records());
    ItemRecord r = item("KEEP");
    // Records 0 to 10 fill 2200 bytes, so record 11 starts right at the end. The call still
    // returns 11, so its result doesn't tell a caller that nothing was read.
    EXPECT_EQ(item_record_io(rig.m(), ItemIo::read, 11, r), 11);
    EXPECT_EQ(r, item("KEEP"));
}

TEST(ItemFile, LookupFindsOnlyLiveItems) {
    ModuleRig rig;
    std::vector<ItemRecord> items = eleven_records();
    write_item_files(rig, items);
    // Record 6 (R) emptied after the tree was built; a node pointing past
    // the end of the item file.
    ItemRecord emptied = items[6];
    // Clearing this one byte is enough for lookup_item to give no item. Node 7 still points to the
    // record, because the tree is built from the untouched items.
    emptied.bytes()[12] = 0;
    test::write_records_file(rig.path("QKITEM.DAT"),
                             std::vector<ItemRecord>(items.begin(), items.begin() + 6));
    {
        // Record 6 and those after it are appended in order. The inner block ends the file
        // object's life before the lookups start.
        auto file = RecordFile<ItemRecord>::open(rig.path("QKITEM.DAT"), File::Mode::update);
        file->write(6, emptied);
        for (int n = 7; n <= 10; ++n) file->write(n, items[n]);
    }
    std::vector<ItemTreeNode> tree = tree_of(items);
    tree[11].set_item_record(40);  // E points nowhere
    test::write_records_file(rig.path("QKIDX2.DAT"), tree);

    struct Case {
        const char* item_no;
        std::int16_t rec;
    } cases[] = {{"M", 1}, {"A", 8}, {"W", 7}, {"R", 0}, {"E", 0}, {"Q", 0}, {"", 0}, {"MM", 0}};
    // A rec of 0 stands for no result, which can't be mistaken for a hit since record 0 is
    // reserved. R fails on its emptied record, E on record number 40, and Q and MM have no node.
    for (const Case& c : cases) {
        const auto found = lookup_item(rig.m(), c.item_no);
        EXPECT_EQ(found ? found->rec : 0, c.rec) << c.item_no;
        if (found) {
            EXPECT_EQ(found->record, items[c.rec]) << c.item_no;
        }
    }
}

// Each case spoils one link on the way to its key, and the search has to end there. In the third,
// W leads from the root to nodes 2 and 4 and back to the root. In the fourth, U goes from node 4
// to node 8 and back to 4.
TEST(ItemFile, DamagedTreeEndsTheSearchAsNotFound) {
    struct Case {
        const char* what;
        std::int32_t node;
        bool left;
        std::int16_t link;
        const char* key;
    } cases[] = {
        {"link outside the file", 2, true, 99, "D"},
        {"negative link", 2, true, -7, "D"},
        {"link back to the root", 4, false, 0, "W"},
        {"loop between two nodes", 8, true, 4, "U"},
        {"loop onto itself", 8, false, 8, "X"},
    };
    for (const Case& c : cases) {
        ModuleRig rig;
        std::vector<ItemRecord> items = eleven_records();
        std::vector<ItemTreeNode> tree = tree_of(items);
        if (c.left)
            tree[c.node].set_left(c.link);
        else
            tree[c.node].set_right(c.link);
        test::write_records_file(rig.path("QKITEM.DAT"), items);
        test::write_records_file(rig.path("QKIDX2.DAT"), tree);
        EXPECT_EQ(find_in_tree(rig, c.key), -1) << c.what;
        EXPECT_FALSE(lookup_item(rig.m(), c.key)) << c.what;
        // Keys off the damaged path are still found.
        EXPECT_EQ(find_in_tree(rig, "M"), 1) << c.what;
    }
}

// The Enter answers the pause at the message. The item still gets its record 11, so afterwards the
// item file holds a record for which the tree has no node.
TEST(ItemFile, NewItemIsNotHungIntoADamagedTree) {
    ModuleRig rig("<Enter>");
    std::vector<ItemRecord> items = eleven_records();
    std::vector<ItemTreeNode> tree = tree_of(items);
    tree[7].set_left(7);  // R loops onto itself on the way to P
    test::write_records_file(rig.path("QKITEM.DAT"), items);
    test::write_records_file(rig.path("QKIDX2.DAT"), tree);
    const std::string tree_before = test::read_file(rig.path("QKIDX2.DAT"));
    ItemRecord p = item("P");
    EXPECT_EQ(store_item(rig.m(), 0, p), 11);
    EXPECT_EQ(test::read_file(rig.path("QKIDX2.DAT")), tree_before);
    EXPECT_TRUE(rig.was_shown("QKIDX2.DAT IS DAMAGED - ITEM NOT ADDED TO THE INDEX"));
}

// Small letters come back as capitals: nope is shown as NOPE and refused with one beep, then c
// finds C, record 9, and replaces the old text in entry.
TEST(ItemFile, AskItemNumberRepeatsUntilAnItemIsEntered) {
    ModuleRig rig("nope<Enter>c<Enter>");
    write_item_files(rig, eleven_records());
    std::string entry = "OLD";
    const auto found = ask_item_number(rig.m(), "\n\r Item number", entry);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rec, 9);
    EXPECT_EQ(entry, "C");
    EXPECT_EQ(found->record.item_no(), "C");
    const std::string screen = rig.screen_text();
    EXPECT_NE(screen.find(" Item number <NOPE   This is not a valid Item number."), std::string::npos)
        << screen;
    EXPECT_NE(screen.find(" Item number <C"), std::string::npos);
    EXPECT_EQ(rig.beeps(), std::vector<std::string>{"BEEP 500 15"});
}

// An empty entry is the way out: no item is returned, and the text left in entry is cleared.
TEST(ItemFile, AskItemNumberEndsOnAnEmptyEntry) {
    ModuleRig rig("<Enter>");
    write_item_files(rig, eleven_records());
    std::string entry = "X";
    EXPECT_FALSE(ask_item_number(rig.m(), "\n\r Item number", entry));
    EXPECT_EQ(entry, "");
}

// In development mode a record number starting with byte 1 makes the write leave the module before
// the file is touched. Without the switch the same call stores it as new record 11.
TEST(ItemFile, DevelopmentModeRefusesToWriteAReservedRecord) {
    for (bool development : {true, false}) {
        ModuleSwitches switches;
        switches.development_mode = development;
        ModuleRig rig("x", switches);
        write_item_files(rig, eleven_records());
        const std::string before = test::read_file(rig.path("QKITEM.DAT"));
        ItemRecord r = reserved_item();
        if (development) {
            try {
                item_record_io(rig.m(), ItemIo::write, 0, r);
                ADD_FAILURE() << "the write went through";
            } catch (const LeaveModule& leave) {
                EXPECT_EQ(leave.exit_code, 1);
            }
            EXPECT_EQ(test::read_file(rig.path("QKITEM.DAT")), before);
            EXPECT_TRUE(rig.was_shown(" Attempting to Write Item Record with 1st char. 1"));
        } else {
            EXPECT_EQ(item_record_io(rig.m(), ItemIo::write, 0, r), 11);
        }
    }
}

// Counting on from an empty file would give 0, which is the reserved record and also the number
// that asks for a new one. The item goes to record 1 instead, and 200 zero bytes fill record 0,
// which makes 400 bytes.
TEST(ItemFile, NewItemInAnEmptyFileIsNeverRecordZero) {
    ModuleRig rig;
    test::write_file(rig.path("QKITEM.DAT"), "");
    ItemRecord r = item("FIRST");
    EXPECT_EQ(item_record_io(rig.m(), ItemIo::write, 0, r), 1);
    const std::string file = test::read_file(rig.path("QKITEM.DAT"));
    EXPECT_EQ(file.size(), 400u);
    EXPECT_EQ(file.substr(0, 200), std::string(200, '\0'));
}

TEST(ItemFile, MissingTreeFileLeavesTheModule) {
    ModuleRig rig("x");
    test::write_records_file(rig.path("QKITEM.DAT"), eleven_records());
    EXPECT_THROW(lookup_item(rig.m(), "M"), LeaveModule);
    EXPECT_TRUE(rig.was_shown("Can't open QKIDX2.DAT"));
}

// Each working record takes 200 bytes, the size of one record, from the module's memory budget and
// gives them back when it goes out of scope.
TEST(ItemFile, WorkingRecordHoldsItsMemoryWhileItLives) {
    ModuleRig rig;
    const std::uint32_t free_before = rig.m().memory.free_now();
    {
        WorkingItemRecord primary(rig.m());
        WorkingItemRecord secondary(rig.m());
        EXPECT_EQ(free_before - rig.m().memory.free_now(), 400u);
    }
    EXPECT_EQ(rig.m().memory.free_now(), free_before);
}

TEST(ItemSortIndex, EntriesComeInFileOrder) {
    ModuleRig rig;
    std::vector<ItemSortEntry> entries;
    for (auto [no, cls, rec] : {std::tuple{"A", 3, 8}, {"B", 980, 4}, {"C", 1, 9}}) {
        ItemSortEntry e;
        e.set_item_no(no);
        e.set_class_no(static_cast<std::int16_t>(cls));
        e.set_item_record(static_cast<std::int16_t>(rec));
        entries.push_back(e);
    }
    test::write_records_file(rig.path("QKIDX1.DAT"), entries);
    ItemSortReader reader(rig.m());
    for (const ItemSortEntry& e : entries) {
        auto got = reader.next();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, e);
    }
    // The end of the file shows as an empty result, so a loop over the reader can stop on it.
    EXPECT_FALSE(reader.next().has_value());
}

}  // namespace
}  // namespace qk
