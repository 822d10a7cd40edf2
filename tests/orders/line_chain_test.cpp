/*
 * Adds and removes sales order lines in files on disk and compares the links, line numbers and
 * free list left behind. A line hangs on its order's chain and, when it has an item, on that
 * item's chain as well, so one removal may have to mend both. Freed records come back into use
 * only through the free list: rebuild_line_free_list writes it, and additions take from it until
 * so_line_list_used_up is set, after which lines are appended. Tests that need reuse after that
 * point therefore rebuild the list and then start a new module.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

using Entries = std::vector<std::pair<int, int>>;

class LineChains : public OrderFiles {};

TEST_F(LineChains, AfterTheRebuildTheFirstLineIsAppendedAsRecordOne) {
    // Each pair is a record number and a mark that turns from 0 to 1 when the record is taken. The
    // pair {-1, 1} leads the list even when no record is free.
    EXPECT_EQ(list_entries(bytes(SalesOrderLine::free_list_name)), (Entries{{-1, 1}}));
    put_order(1, "A1");
    EXPECT_EQ(add_line(1), 1);
    EXPECT_TRUE(m().flags.so_line_list_used_up);

    SalesOrderHeader h = header(1);
    EXPECT_EQ(h.first_line_link(), 1);
    SalesOrderLine l = line(1);
    EXPECT_EQ(l.so_rec(), 1);
    EXPECT_EQ(l.line_no(), 1);
    EXPECT_EQ(l.prev_line_link(), 0);
    EXPECT_EQ(l.next_line_link(), 0);
    EXPECT_EQ(l.discount_applies(), 'Y');
    // Records are 48 bytes and record 0 is reserved, so one line makes a file of two records, 96
    // bytes.
    EXPECT_EQ(bytes(SalesOrderLine::file_name).size(), 2u * 48);
    // The list itself is not touched once it is used up.
    EXPECT_EQ(list_entries(bytes(SalesOrderLine::free_list_name)), (Entries{{-1, 1}}));
}

TEST_F(LineChains, FreedLinesAreListedByTheRebuildAndTakenInTheNextRun) {
    put_order(1, "A1");
    for (int i = 1; i <= 11; ++i) ASSERT_EQ(add_line(1), i);
    remove(5);
    remove(9);
    // Freed records are not reused in the same run.
    EXPECT_EQ(add_line(1), 12);

    rebuild_line_free_list(m());
    EXPECT_EQ(list_entries(bytes(SalesOrderLine::free_list_name)), (Entries{{-1, 1}, {5, 0}, {9, 0}}));

    // The first addition set the used-up flag, and the new module starts with it clear, so
    // additions look at the list again.
    new_module();
    EXPECT_EQ(add_line(1), 5);
    EXPECT_EQ(list_entries(bytes(SalesOrderLine::free_list_name)), (Entries{{-1, 1}, {5, 1}, {9, 0}}));
    EXPECT_EQ(add_line(1), 9);
    EXPECT_EQ(list_entries(bytes(SalesOrderLine::free_list_name)), (Entries{{-1, 1}, {5, 1}, {9, 1}}));
    EXPECT_FALSE(m().flags.so_line_list_used_up);
    // Records 5 and 9 are both taken by now, so this addition finds nothing listed, sets the flag
    // and appends after record 12.
    EXPECT_EQ(add_line(1), 13);
    EXPECT_TRUE(m().flags.so_line_list_used_up);

    // The chain follows the order of adding, not the record numbers: the reused records 5 and 9
    // come after 12.
    EXPECT_EQ(chain_of(1), (std::vector<std::int16_t>{1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 5, 9, 13}));
    // Numbers go on from the last line, which was 12, so the reused records get 13 and 14; the
    // gaps at 5 and 9 stay.
    EXPECT_EQ(line_numbers(1), (std::vector<std::int16_t>{1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
}

TEST_F(LineChains, RemovalRelinksTheOrderAndTheItem) {
    struct Case {
        const char* name;
        int lines;        // lines of order 1, all of item 2
        int removed;      // index of the removed line (0-based)
        // Record numbers left on the chain. The files are new for each case, so three lines take
        // records 1 to 3, and removing index 1 leaves {1, 3}.
        std::vector<std::int16_t> order_after;
    };
    const std::vector<Case> cases = {
        {"first", 3, 0, {2, 3}},
        {"middle", 3, 1, {1, 3}},
        {"last", 3, 2, {1, 2}},
        {"only", 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        init_files();
        put_order(1, "A1");
        put_order(2, "B2");
        std::vector<std::int16_t> recs;
        for (int i = 0; i < c.lines; ++i) recs.push_back(add_line(1, 2));
        const std::int16_t other = add_line(2, 3);  // another order, another item

        const std::int16_t r = recs[c.removed];
        // Copied before the removal, because the freed record is compared with it field by field
        // below.
        const SalesOrderLine before = line(r);
        remove(r);

        EXPECT_EQ(chain_of(1), c.order_after);
        EXPECT_EQ(header(1).first_line_link(), c.order_after.empty() ? 0 : c.order_after.front());
        EXPECT_EQ(item_chain_of(2), c.order_after);
        EXPECT_EQ(item(2).first_so_line_link(), c.order_after.empty() ? 0 : c.order_after.front());
        // The freed record keeps everything but its order and item.
        SalesOrderLine freed = line(r);
        EXPECT_EQ(freed.so_rec(), 0);
        EXPECT_EQ(freed.item_rec(), 0);
        EXPECT_EQ(freed.line_no(), before.line_no());
        // The old links stay behind in a freed record, so they mean nothing once so_rec is 0.
        EXPECT_EQ(freed.prev_line_link(), before.prev_line_link());
        EXPECT_EQ(freed.next_line_link(), before.next_line_link());
        EXPECT_EQ(freed.qty_ordered(), before.qty_ordered());
        // Nothing else moved.
        EXPECT_EQ(chain_of(2), (std::vector<std::int16_t>{other}));
        EXPECT_EQ(item_chain_of(3), (std::vector<std::int16_t>{other}));
    }
}

TEST_F(LineChains, ItemListsRunAcrossOrders) {
    put_order(1, "A1");
    put_order(2, "B2");
    const std::int16_t a = add_line(1, 4);
    const std::int16_t b = add_line(2, 4);
    const std::int16_t n = add_line(1);  // non-inventory: on no item list
    const std::int16_t c = add_line(1, 4);
    EXPECT_EQ(item_chain_of(4), (std::vector<std::int16_t>{a, b, c}));
    EXPECT_EQ(chain_of(1), (std::vector<std::int16_t>{a, n, c}));
    EXPECT_EQ(line(n).prev_item_line_link(), 0);
    EXPECT_EQ(line(n).next_item_line_link(), 0);

    // This line is in the middle of the item's chain but is the only line of order 2, so one
    // removal closes a gap in one chain and empties the other.
    remove(b);
    EXPECT_EQ(item_chain_of(4), (std::vector<std::int16_t>{a, c}));
    EXPECT_EQ(header(2).first_line_link(), 0);
    remove(a);
    remove(c);
    EXPECT_EQ(item(4).first_so_line_link(), 0);
    EXPECT_EQ(chain_of(1), (std::vector<std::int16_t>{n}));
}

TEST_F(LineChains, RemovingAFreeLineAgainChangesNothing) {
    put_order(1, "A1");
    const std::int16_t first = add_line(1, 2);
    const std::int16_t second = add_line(1, 2);
    remove(first);
    // The files are copied after the first removal. The freed record still holds its link to the
    // second line, so unlinking it again by those links could upset live chains; whole files are
    // compared to catch any such write.
    const std::string lines = bytes(SalesOrderLine::file_name);
    const std::string headers = bytes(SalesOrderHeader::file_name);
    const std::string items = bytes(ItemRecord::file_name);
    remove(first);
    EXPECT_EQ(bytes(SalesOrderLine::file_name), lines);
    EXPECT_EQ(bytes(SalesOrderHeader::file_name), headers);
    EXPECT_EQ(bytes(ItemRecord::file_name), items);
    EXPECT_EQ(chain_of(1), (std::vector<std::int16_t>{second}));
}

TEST_F(LineChains, ANewLineNumbersOnFromTheLastLine) {
    struct Case {
        int removed_line_no;
        std::vector<std::int16_t> numbers_after_add;
    };
    for (const Case& c : {Case{3, {1, 2, 3}}, Case{2, {1, 3, 4}}}) {
        SCOPED_TRACE(c.removed_line_no);
        init_files();
        put_order(1, "A1");
        std::vector<std::int16_t> recs;
        for (int i = 0; i < 3; ++i) recs.push_back(add_line(1));
        EXPECT_EQ(line_numbers(1), (std::vector<std::int16_t>{1, 2, 3}));
        remove(recs[c.removed_line_no - 1]);
        add_line(1);
        EXPECT_EQ(line_numbers(1), c.numbers_after_add);
    }
}

TEST_F(LineChains, CountLinesLeavesTheLastLine) {
    put_order(1, "A1");
    SalesOrderLine last;
    // A number that no line here has, so the check after the call shows that an order without
    // lines leaves the caller's record alone.
    last.set_line_no(77);
    EXPECT_EQ(count_lines(m(), header(1), last), 0);
    EXPECT_EQ(last.line_no(), 77);
    for (int i = 0; i < 4; ++i) add_line(1, 0, static_cast<float>(i + 1));
    EXPECT_EQ(count_lines(m(), header(1), last), 4);
    EXPECT_EQ(last.line_no(), 4);
    EXPECT_EQ(last.qty_ordered(), 4.0f);
}

TEST_F(LineChains, LineFileBeyondSixtyFourKilobytes) {
    // Record 1366 starts at byte 65568, past what 16 bits can address.
    SalesOrderLine filler;
    filler.set_so_rec(1);
    // Record 1369 as the last one makes a file of 1370 records, counting record 0. Record 1366
    // starts at 1366 * 48 = 65568, which cut to 16 bits would be 32, inside record 0.
    put(SalesOrderLine::file_name, 1369, filler);
    SalesOrderLine l;
    l.set_so_rec(2);
    l.set_line_no(1366);
    EXPECT_EQ(write_line(m(), 1366, l), 1366);
    const std::string file = bytes(SalesOrderLine::file_name);
    // The size is unchanged, so the write replaced a record in place and did not append.
    ASSERT_EQ(file.size(), 1370u * 48);
    EXPECT_EQ(file.substr(1366 * 48, 48), std::string(reinterpret_cast<const char*>(l.bytes().data()), 48));
    SalesOrderLine back;
    EXPECT_EQ(read_line(m(), 1366, back), 1366);
    EXPECT_EQ(back, l);
    // Beyond the end, the record stays as it was.
    EXPECT_EQ(read_line(m(), 1370, back), 1370);
    EXPECT_EQ(back, l);
}

TEST_F(LineChains, WriteWithoutNumberTakesFromTheList) {
    SalesOrderLine free_line;
    put(SalesOrderLine::file_name, 3, free_line);  // records 1-3 free
    rebuild_line_free_list(m());
    EXPECT_EQ(list_entries(bytes(SalesOrderLine::free_list_name)), (Entries{{-1, 1}, {1, 0}, {2, 0}, {3, 0}}));
    SalesOrderLine l;
    l.set_so_rec(9);
    // Record number 0 asks for a free record, and the return value tells which one was taken.
    EXPECT_EQ(write_line(m(), 0, l), 1);
    EXPECT_EQ(write_line(m(), 0, l), 2);
    EXPECT_EQ(line(2).so_rec(), 9);
    EXPECT_EQ(list_entries(bytes(SalesOrderLine::free_list_name)), (Entries{{-1, 1}, {1, 1}, {2, 1}, {3, 0}}));
}

// Many additions and removals over three orders and two items, with runs
// that rebuild the list in between: both kinds of chain always hold exactly
// the live lines in the order they were added, and a new line never takes a
// record that is still in use.
TEST_F(LineChains, ChainsStayWholeThroughManyChanges) {
    for (std::int16_t o = 1; o <= 3; ++o) put_order(o, "O" + std::to_string(o));
    // The expected chains, by order and by item number, kept in memory beside the files.
    std::map<std::int16_t, std::vector<std::int16_t>> orders, items;
    std::set<std::int16_t> live;
    // A fixed seed repeats the same steps on every run, so a failure can be reproduced from its
    // step number.
    std::mt19937 random(7);
    for (int step = 0; step < 300; ++step) {
        // True at steps 59, 119, 179, 239 and 299; lines removed since the last rebuild can be
        // reused only from here on.
        if (step % 60 == 59) {
            rebuild_line_free_list(m());
            new_module();
        }
        // About two steps in three add a line. With no live line a step must add, which also keeps
        // the modulo by live.size() below from dividing by zero.
        const bool add = live.empty() || random() % 3 != 0;
        if (add) {
            const auto order = static_cast<std::int16_t>(1 + random() % 3);
            // Item 0 stands for a non-inventory line, which goes on no item's chain; otherwise the
            // item is 1 or 2.
            const auto it = static_cast<std::int16_t>(random() % 3 == 0 ? 0 : 1 + random() % 2);
            const std::int16_t r = add_line(order, it);
            ASSERT_FALSE(live.count(r)) << "record " << r << " was still in use";
            live.insert(r);
            orders[order].push_back(r);
            if (it != 0) items[it].push_back(r);
        } else {
            auto pick = live.begin();
            std::advance(pick, static_cast<long>(random() % live.size()));
            const std::int16_t r = *pick;
            remove(r);
            live.erase(pick);
            // The record is in one order's list and at most one item's. Erasing it from all of
            // them saves remembering which, and leaves the others as they were.
            for (auto* lists : {&orders, &items})
                for (auto& [key, recs] : *lists) recs.erase(std::remove(recs.begin(), recs.end(), r), recs.end());
        }
        // Checked after every step, so a failure names the step that broke the chain. An order not
        // used yet gets an empty list from the map, which matches its empty chain.
        for (std::int16_t o = 1; o <= 3; ++o) ASSERT_EQ(chain_of(o), orders[o]) << "order " << o << " step " << step;
        for (std::int16_t i = 1; i <= 2; ++i) ASSERT_EQ(item_chain_of(i), items[i]) << "item " << i << " step " << step;
    }
}

}  // namespace
}  // namespace qk::test
