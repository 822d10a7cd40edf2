// The record layouts the upgrades read and write that only they use: the
// release 1.2 order header and history record, and the class record.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "records/item_class.h"
#include "records/release_1_2.h"
#include "tests/suite/bytes.h"
#include "tests/support/record_files.h"

namespace qk {
namespace {

using test::bytes_of;

// Sets the fields to distinct values through the setters and reads them back from the raw bytes at
// fixed offsets, so a swapped or shifted field shows. Numbers take two bytes, amounts four, and
// the last argument of a text check is the field's width: the text at 23 is 19 wide, so the next
// starts at 42.
TEST(Release12SalesOrderHeader, FieldsLieWhereRelease12PutThem) {
    Release12SalesOrderHeader r;
    r.set_so_no("A100");
    r.set_self_rec(3);
    r.set_customer_rec(4);
    r.set_account_rec(5);
    r.set_salesperson_rec(6);
    r.set_so_item_rec(7);
    r.set_first_line_link(8);
    r.set_ship_via("TRUCK");
    r.set_fob("DOCK");
    r.set_customer_po_no("PO-1");
    r.set_entered_by("JANE");
    r.set_our_order_no("OUR-1");
    r.set_remarks("RUSH");
    r.set_booked_day(100);
    r.set_due_day(110);
    r.set_shipped_day(120);
    r.set_discount_pct(10);
    r.set_sales_tax_rate(5);
    r.set_shipping(7.5f);
    r.set_material_cost(1.25f);
    r.set_labor_cost(2.5f);
    r.set_overhead_cost(3.75f);
    r.closing_bytes()[0] = 'Y';
    // Index 24 is the last closing byte: the block starts at 181, and 181 + 24 = 205 is the final
    // byte of the 206.
    r.closing_bytes()[24] = 0x5A;
    const std::string b = bytes_of(r);
    ASSERT_EQ(b.size(), 206u);
    EXPECT_EQ(test::text_at(b, 0, 11), "A100");
    EXPECT_EQ(test::i16_at(b, 11), 3);
    EXPECT_EQ(test::i16_at(b, 13), 4);
    EXPECT_EQ(test::i16_at(b, 15), 5);
    EXPECT_EQ(test::i16_at(b, 17), 6);
    EXPECT_EQ(test::i16_at(b, 19), 7);
    EXPECT_EQ(test::i16_at(b, 21), 8);
    EXPECT_EQ(test::text_at(b, 23, 19), "TRUCK");
    EXPECT_EQ(test::text_at(b, 42, 16), "DOCK");
    // The field before this one ends at 42 + 16 = 58, so bytes 58 to 78 belong to no field set
    // here.
    EXPECT_EQ(test::text_at(b, 79, 16), "PO-1");
    EXPECT_EQ(test::text_at(b, 95, 11), "JANE");
    EXPECT_EQ(test::text_at(b, 106, 16), "OUR-1");
    EXPECT_EQ(test::text_at(b, 122, 21), "RUSH");
    EXPECT_EQ(test::i16_at(b, 143), 100);
    EXPECT_EQ(test::i16_at(b, 145), 110);
    EXPECT_EQ(test::i16_at(b, 147), 120);
    EXPECT_FLOAT_EQ(test::f32_at(b, 149), 10);
    // The discount fills bytes 149 to 152. Four bytes without a setter in this test follow, so the
    // tax rate starts at 157 and not at 153.
    EXPECT_FLOAT_EQ(test::f32_at(b, 157), 5);
    EXPECT_FLOAT_EQ(test::f32_at(b, 161), 7.5f);
    EXPECT_FLOAT_EQ(test::f32_at(b, 169), 1.25f);
    EXPECT_FLOAT_EQ(test::f32_at(b, 173), 2.5f);
    EXPECT_FLOAT_EQ(test::f32_at(b, 177), 3.75f);
    EXPECT_EQ(test::byte_at(b, 181), 'Y');
    EXPECT_EQ(test::byte_at(b, 205), 0x5A);
    // The bytes release 1.2 kept between the fields carried over are untouched.
    for (std::size_t o : {58u, 78u, 153u, 156u, 165u, 168u}) EXPECT_EQ(test::byte_at(b, o), 0) << "byte " << o;
}

// Unlike the order header, this record has no gaps between the checked fields: each offset is the
// one before plus that field's width, as 11 + 2 = 13 and 17 + 19 = 36. A field of the wrong width
// would therefore shift everything after it.
TEST(Release12HistoryRecord, FieldsLieWhereRelease12PutThem) {
    Release12HistoryRecord r;
    r.set_so_no("H200");
    r.set_account_rec(2);
    r.set_customer_rec(3);
    r.set_salesperson_rec(4);
    r.set_ship_via("AIR");
    r.set_fob("PLANT");
    // The leading space is part of the text and has to come back unchanged.
    r.set_terms_text(" 2.0% 10 NET 30");
    r.set_customer_po_no("PO-9");
    r.set_entered_by("BOB");
    r.set_our_order_no("OUR-9");
    r.set_booked_day(50);
    r.set_due_day(60);
    r.set_remarks("CALL FIRST");
    r.set_shipped_day(70);
    r.set_discount_pct(2);
    r.set_tax_rate(6);
    r.set_shipping(4.5f);
    r.set_price(99.5f);
    r.set_material_cost(10);
    r.set_labor_cost(20);
    r.set_overhead_cost(30);
    r.closing_bytes()[0] = 'N';
    r.closing_bytes()[24] = 0x33;
    const std::string b = bytes_of(r);
    ASSERT_EQ(b.size(), 196u);
    EXPECT_EQ(test::text_at(b, 0, 11), "H200");
    // The account comes before the customer here, while the order header keeps the customer first.
    EXPECT_EQ(test::i16_at(b, 11), 2);
    EXPECT_EQ(test::i16_at(b, 13), 3);
    EXPECT_EQ(test::i16_at(b, 15), 4);
    EXPECT_EQ(test::text_at(b, 17, 19), "AIR");
    EXPECT_EQ(test::text_at(b, 36, 16), "PLANT");
    EXPECT_EQ(test::text_at(b, 52, 21), " 2.0% 10 NET 30");
    EXPECT_EQ(test::text_at(b, 73, 16), "PO-9");
    EXPECT_EQ(test::text_at(b, 89, 11), "BOB");
    EXPECT_EQ(test::text_at(b, 100, 16), "OUR-9");
    EXPECT_EQ(test::i16_at(b, 116), 50);
    EXPECT_EQ(test::i16_at(b, 118), 60);
    EXPECT_EQ(test::text_at(b, 120, 21), "CALL FIRST");
    EXPECT_EQ(test::i16_at(b, 141), 70);
    EXPECT_FLOAT_EQ(test::f32_at(b, 143), 2);
    EXPECT_FLOAT_EQ(test::f32_at(b, 147), 6);
    EXPECT_FLOAT_EQ(test::f32_at(b, 151), 4.5f);
    EXPECT_FLOAT_EQ(test::f32_at(b, 155), 99.5f);
    EXPECT_FLOAT_EQ(test::f32_at(b, 159), 10);
    EXPECT_FLOAT_EQ(test::f32_at(b, 163), 20);
    EXPECT_FLOAT_EQ(test::f32_at(b, 167), 30);
    // Seven amounts of four bytes run from 143, so the closing bytes start at 143 + 28 = 171, and
    // their 25 bytes end the record at 196.
    EXPECT_EQ(test::byte_at(b, 171), 'N');
    EXPECT_EQ(test::byte_at(b, 195), 0x33);
}

TEST(ClassRecord, FieldsAndReservedRecordZero) {
    ClassRecord r;
    // A negative number shows that the class number is kept signed.
    r.set_class_no(-2);
    r.set_description("FASTENERS");
    r.set_first_item_link(300);
    r.set_item_count(12);
    const std::string b = bytes_of(r);
    ASSERT_EQ(b.size(), 53u);
    EXPECT_EQ(test::i16_at(b, 0), -2);
    EXPECT_EQ(test::text_at(b, 2, 26), "FASTENERS");
    EXPECT_EQ(test::i16_at(b, 28), 300);
    EXPECT_EQ(test::i16_at(b, 30), 12);
    // The four fields end at byte 31, and setting them must leave the remaining 21 bytes zero.
    for (std::size_t o = 32; o < 53; ++o) EXPECT_EQ(test::byte_at(b, o), 0) << "byte " << o;

    std::string zero(53, '\0');
    // 9999 is 0x270F, stored low byte first: 0x0F at byte 0 and 0x27 at byte 1.
    zero[0] = static_cast<char>(9999 & 0xFF);
    zero[1] = static_cast<char>(9999 >> 8);
    // Exactly 25 characters replace 25 zeros, so the image stays 53 bytes long and byte 27 remains
    // the zero that ends the description.
    zero.replace(2, 25, "A234567890123456789012345");
    EXPECT_EQ(bytes_of(ClassRecord::reserved()), zero);
}

TEST(ClassRecord, DescriptionHoldsTwentyFiveCharacters) {
    ClassRecord r;
    // The text has 26 letters, one more than fits, so the Z must be dropped.
    r.set_description("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(r.description(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    // Byte 27 is the last of the description's 26 bytes and must stay zero; the first item link
    // starts right after it, at byte 28.
    EXPECT_EQ(r.bytes()[27], 0);
}

}  // namespace
}  // namespace qk
