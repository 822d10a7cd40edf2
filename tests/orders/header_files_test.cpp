/*
 * Tests the reading, searching, sorting and writing of order headers, together with non-inventory
 * records, receiving locations and the working memory that loaded tables take. Records are placed
 * in the files directly and then looked up through the module, mostly by record number. Record 0
 * is present in these files but is neither found nor written as an order. Searches for a free
 * record depend on flags kept in the module, so the order of calls matters: once a search has
 * found none, a record freed later is seen only after new_module.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

class HeaderFiles : public OrderFiles {};

TEST_F(HeaderFiles, SortedHeadersSkipFreeRecordsAndRecordZero) {
    put_order(1, "B2");
    put(SalesOrderHeader::file_name, 2, SalesOrderHeader{});
    put_order(3, "A1");
    // Records 0 to 3 are counted, the free one included.
    EXPECT_EQ(count_so_records(m()), 4);
    const std::uint32_t held_before = m().memory.held();
    {
        WorkingArray<SalesOrderHeader> sorted = load_sorted_so_headers(m());
        ASSERT_EQ(sorted.items.size(), 2u);
        EXPECT_EQ(sorted.items[0].so_no(), "A1");
        // The loaded copy carries its record number, which is how a sorted entry can be traced
        // back to the file.
        EXPECT_EQ(sorted.items[0].self_rec(), 3);
        EXPECT_EQ(sorted.items[1].so_no(), "B2");
        EXPECT_EQ(sorted.items[1].self_rec(), 1);
        // Room for every record of the file, under its label.
        EXPECT_EQ(sorted.memory.name(), "SALES ORDER");
        // Memory is taken for all 4 records, 892 bytes, though only 2 are kept.
        EXPECT_EQ(m().memory.held() - held_before, 4u * 223);
    }
    // The memory is given back when the array goes out of scope.
    EXPECT_EQ(m().memory.held(), held_before);
    // The file is only read.
    EXPECT_EQ(header(1).self_rec(), 0);
}

// Numbers compare as text, byte by byte: "10" comes before "9" because '1' is less than '9', and
// "A10" before "A9" for the same reason. Digits sort before capital letters, and a shorter number
// before a longer one that begins with it.
TEST_F(HeaderFiles, SortingIsByteOrder) {
    const std::vector<std::string> numbers = {"B", "10", "A10", "A9", "9", "A", "\x7F"};
    for (std::size_t i = 0; i < numbers.size(); ++i) put_order(static_cast<std::int16_t>(i + 1), numbers[i]);
    WorkingArray<SalesOrderHeader> sorted = load_sorted_so_headers(m());
    std::vector<std::string> got;
    for (const auto& h : sorted.items) got.push_back(h.so_no());
    EXPECT_EQ(got, (std::vector<std::string>{"10", "9", "A", "A10", "A9", "B", "\x7F"}));
}

TEST_F(HeaderFiles, FindSalesOrderInEachMode) {
    auto order = [&](std::int16_t n, const std::string& no, std::int16_t customer, std::int16_t account,
                     std::int16_t salesperson, std::int16_t terms) {
        SalesOrderHeader h;
        h.set_so_no(no);
        h.set_customer_rec(customer);
        h.set_account_rec(account);
        h.set_salesperson_rec(salesperson);
        h.set_terms_rec(terms);
        put(SalesOrderHeader::file_name, n, h);
    };
    order(1, "100", 5, 6, 7, 8);
    // A freed order keeps nothing but zeros; this one had its key emptied
    // only, so its other fields must not be matched.
    SalesOrderHeader emptied;
    emptied.set_customer_rec(9);
    emptied.set_terms_rec(9);
    put(SalesOrderHeader::file_name, 2, emptied);
    order(3, "200", 9, 6, 1, 9);

    struct Case {
        SoSearchMode mode;
        std::string number;
        std::int16_t key;
        std::int16_t expected;
    };
    // The numbers must match in full, so "10" does not find "100". Account 6 is in records 1 and
    // 3, and the lower record wins. Customer 9 and terms 9 are also in record 2, which is passed
    // over because it has no order number. The text with \x01 is split in two because a hex escape
    // would otherwise take in the digits after it.
    const std::vector<Case> cases = {
        {SoSearchMode::number, "200", 0, 3},
        {SoSearchMode::number, "100", 0, 1},
        {SoSearchMode::number, "10", 0, 0},
        {SoSearchMode::number, "\x01" "234567890", 0, 0},  // record 0 is never found
        {SoSearchMode::account, "", 6, 1},
        {SoSearchMode::customer, "", 9, 3},
        {SoSearchMode::salesperson, "", 1, 3},
        {SoSearchMode::terms, "", 9, 3},
        {SoSearchMode::terms, "", 4, 0},
    };
    for (const Case& c : cases) {
        const auto found = find_sales_order(m(), c.number, c.key, c.mode);
        // A search without a match returns an empty result, shown here as 0.
        EXPECT_EQ(found ? found->rec : 0, c.expected) << static_cast<int>(c.mode) << " " << c.number << " " << c.key;
        // The match comes with its record as read.
        if (found) {
            EXPECT_EQ(found->record, header(c.expected));
        }
    }
}

TEST_F(HeaderFiles, FreeHeaderSearchAndItsRunFlag) {
    put_order(1, "A");
    put(SalesOrderHeader::file_name, 2, SalesOrderHeader{});
    put_order(3, "C");
    EXPECT_EQ(find_free_so_record(m()), 2);
    EXPECT_EQ(find_free_so_record(m()), 2);  // nothing is taken by asking
    put_order(2, "B");
    // No record is free now, so the answer is the number just past the last record, 3 + 1. The
    // vain search also sets the flag.
    EXPECT_EQ(find_free_so_record(m()), 4);
    EXPECT_TRUE(m().flags.no_free_so_header);
    // A record freed later in the run is not reused in this run.
    put(SalesOrderHeader::file_name, 1, SalesOrderHeader{});
    // With the flag set the file is not searched again, so record 1 is passed over until a new
    // module starts.
    EXPECT_EQ(find_free_so_record(m()), 4);
    new_module();
    EXPECT_EQ(find_free_so_record(m()), 1);
}

TEST_F(HeaderFiles, HeaderFileBeyondSixtyFourKilobytes) {
    // Record 294 starts at byte 65562.
    put_order(299, "LAST");
    SalesOrderHeader h;
    h.set_so_no("X294");
    h.set_total(12.5);
    // An offset cut to 16 bits would turn 65562 into 26 and overwrite record 0. The file already
    // reaches record 299, so the write must also leave its size alone.
    EXPECT_EQ(write_so_header(m(), 294, h), 294);
    const std::string file = bytes(SalesOrderHeader::file_name);
    ASSERT_EQ(file.size(), 300u * 223);
    EXPECT_EQ(file.substr(294 * 223, 223), std::string(reinterpret_cast<const char*>(h.bytes().data()), 223));
    SalesOrderHeader back;
    EXPECT_EQ(read_so_header(m(), 294, back), 294);
    EXPECT_EQ(back, h);
    EXPECT_EQ(find_sales_order(m(), "X294", 0, SoSearchMode::number)->rec, 294);
    EXPECT_EQ(find_sales_order(m(), "LAST", 0, SoSearchMode::number)->rec, 299);
}

// A write to record 0 or to a negative number returns 0 and leaves the file as it was.
TEST_F(HeaderFiles, RecordZeroIsNeverWritten) {
    const std::string before = bytes(SalesOrderHeader::file_name);
    SalesOrderHeader h;
    h.set_so_no("X");
    EXPECT_EQ(write_so_header(m(), 0, h), 0);
    EXPECT_EQ(write_so_header(m(), -1, h), 0);
    EXPECT_EQ(bytes(SalesOrderHeader::file_name), before);
}

TEST_F(HeaderFiles, NonInventoryRecordsReuseFreeRecords) {
    NonInventoryRecord r;
    r.set_item_no("WIDGET");
    r.set_description("BLUE WIDGET");
    // Record 0 asks for a new record: a free one if the search finds it, otherwise one at the end.
    EXPECT_EQ(write_nonstock(m(), 0, r), 1);
    EXPECT_EQ(write_nonstock(m(), 0, r), 2);
    EXPECT_EQ(write_nonstock(m(), 0, r), 3);
    EXPECT_TRUE(m().flags.no_free_nonstock);  // every search so far found none

    // A blank record is a free one; writing it does not clear the flag.
    write_nonstock(m(), 2, NonInventoryRecord{});  // freed, as deleting an order does
    EXPECT_EQ(find_free_nonstock_record(m()), 4);   // not in this run
    new_module();
    EXPECT_EQ(find_free_nonstock_record(m()), 2);
    EXPECT_EQ(write_nonstock(m(), 0, r), 2);
    NonInventoryRecord back;
    EXPECT_EQ(read_nonstock(m(), 2, back), 2);
    EXPECT_EQ(back.item_no(), "WIDGET");
    EXPECT_EQ(back.description(), "BLUE WIDGET");
    // Still records 0 to 3, so record 2 was used again and nothing was appended.
    EXPECT_EQ(bytes(NonInventoryRecord::file_name).size(), 4u * 51);
}

// An entry of a line list, as far as its working memory goes.
struct ListEntry {
    static constexpr std::size_t size = line_list_entry_size;
};

TEST_F(HeaderFiles, WorkingArraysTakeTheirMemoryUnderTheirLabels) {
    const std::uint32_t before = m().memory.held();
    {
        auto headers = allocate_so_headers(m(), 10);
        EXPECT_EQ(headers.items.size(), 10u);
        EXPECT_EQ(headers.items[9], SalesOrderHeader{});
        EXPECT_EQ(headers.memory.name(), "SALES ORDER");
        auto list = allocate_line_list<ListEntry>(m(), 25);
        EXPECT_EQ(list.items.size(), 25u);
        EXPECT_EQ(list.memory.name(), "SO L/N SORT");
        // Both arrays are charged at their record sizes: 2230 bytes for the headers and 2950 for
        // the list, 5180 together.
        EXPECT_EQ(m().memory.held() - before, 10u * 223 + 25u * 118);
    }
    EXPECT_EQ(m().memory.held(), before);
}

// Location 2 is put in record 1 and location 1 in record 2, so a lookup that took the location
// number for a record number would fail here.
TEST_F(HeaderFiles, ReceivingLocationFromRecordOne) {
    ReceivingLocationRecord r0;
    r0.set_location_no(1);
    put(ReceivingLocationRecord::file_name, 0, r0);
    EXPECT_FALSE(find_receiving_location(m(), 1));  // only record 0 has it

    ReceivingLocationRecord r;
    r.set_location_no(2);
    r.set_name1("SECOND");
    put(ReceivingLocationRecord::file_name, 1, r);
    r.set_location_no(1);
    r.set_name1("CORPORATE");
    put(ReceivingLocationRecord::file_name, 2, r);
    const auto corporate = find_receiving_location(m(), 1);
    ASSERT_TRUE(corporate);
    EXPECT_EQ(corporate->rec, 2);
    EXPECT_EQ(corporate->record.name1(), "CORPORATE");
    EXPECT_EQ(find_receiving_location(m(), 2)->rec, 1);
    EXPECT_FALSE(find_receiving_location(m(), 3));
}

}  // namespace
}  // namespace qk::test
