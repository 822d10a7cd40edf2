/*
 * Writes small sales order history files into a data directory and searches them through a module,
 * by order number, customer or salesperson. A record's place in the written vector is the record
 * number the search must return, and 0 stands for no match. That works because record 0 is
 * reserved and must not be found itself. The last test makes the file large enough for byte
 * offsets to need more than 16 bits.
 */
#include "shipping/history_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/module.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"

namespace qk {
namespace {

// The order of the members matters: run_ is built from the path of dir_, and m_ refers into run_.
class HistoryFile : public ::testing::Test {
protected:
    void write_history(const std::vector<SalesOrderHistoryRecord>& records) {
        test::write_records_file(dir_ / SalesOrderHistoryRecord::file_name, records);
    }

    test::DataDir dir_;
    test::ModuleRun run_{dir_.path(), ""};
    Module& m_ = run_.m();
};

SalesOrderHistoryRecord closed(const std::string& so_no, std::int16_t customer, std::int16_t salesperson) {
    SalesOrderHistoryRecord r;
    r.set_so_no(so_no);
    r.set_customer_rec(customer);
    r.set_salesperson_rec(salesperson);
    return r;
}

TEST_F(HistoryFile, FindsTheFirstMatchFromRecordOne) {
    // B200 stands at 2 and 4 and customer 4 at 1 and 3, so a search that went on to the last match
    // would show.
    write_history({SalesOrderHistoryRecord::reserved(), closed("A100", 4, 2), closed("B200", 5, 3),
                   closed("A1000", 4, 3), closed("B200", 6, 2)});
    struct Case {
        const char* so_no;
        std::int16_t number;
        int mode;
        std::int16_t found;
    };
    // A10 must not match as the start of A100, and a100 must not match in another case. The number
    // is 0 in the searches by order number, and the order number is empty in the others.
    const Case cases[] = {
        {"A100", 0, history_by_so_no, 1},   {"B200", 0, history_by_so_no, 2},
        {"A1000", 0, history_by_so_no, 3},  {"A10", 0, history_by_so_no, 0},
        {"a100", 0, history_by_so_no, 0},   {"", 4, history_by_customer, 1},
        {"", 6, history_by_customer, 4},    {"", 7, history_by_customer, 0},
        {"", 3, history_by_salesperson, 2}, {"", 0, history_by_customer, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_history_record(m_, c.so_no, c.number, c.mode), c.found)
            << c.so_no << " " << c.number << " mode " << c.mode;
    }
    // The count includes the reserved record 0: four orders and one make 5.
    EXPECT_EQ(count_history_records(m_), 5);
    EXPECT_EQ(m_.memory.held(), 0u);
}

TEST_F(HistoryFile, RecordZeroNeverMatches) {
    SalesOrderHistoryRecord zero = SalesOrderHistoryRecord::reserved();
    write_history({zero});
    // The literal is in two parts because a hex escape takes in the hex digits that follow it;
    // joined, the digits would become part of \x01.
    EXPECT_EQ(find_history_record(m_, "\x01" "234567890", 0, history_by_so_no), 0);
    EXPECT_EQ(find_history_record(m_, "", 0, history_by_customer), 0);
    EXPECT_EQ(find_history_record(m_, "", 0, history_by_salesperson), 0);
}

TEST_F(HistoryFile, RecordsPastSixteenBitOffsetsAreFound) {
    // 274 * 240 > 65535.
    std::vector<SalesOrderHistoryRecord> records{SalesOrderHistoryRecord::reserved()};
    // The reserved record takes place 0, so order SOn is record n.
    for (int n = 1; n <= 300; ++n) records.push_back(closed("SO" + std::to_string(n), 1, 1));
    write_history(records);
    // Record 280 starts at 280 * 240 = 67200. Cut to 16 bits that is 1664, inside record 6, and
    // the search would read the wrong bytes.
    EXPECT_EQ(find_history_record(m_, "SO280", 0, history_by_so_no), 280);
    EXPECT_EQ(find_history_record(m_, "SO300", 0, history_by_so_no), 300);
}

}  // namespace
}  // namespace qk
