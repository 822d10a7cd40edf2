/*
 * Tests the file of closed sales orders: finding a record by order number, customer or
 * salesperson, appending and rewriting records, and loading a filtered table sorted by number.
 * Records are 240 bytes long, and record 0 is reserved and not matched. Unlike a failed open, the
 * failures tried here are reported by a return value of 0, which is also the answer of a search
 * without a match. The table tests build on the same fixture and add a fixed set of orders.
 */
#include "orders/history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/module.h"
#include "platform/file_faults.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"

namespace qk {
namespace {

// The members are built in the order they are declared: the run needs the path of the directory,
// and m_ refers to the module inside the run. Changing their order would use a member before it
// exists.
class HistoryFile : public ::testing::Test {
protected:
    void write_history(const std::vector<SalesOrderHistoryRecord>& records) {
        test::write_records_file(dir_ / SalesOrderHistoryRecord::file_name, records);
    }

    std::string bytes() const { return test::read_file(dir_ / "QKSOHIN.DAT"); }
    // An armed fault must not carry over into the next test, even if nothing has set it off.
    void TearDown() override { file_faults::disarm(); }

    test::DataDir dir_;
    test::ModuleRun run_{dir_.path(), ""};
    Module& m_ = run_.m();
};

using test::bytes_of;

// Makes a history record with just the fields the searches compare; the others keep their
// defaults.
SalesOrderHistoryRecord closed(const std::string& so_no, std::int16_t customer, std::int16_t salesperson) {
    SalesOrderHistoryRecord r;
    r.set_so_no(so_no);
    r.set_customer_rec(customer);
    r.set_salesperson_rec(salesperson);
    return r;
}

TEST_F(HistoryFile, FindsTheFirstMatchFromRecordOne) {
    write_history({SalesOrderHistoryRecord::reserved(), closed("A100", 4, 2), closed("B200", 5, 3),
                   closed("A1000", 4, 3), closed("B200", 6, 2)});
    struct Case {
        const char* so_no;
        std::int16_t number;
        int mode;
        std::int16_t found;
    };
    // B200 is in records 2 and 4 and customer 4 in records 1 and 3; the lower record wins each
    // time. A part of a number ("A10") or another case ("a100") does not match, and the customer
    // key 0 finds nothing.
    const Case cases[] = {
        {"A100", 0, history_by_so_no, 1}, {"B200", 0, history_by_so_no, 2}, {"A1000", 0, history_by_so_no, 3},
        {"A10", 0, history_by_so_no, 0},  {"a100", 0, history_by_so_no, 0}, {"", 4, history_by_customer, 1},
        {"", 6, history_by_customer, 4},  {"", 7, history_by_customer, 0},  {"", 3, history_by_salesperson, 2},
        {"", 0, history_by_customer, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_history_record(m_, c.so_no, c.number, c.mode), c.found)
            << c.so_no << " " << c.number << " mode " << c.mode;
    }
    // The count includes record 0, so it is one more than the number of orders.
    EXPECT_EQ(count_history_records(m_), 5);
    // Neither the searches nor the count may keep working memory.
    EXPECT_EQ(m_.memory.held(), 0u);
}

// The number is the field's text up to its NUL, or all eleven bytes of a
// field without one.
TEST_F(HistoryFile, NumberMatchesTheWholeTextOfTheField) {
    SalesOrderHistoryRecord full;
    // Fills the number field to its last byte, leaving no room for a NUL. A reader that relied on
    // the NUL would run on into the next field.
    std::fill_n(full.bytes().begin(), 11, std::uint8_t{'X'});
    write_history({SalesOrderHistoryRecord::reserved(), closed("A1", 1, 1), full});
    EXPECT_EQ(find_history_record(m_, std::string(11, 'X'), 0, history_by_so_no), 2);
    EXPECT_EQ(find_history_record(m_, std::string(10, 'X'), 0, history_by_so_no), 0);
    EXPECT_EQ(find_history_record(m_, std::string(12, 'X'), 0, history_by_so_no), 0);
    EXPECT_EQ(find_history_record(m_, "A1", 0, history_by_so_no), 1);
    // The given text is three characters long, its NUL included, while the field's text is two, so
    // the lengths differ.
    EXPECT_EQ(find_history_record(m_, std::string("A1\0", 3), 0, history_by_so_no), 0);
}

// The file has no record but the reserved one, so any result other than 0 would be a match on
// record 0.
TEST_F(HistoryFile, RecordZeroNeverMatches) {
    SalesOrderHistoryRecord zero = SalesOrderHistoryRecord::reserved();
    write_history({zero});
    EXPECT_EQ(find_history_record(m_,
                                  "\x01"
                                  "234567890",
                                  0, history_by_so_no),
              0);
    EXPECT_EQ(find_history_record(m_, "", 0, history_by_customer), 0);
    EXPECT_EQ(find_history_record(m_, "", 0, history_by_salesperson), 0);
}

TEST_F(HistoryFile, RecordsPastSixteenBitOffsetsAreFound) {
    // 274 * 240 > 65535.
    std::vector<SalesOrderHistoryRecord> records{SalesOrderHistoryRecord::reserved()};
    for (int n = 1; n <= 300; ++n) records.push_back(closed("SO" + std::to_string(n), 1, 1));
    write_history(records);
    // Record 280 starts at byte 67200; cut to 16 bits that would be 1664, in the middle of record
    // 6.
    EXPECT_EQ(find_history_record(m_, "SO280", 0, history_by_so_no), 280);
    EXPECT_EQ(find_history_record(m_, "SO300", 0, history_by_so_no), 300);
}

// Record 1 has an empty number and zero keys, so a plain comparison would match it. An empty
// number and a key of 0 or less must be turned down before the records are compared.
TEST_F(HistoryFile, AnEmptyTextOrNoRecordFindsNothing) {
    write_history({SalesOrderHistoryRecord::reserved(), closed("", 0, 0)});
    EXPECT_EQ(find_history_record(m_, "", 0, history_by_so_no), 0);
    EXPECT_EQ(find_history_record(m_, "", 0, history_by_customer), 0);
    EXPECT_EQ(find_history_record(m_, "", -1, history_by_salesperson), 0);
    EXPECT_EQ(find_history_record(m_, "A100", 1, 1), 0) << "mode 1 compares nothing";
}

TEST_F(HistoryFile, AppendsAtTheEndAndReadsBackPastSixteenBitOffsets) {
    std::vector<SalesOrderHistoryRecord> records{SalesOrderHistoryRecord::reserved()};
    for (int n = 1; n <= 280; ++n) records.push_back(closed("SO" + std::to_string(n), 1, 1));
    write_history(records);
    const SalesOrderHistoryRecord added = closed("NEW", 9, 8);
    // Record 0 asks for an append. The file holds records 0 to 280, so the new one becomes 281,
    // and its number is returned.
    EXPECT_EQ(write_history_record(m_, 0, added), 281);
    EXPECT_EQ(bytes().size(), 282u * 240);
    EXPECT_EQ(bytes().substr(281 * 240), bytes_of(added));
    SalesOrderHistoryRecord read;
    EXPECT_EQ(read_history_record(m_, 281, read), 281);
    EXPECT_EQ(read, added);
    // Reuses the same record object, so its old contents must be replaced by those of record 275.
    EXPECT_EQ(read_history_record(m_, 275, read), 275);
    EXPECT_EQ(read.so_no(), "SO275");
    EXPECT_EQ(count_history_records(m_), 282);
}

TEST_F(HistoryFile, WritesOnlyRecordsThatAreThere) {
    write_history({SalesOrderHistoryRecord::reserved(), closed("A100", 1, 1)});
    const SalesOrderHistoryRecord other = closed("B200", 2, 2);
    EXPECT_EQ(write_history_record(m_, 1, other), 1);
    EXPECT_EQ(bytes().substr(240), bytes_of(other));
    const std::string before = bytes();
    // Number 2 would be the next record, but only a record number of 0 appends. Naming a record
    // that is not there returns 0 and does not lengthen the file.
    EXPECT_EQ(write_history_record(m_, 2, other), 0) << "past the end";
    EXPECT_EQ(write_history_record(m_, -1, other), 0);
    EXPECT_EQ(bytes(), before);
}

// Without the reserved record the first order would land in record 0, where no search finds it.
// The append therefore writes two records to an empty file and returns 1.
TEST_F(HistoryFile, AFileWithoutItsReservedRecordGetsItBeforeTheFirstRecord) {
    test::write_file(dir_ / "QKSOHIN.DAT", "");
    EXPECT_EQ(write_history_record(m_, 0, closed("A100", 1, 1)), 1);
    EXPECT_EQ(bytes(), bytes_of(SalesOrderHistoryRecord::reserved()) + bytes_of(closed("A100", 1, 1)));
}

TEST_F(HistoryFile, AFullFileTakesNoMoreRecords) {
    write_history({SalesOrderHistoryRecord::reserved()});
    // Stretches the file to 32767 records without writing them one by one. The highest record
    // number is then 32766, and a further append returns 0.
    std::filesystem::resize_file(dir_ / "QKSOHIN.DAT", 32767u * 240);
    EXPECT_EQ(write_history_record(m_, 0, closed("A100", 1, 1)), 0);
    EXPECT_EQ(count_history_records(m_), 32767);
    // With one record cut off there is room for exactly one more, which gets the last number,
    // 32766.
    std::filesystem::resize_file(dir_ / "QKSOHIN.DAT", 32766u * 240);
    EXPECT_EQ(write_history_record(m_, 0, closed("A100", 1, 1)), 32766);
}

TEST_F(HistoryFile, AFailedAppendIsNotReportedAsWritten) {
    write_history({SalesOrderHistoryRecord::reserved()});
    // The file is not set up again between the two faults, so the second one also relies on the
    // first having left just the reserved record. After a short write, the part that did reach the
    // file has to be gone again.
    for (const auto fault : {file_faults::Fault::disk_full, file_faults::Fault::short_write}) {
        file_faults::arm({.fail_write = 1, .write_fault = fault});
        EXPECT_EQ(write_history_record(m_, 0, closed("A100", 1, 1)), 0);
        EXPECT_EQ(bytes(), bytes_of(SalesOrderHistoryRecord::reserved()));
    }
}

// Three inventory orders, two non-inventory ones and one whose flag is
// neither, shipped on days 10 to 60, in no order of their numbers.
class HistoryTable : public HistoryFile {
protected:
    void SetUp() override {
        // Numbers and ship days rise together, day 10 for A100 up to day 60 for F600, so the
        // result of a date range can be read off the numbers. The rows themselves are out of
        // order, so the sorting has work to do.
        const struct {
            const char* so_no;
            char inventory;
            std::int16_t shipped;
        } rows[] = {{"D400", 'Y', 40}, {"A100", 'N', 10}, {"C300", 'Y', 30},
                    {"F600", 'X', 60}, {"B200", 'Y', 20}, {"E500", 'N', 50}};
        std::vector<SalesOrderHistoryRecord> records{SalesOrderHistoryRecord::reserved()};
        for (const auto& row : rows) {
            SalesOrderHistoryRecord r = closed(row.so_no, 1, 1);
            r.set_inventory_so(row.inventory);
            r.set_shipped_day(row.shipped);
            records.push_back(r);
        }
        write_history(records);
    }
    // Loads a table and returns its order numbers in table order, each followed by a space. The
    // memory is checked while the table still exists: 7 records of 240 bytes, 1680 in all, however
    // few of them are kept. It is released on return.
    std::string numbers(HistoryOrderType type, HistorySelection selection, const char* so_no = "", ShopDay from = 0,
                        ShopDay to = 0) {
        const auto table = load_history_table(m_, type, selection, so_no, from, to);
        EXPECT_EQ(m_.memory.held(), 7u * 240) << "the table holds the memory of the whole file";
        std::string out;
        for (const auto& r : table.items) out += r.so_no() + " ";
        return out;
    }
};

TEST_F(HistoryTable, KeepsTheOrderTypeAndSelectionSortedByNumber) {
    using T = HistoryOrderType;
    using S = HistorySelection;
    // F600, with the flag 'X', appears under both order types: each type leaves out the orders
    // with the opposite flag instead of asking for its own. The order type also applies to a
    // search by number, so C300 is not found among the non-inventory orders. Both ends of a date
    // range belong to it: 20 to 50 keeps B200 and E500, and 30 to 30 keeps C300. Selection value 1
    // filters nothing, as with all.
    const struct {
        T type;
        S selection;
        const char* so_no;
        ShopDay from, to;
        const char* expected;
    } cases[] = {
        {T::all, S::all, "", 0, 0, "A100 B200 C300 D400 E500 F600 "},
        {T::inventory, S::all, "", 0, 0, "B200 C300 D400 F600 "},
        {T::non_inventory, S::all, "", 0, 0, "A100 E500 F600 "},
        {T::all, S::so_no, "C300", 0, 0, "C300 "},
        {T::all, S::so_no, "C30", 0, 0, ""},
        {T::non_inventory, S::so_no, "C300", 0, 0, ""},
        {T::all, S::ship_dates, "", 20, 50, "B200 C300 D400 E500 "},
        {T::inventory, S::ship_dates, "", 30, 30, "C300 "},
        {T::all, S::ship_dates, "", 61, 99, ""},
        {T::all, static_cast<S>(1), "", 0, 0, "A100 B200 C300 D400 E500 F600 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(c.type, c.selection, c.so_no, c.from, c.to), c.expected)
            << static_cast<int>(c.type) << " " << static_cast<int>(c.selection) << " " << c.so_no;
    EXPECT_EQ(m_.memory.held(), 0u);
}

// Replaces the orders from SetUp with a file where records 2 and 3 share a number. The customer
// tells them apart, and the sort must leave record 2 first.
TEST_F(HistoryTable, EqualNumbersKeepTheirFileOrder) {
    SalesOrderHistoryRecord first = closed("A100", 1, 1);
    SalesOrderHistoryRecord second = closed("A100", 2, 2);
    write_history({SalesOrderHistoryRecord::reserved(), closed("Z9", 1, 1), first, second});
    const auto table = load_history_table(m_, HistoryOrderType::all, HistorySelection::so_no, "A100", 0, 0);
    ASSERT_EQ(table.items.size(), 2u);
    EXPECT_EQ(table.items[0].customer_rec(), 1);
    EXPECT_EQ(table.items[1].customer_rec(), 2);
}

}  // namespace
}  // namespace qk
