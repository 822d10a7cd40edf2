/*
 * Runs the order and structure operations against record files that are damaged, full or missing,
 * and checks that they stop without changing the data. The tests put broken links or filler
 * records straight into the files, then call an operation. A shared check copies the bytes of the
 * files first, catches the exception that leaves the module, looks for the message on the screen
 * and compares the bytes again. Most of the damage concerns chains, where a record holds the
 * number of the next one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

class FileFaults : public OrderFiles {
protected:
    // The files the operations of this folder may write.
    std::vector<std::string> snapshot() {
        std::vector<std::string> out;
        // The two free lists are compared as well, so a record number taken from a list before the
        // stop would show up as a change.
        for (const char* f : {SalesOrderHeader::file_name, SalesOrderLine::file_name, SalesOrderLine::free_list_name,
                              NonInventoryRecord::file_name, ItemRecord::file_name, StructureLinkRecord::file_name,
                              StructureLinkRecord::free_list_name})
            out.push_back(bytes(f));
        return out;
    }
    // The operation leaves the module after its message, and writes nothing.
    void expect_stops(const std::function<void()>& operation, const std::string& message) {
        const auto before = snapshot();
        try {
            operation();
            // ADD_FAILURE does not end the test, so the message and the files are still checked
            // after an operation that returned.
            ADD_FAILURE() << "the operation went on";
        } catch (const LeaveModule& leave) {
            EXPECT_EQ(leave.exit_code, 0);
        }
        EXPECT_TRUE(screen_showed(message)) << message;
        // Compared inside EXPECT_TRUE, a difference does not print the contents of the files.
        EXPECT_TRUE(snapshot() == before) << "a file was written";
    }
    // Writes line record rec with the links exactly as given, so a test can build chains that
    // add_line would not. A link of 0 ends a chain.
    void link_line(std::int16_t rec, std::int16_t order, std::int16_t next, std::int16_t item = 0,
                   std::int16_t next_item = 0) {
        SalesOrderLine l;
        l.set_so_rec(order);
        l.set_item_rec(item);
        l.set_next_line_link(next);
        l.set_next_item_line_link(next_item);
        l.set_line_no(rec);
        put(SalesOrderLine::file_name, rec, l);
    }
    // Changes only where the order's chain starts; the other fields are read back and kept.
    void first_line(std::int16_t order, std::int16_t first) {
        SalesOrderHeader h = header(order);
        h.set_first_line_link(first);
        put(SalesOrderHeader::file_name, order, h);
    }
};

TEST_F(FileFaults, DamagedOrderChainsStopTheWalk) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int16_t, std::int16_t>> links;  // record -> next
        std::int16_t first;
        std::string message;
    };
    // In the first case the file ends at record 2, so link 40 leads outside it, and the message
    // names the target of the link, not the record holding it. With no lines at all, the header's
    // own link 9 is the bad one. In the cycles every link is a valid record number, so a range
    // check alone would walk 2, 3, 2, 3 without end.
    const std::vector<Case> cases = {
        {"past the end", {{1, 2}, {2, 40}}, 1, "Damaged record chain in QKSOLN.DAT at record 40"},
        {"negative", {{1, -1}}, 1, "Damaged record chain in QKSOLN.DAT at record -1"},
        {"first past the end", {}, 9, "Damaged record chain in QKSOLN.DAT at record 9"},
        {"cycle", {{1, 2}, {2, 3}, {3, 2}}, 1, "Damaged record chain in QKSOLN.DAT"},
        {"onto itself", {{1, 1}}, 1, "Damaged record chain in QKSOLN.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from new files, so that the lines of the case before cannot make a link valid.
        init_files();
        put_order(1, "A1");
        for (auto [rec, next] : c.links) link_line(rec, 1, next);
        first_line(1, c.first);
        expect_stops([&] { count_lines(m(), header(1)); }, c.message);
        new_module();
        expect_stops([&] { add_line(1); }, c.message);
        new_module();
        expect_stops([&] { order_lines(m(), header(1)); }, c.message);
    }
}

TEST_F(FileFaults, DamagedItemChainStopsTheAppendBeforeAnyWrite) {
    put_order(1, "A1");
    link_line(1, 1, 0, 2, 1);  // the item's only line points at itself
    ItemRecord it = item(2);
    it.set_first_so_line_link(1);
    put(ItemRecord::file_name, 2, it);
    first_line(1, 1);
    expect_stops([&] { add_line(1, 2); }, "Damaged record chain in QKSOLN.DAT");
}

TEST_F(FileFaults, RemovingALineWithAWildLinkWritesNothing) {
    put_order(1, "A1");
    for (int i = 0; i < 3; ++i) add_line(1, 2);
    for (auto wild : {std::pair<int, std::int16_t>{6, 500}, {8, 77}, {10, -3}, {12, 4}}) {
        SCOPED_TRACE(wild.first);
        SalesOrderLine l = line(2);
        std::int16_t value = wild.second;
        std::memcpy(l.bytes().data() + wild.first, &value, 2);
        SalesOrderHeader h;
        ItemRecord i;
        new_module();
        expect_stops([&] { remove_line(m(), 2, l, h, i); }, "Damaged record chain in QKSOLN.DAT");
    }
    // The order is still whole.
    EXPECT_EQ(chain_of(1), (std::vector<std::int16_t>{1, 2, 3}));
}

// Link 1 names itself as the next link of parent item 1. Adding a component has to walk that list,
// and so does removing the structure.
TEST_F(FileFaults, DamagedStructureListStopsTheLink) {
    StructureLinkRecord loop;
    loop.set_parent_item_rec(1);
    loop.set_component_item_rec(2);
    loop.set_next_in_parent(1);
    put(StructureLinkRecord::file_name, 1, loop);
    ItemRecord p = item(1);
    p.set_first_structure_link(1);
    put(ItemRecord::file_name, 1, p);
    ItemRecord c = item(3);
    StructureLinkRecord a;
    expect_stops([&] { add_structure_link(m(), 1, 3, p, c, a); }, "Damaged record chain in QKPS.DAT");
    new_module();
    expect_stops([&] { remove_structure(m(), 1, p); }, "Damaged record chain in QKPS.DAT");
}

TEST_F(FileFaults, AFullLineFileRefusesANewLine) {
    put_order(1, "A1");
    add_line(1, 2);  // the list is used up now: new lines are appended
    {
        auto file = RecordFile<SalesOrderLine>::open(dir_ / SalesOrderLine::file_name, File::Mode::update);
        ASSERT_TRUE(file);
        SalesOrderLine filler;
        filler.set_so_rec(1);
        // Writing record 32766 stretches the file to 32767 records, counting record 0. One more
        // would get number 32767, which is refused.
        ASSERT_TRUE(file->write(32766, filler));
    }
    ASSERT_EQ(bytes(SalesOrderLine::file_name).size(), 32767u * 48);
    expect_stops([&] { add_line(1, 2); }, "QKSOLN.DAT is full (32767 records)");
    SalesOrderLine l;
    // Record 0 asks write_line for a new record, so it meets the same limit as add_line.
    expect_stops([&] { write_line(m(), 0, l); }, "QKSOLN.DAT is full");
}

TEST_F(FileFaults, AFullHeaderFileRefusesANewOrder) {
    SalesOrderHeader live;
    live.set_so_no("X");
    // Every record after record 0 has an order number, so none of them counts as free and the file
    // cannot grow either.
    std::vector<SalesOrderHeader> file(32767, live);
    file[0] = SalesOrderHeader::reserved();
    write_records_file(dir_ / SalesOrderHeader::file_name, file);
    expect_stops([&] { find_free_so_record(m()); }, "QKSON.DAT is full (32767 records)");
    // A free record inside the file is still found.
    put(SalesOrderHeader::file_name, 32766, SalesOrderHeader{});
    new_module();
    EXPECT_EQ(find_free_so_record(m()), 32766);
}

TEST_F(FileFaults, AMissingFileLeavesThroughTheOpenFailure) {
    std::filesystem::remove(dir_ / SalesOrderLine::free_list_name);
    put_order(1, "A1");
    try {
        add_line(1);
        ADD_FAILURE() << "the operation went on";
    } catch (const LeaveModule&) {
    }
    EXPECT_TRUE(screen_showed("Can't open QKSLNPTR.DAT"));
    // The header must not point at a line that was never written.
    EXPECT_EQ(header(1).first_line_link(), 0);
}

}  // namespace
}  // namespace qk::test
