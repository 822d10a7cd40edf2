/*
 * Pins the byte layout of the commission history record, both in the value that marks a reserved
 * record and in the fields set one at a time.
 */
#include "records/commission_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qk {
namespace {

TEST(CommissionHistoryRecord, ReservedRecordZeroBytes) {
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
    EXPECT_EQ(bytes.substr(22), std::string(19, '\0'));
    EXPECT_FLOAT_EQ(r.bookings(), 1234567.875f);
    EXPECT_FLOAT_EQ(r.booking_rate(), 99.9f);
}

TEST(CommissionHistoryRecord, FieldsLieAtTheirOffsets) {
    CommissionHistoryRecord r;
    r.set_shipments(2.0f);
    r.set_shipping_rate(1.0f);
    r.set_commission(-2.0f);
    r.set_last_activity_day(0x0102);
    r.set_closed_day(0x0304);
    const auto& b = r.bytes();
    // Each float is probed at its top byte: 2.0f is 0x40000000, so byte 9 ends a field that starts
    // at 6. For the days, byte 22 holds the low half of 0x0102 and byte 25 the high half of
    // 0x0304.
    EXPECT_EQ(b[9], 0x40);
    EXPECT_EQ(b[17], 0x3F);
    EXPECT_EQ(b[21], 0xC0);
    EXPECT_EQ(b[22], 0x02);
    EXPECT_EQ(b[25], 0x03);
}

}  // namespace
}  // namespace qk
