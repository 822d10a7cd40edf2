/*
 * Builds commission history files on disk and checks which record number a search by salesperson
 * record number returns. Each test writes its file through the fixture, reserved record 0 first,
 * before searching it through the module running on that directory. An answer of 0 means not
 * found, as live records start at 1.
 */
#include "commissions/commission_history_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/module.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"

namespace qk {
namespace {

class CommissionHistoryFile : public ::testing::Test {
protected:
    void write_history(const std::vector<CommissionHistoryRecord>& records) {
        test::write_records_file(dir_ / CommissionHistoryRecord::file_name, records);
    }

    // Declaration order matters: run_ is built from the path of dir_, and m_ refers into run_.
    test::DataDir dir_;
    test::ModuleRun run_{dir_.path(), ""};
    Module& m_ = run_.m();
};

CommissionHistoryRecord closing(std::int16_t salesperson_rec, float bookings) {
    CommissionHistoryRecord r;
    r.set_salesperson_rec(salesperson_rec);
    r.set_bookings(bookings);
    r.set_closed_day(100);
    return r;
}

TEST_F(CommissionHistoryFile, FindsTheFirstRecordOfASalesperson) {
    write_history({CommissionHistoryRecord::reserved(), closing(3, 10), closing(5, 20), closing(3, 30)});
    EXPECT_EQ(find_commission_history(m_, 3), 1);
    EXPECT_EQ(find_commission_history(m_, 5), 2);
    EXPECT_EQ(find_commission_history(m_, 4), 0);
    EXPECT_EQ(find_commission_history(m_, 0), 0);
}

TEST_F(CommissionHistoryFile, HeaderOnlyFileFindsNothing) {
    write_history({CommissionHistoryRecord::reserved()});
    EXPECT_EQ(find_commission_history(m_, 1), 0);
    EXPECT_EQ(find_commission_history(m_, 32767), 0);
}

TEST_F(CommissionHistoryFile, RecordsPastSixteenBitOffsetsAreFound) {
    // 1599 * 41 > 65535.
    std::vector<CommissionHistoryRecord> records{CommissionHistoryRecord::reserved()};
    // Salesperson n lands in record n, and record 1650 starts at byte 1650 * 41 = 67650, which a
    // 16-bit offset would wrap to 2114.
    for (int n = 1; n <= 1700; ++n) records.push_back(closing(static_cast<std::int16_t>(n), 1));
    write_history(records);
    EXPECT_EQ(find_commission_history(m_, 1650), 1650);
}

}  // namespace
}  // namespace qk
