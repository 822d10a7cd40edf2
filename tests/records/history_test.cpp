/*
 * Checks the 240-byte image of a sales order history record, both as reserved and after its
 * setters have run, by reading raw bytes instead of getters.
 */
#include "records/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qk {
namespace {

TEST(HistoryRecord, ReservedRecordZeroBytes) {
    std::string expected(240, '\0');
    // The literal is split because a hex escape takes every hex digit after it, so a joined one
    // would swallow 234567890.
    std::memcpy(&expected[0], "\x01" "234567890", 10);
    const auto r = SalesOrderHistoryRecord::reserved();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes().data()), 240), expected);
}

TEST(HistoryRecord, FieldsLieAtTheirOffsets) {
    SalesOrderHistoryRecord r;
    r.set_account_rec(0x0102);
    r.set_salesperson_rec(0x0304);
    r.set_terms_text(" 2.0%% 10 NET 30");
    r.set_booked_day(0x0506);
    r.set_shipped_day(0x0708);
    r.set_tax_rate(1.0f);
    r.set_price(2.0);
    r.set_overhead_cost(-2.0);
    r.set_inventory_so('Y');
    r.set_revision(7);
    const auto& b = r.bytes();
    EXPECT_EQ(b[11], 0x02);
    EXPECT_EQ(b[12], 0x01);
    EXPECT_EQ(b[15], 0x04);
    EXPECT_EQ(b[52], ' ');
    EXPECT_EQ(b[137], 0x06);
    EXPECT_EQ(b[141], 0x08);
    // The high byte comes last: the float fills 147 to 150, the double 151 to 158.
    EXPECT_EQ(b[150], 0x3F);  // 1.0f = 3F800000
    EXPECT_EQ(b[158], 0x40);  // 2.0 = 4000000000000000
    EXPECT_EQ(b[214], 0xC0);
    EXPECT_EQ(b[215], 'Y');
    EXPECT_EQ(b[216], 7);
    for (std::size_t at = 217; at < 240; ++at) EXPECT_EQ(b[at], 0);
}

}  // namespace
}  // namespace qk
