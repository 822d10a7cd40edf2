/*
 * Pins the 41-byte layout of a commission history record and then searches files made of such
 * records. The layout tests compare raw bytes in memory, while the search tests join the same
 * bytes into QKCH.DAT and look up salesperson record numbers through the module. The two belong
 * together, since a field at a wrong offset would also mislead the search.
 */
#include "commissions/commission_history_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/module.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

class CommissionHistoryFile : public ::testing::Test {
protected:
    void write_history(const std::vector<CommissionHistoryRecord>& records) {
        std::string bytes;
        // Records go back to back with no separator, so record n starts at n * 41.
        for (const auto& r : records) bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size);
        test::write_file(dir_ / "QKCH.DAT", bytes);
    }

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

TEST_F(CommissionHistoryFile, ReservedRecordZeroBytes) {
    const std::string expected("\xFF\x7F"
                               "\x3F\xB4\x96\x49"
                               "\x3F\xB4\x96\x49"
                               "\xCD\xCC\xC7\x42"
                               "\xCD\xCC\xC7\x42"
                               "\x3F\xB4\x96\x49",
                               22);
    const auto r = CommissionHistoryRecord::reserved();
    const std::string bytes(reinterpret_cast<const char*>(r.bytes().data()), 41);
    EXPECT_EQ(bytes.substr(0, 22), expected);
    // The 22 bytes above and these 19 zeros make up the full 41, so nothing in the reserved record
    // is left unchecked.
    EXPECT_EQ(bytes.substr(22), std::string(19, '\0'));
    EXPECT_FLOAT_EQ(r.bookings(), 1234567.875f);
    EXPECT_FLOAT_EQ(r.booking_rate(), 99.9f);
}

// Each probe picks a byte that tells the field's place and byte order. Shipments take bytes 6 to
// 9, and 2.0f is 0x40000000, so its high byte 0x40 comes last, at 9. The last activity day starts
// at 22 with its low byte 0x02, and the closed day ends at 25 with its high byte 0x03.
TEST_F(CommissionHistoryFile, FieldsLieAtTheirOffsets) {
    CommissionHistoryRecord r;
    r.set_shipments(2.0f);
    r.set_shipping_rate(1.0f);
    r.set_commission(-2.0f);
    r.set_last_activity_day(0x0102);
    r.set_closed_day(0x0304);
    const auto& b = r.bytes();
    EXPECT_EQ(b[9], 0x40);
    EXPECT_EQ(b[17], 0x3F);
    EXPECT_EQ(b[21], 0xC0);
    EXPECT_EQ(b[22], 0x02);
    EXPECT_EQ(b[25], 0x03);
}

TEST_F(CommissionHistoryFile, FindsTheFirstRecordOfASalesperson) {
    write_history({CommissionHistoryRecord::reserved(), closing(3, 10), closing(5, 20), closing(3, 30)});
    // Record 3 also belongs to salesperson 3, so the search has to stop at the first match.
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
    for (int n = 1; n <= 1700; ++n) records.push_back(closing(static_cast<std::int16_t>(n), 1));
    write_history(records);
    EXPECT_EQ(find_commission_history(m_, 1650), 1650);
}

}  // namespace
}  // namespace qk
