/*
 * Checks the byte layout of sales order headers, order lines and non-inventory records. Each test
 * sets fields or takes a reserved record, then compares raw bytes with an image built
 * independently by small helpers, so a getter and setter that share a wrong offset cannot hide the
 * mistake. The header is tested one field at a time, the line as a whole, and a last test fixes
 * the status value above which an order counts as shipped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "records/sales_order.h"

namespace qk {
namespace {

template <typename R>
std::vector<std::uint8_t> slice(const R& r, std::size_t offset, std::size_t width) {
    // The range is not checked, so offset + width must stay within the record.
    return {r.bytes().begin() + offset, r.bytes().begin() + offset + width};
}

// Takes the lowest byte first by shifting 8 more bits each turn: 32767, or 0x7FFF, with width 2
// gives FF 7F.
std::vector<std::uint8_t> le(std::uint64_t v, std::size_t width) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

// Copying the bytes gives the bit pattern itself, where a cast would convert the number. The
// overload follows the argument type, so 7.5f gives 4 bytes' worth and 7.5 gives 8.
std::uint64_t bits_of(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
}

std::uint32_t bits_of(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}

TEST(SalesOrderRecords, ReservedHeaderIsTheMarkerAndZeros) {
    SalesOrderHeader r = SalesOrderHeader::reserved();
    const char expected[] = "\x01" "234567890";
    // Ten characters and the NUL make 11 bytes, which fills the order number up to the next field
    // at offset 11.
    EXPECT_EQ(0, std::memcmp(r.bytes().data(), expected, 11));  // with its NUL
    for (std::size_t i = 11; i < SalesOrderHeader::size; ++i) ASSERT_EQ(r.bytes()[i], 0) << "byte " << i;
    EXPECT_FALSE(r.is_free());
}

TEST(SalesOrderRecords, ReservedLineHoldsItsFixedValues) {
    SalesOrderLine r = SalesOrderLine::reserved();
    std::vector<std::uint8_t> expected(48, 0);
    // Overwrites part of the expected image in place; it never grows it, so each piece must end
    // within the 48 bytes.
    auto at = [&](std::size_t o, std::vector<std::uint8_t> v) { std::copy(v.begin(), v.end(), expected.begin() + o); };
    at(0, le(32767, 2));
    at(2, le(32767, 2));
    at(4, le(32767, 2));
    // The four line links at 6, 8, 10 and 12 hold all ones, -1 as a signed 16-bit number. The line
    // number at 14 stays zero.
    for (std::size_t o = 6; o <= 12; o += 2) at(o, {0xFF, 0xFF});
    // These are the float bit patterns of 123456.78 and, for both quantities, 12345.67, which the
    // getters confirm below.
    at(16, le(0x47F12064, 4));
    at(20, le(0x4640E6AE, 4));
    at(24, le(0x4640E6AE, 4));
    EXPECT_EQ(slice(r, 0, 48), expected);
    EXPECT_FLOAT_EQ(r.unit_price(), 123456.78f);
    EXPECT_FLOAT_EQ(r.qty_shipped(), 12345.67f);
}

TEST(SalesOrderRecords, ReservedNonInventoryRecord) {
    NonInventoryRecord r = NonInventoryRecord::reserved();
    const char item_no[] = "\x01" "23456789012345";
    // The marker byte, 14 digits and the NUL make 16 bytes, so the next text starts at 16. Its 20
    // characters and NUL end at 37, where the zeros begin.
    EXPECT_EQ(0, std::memcmp(r.bytes().data(), item_no, 16));
    EXPECT_EQ(0, std::memcmp(r.bytes().data() + 16, "A2345678901234567890", 21));
    for (std::size_t i = 37; i < NonInventoryRecord::size; ++i) ASSERT_EQ(r.bytes()[i], 0);
}

// Every field lands at its offset, little-endian, and nowhere else.
struct FieldCase {
    const char* name;
    std::function<void(SalesOrderHeader&)> set;
    std::size_t offset;
    // Its length also sets how many bytes are compared; a text needs only its characters and NUL
    // here, since the rest of the field must be zero anyway.
    std::vector<std::uint8_t> expected;
};

TEST(SalesOrderRecords, HeaderFieldsLieAtTheirOffsets) {
    const std::vector<FieldCase> cases = {
        {"so_no", [](auto& h) { h.set_so_no("A1"); }, 0, {'A', '1', 0}},
        {"self_rec", [](auto& h) { h.set_self_rec(0x1234); }, 11, {0x34, 0x12}},
        {"customer_rec", [](auto& h) { h.set_customer_rec(-2); }, 13, {0xFE, 0xFF}},
        {"account_rec", [](auto& h) { h.set_account_rec(3); }, 15, {3, 0}},
        {"salesperson_rec", [](auto& h) { h.set_salesperson_rec(4); }, 17, {4, 0}},
        {"terms_rec", [](auto& h) { h.set_terms_rec(5); }, 19, {5, 0}},
        {"so_item_rec", [](auto& h) { h.set_so_item_rec(6); }, 21, {6, 0}},
        {"first_line_link", [](auto& h) { h.set_first_line_link(300); }, 23, {0x2C, 0x01}},
        {"ship_via", [](auto& h) { h.set_ship_via("UPS"); }, 25, {'U', 'P', 'S', 0}},
        {"fob", [](auto& h) { h.set_fob("X"); }, 44, {'X', 0}},
        {"customer_po_no", [](auto& h) { h.set_customer_po_no("P"); }, 60, {'P', 0}},
        {"entered_by", [](auto& h) { h.set_entered_by("E"); }, 76, {'E', 0}},
        {"our_order_no", [](auto& h) { h.set_our_order_no("O"); }, 87, {'O', 0}},
        {"remarks", [](auto& h) { h.set_remarks("R"); }, 103, {'R', 0}},
        {"booked_day", [](auto& h) { h.set_booked_day(7); }, 124, {7, 0}},
        {"due_day", [](auto& h) { h.set_due_day(8); }, 126, {8, 0}},
        {"shipped_day", [](auto& h) { h.set_shipped_day(9); }, 128, {9, 0}},
        {"discount_pct", [](auto& h) { h.set_discount_pct(7.5f); }, 130, le(bits_of(7.5f), 4)},
        {"price", [](auto& h) { h.set_price(1.25); }, 134, le(bits_of(1.25), 8)},
        {"discount", [](auto& h) { h.set_discount(2.5); }, 142, le(bits_of(2.5), 8)},
        {"sales_tax", [](auto& h) { h.set_sales_tax(3.5); }, 150, le(bits_of(3.5), 8)},
        {"shipping", [](auto& h) { h.set_shipping(4.5); }, 158, le(bits_of(4.5), 8)},
        {"total", [](auto& h) { h.set_total(5.5); }, 166, le(bits_of(5.5), 8)},
        {"material_cost", [](auto& h) { h.set_material_cost(6.5); }, 174, le(bits_of(6.5), 8)},
        {"labor_cost", [](auto& h) { h.set_labor_cost(7.5); }, 182, le(bits_of(7.5), 8)},
        {"overhead_cost", [](auto& h) { h.set_overhead_cost(8.5); }, 190, le(bits_of(8.5), 8)},
        {"inventory_so", [](auto& h) { h.set_inventory_so('Y'); }, 198, {'Y'}},
        {"printed", [](auto& h) { h.set_printed('N'); }, 199, {'N'}},
        {"revision", [](auto& h) { h.set_revision(99); }, 200, {99}},
        {"status", [](auto& h) { h.set_status(SalesOrderStatus::shipped_complete); }, 201, {60}},
    };
    for (const auto& c : cases) {
        // A fresh header for each case keeps bytes set by an earlier case from counting as stray
        // writes.
        SalesOrderHeader h;
        c.set(h);
        EXPECT_EQ(slice(h, c.offset, c.expected.size()), c.expected) << c.name;
        // Counts nonzero bytes outside the expected window, which catches a value written too wide
        // or to a second place.
        std::size_t nonzero_elsewhere = 0;
        for (std::size_t i = 0; i < SalesOrderHeader::size; ++i)
            if ((i < c.offset || i >= c.offset + c.expected.size()) && h.bytes()[i] != 0) ++nonzero_elsewhere;
        EXPECT_EQ(nonzero_elsewhere, 0u) << c.name;
    }
}

TEST(SalesOrderRecords, LineFieldsLieAtTheirOffsets) {
    SalesOrderLine l;
    l.set_so_rec(1);
    l.set_item_rec(2);
    l.set_nonstock_rec(3);
    l.set_prev_line_link(4);
    l.set_next_line_link(5);
    l.set_prev_item_line_link(6);
    l.set_next_item_line_link(7);
    l.set_line_no(8);
    l.set_unit_price(1.5f);
    l.set_qty_ordered(-2.0f);
    l.set_qty_shipped(0.25f);
    l.set_shipped_day(9);
    l.set_due_day(10);
    l.set_discount_applies('N');
    // The values 1 to 8 rise in field order, so two swapped offsets would change the image.
    std::vector<std::uint8_t> expected = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
    for (float f : {1.5f, -2.0f, 0.25f}) {
        auto b = le(bits_of(f), 4);
        expected.insert(expected.end(), b.begin(), b.end());
    }
    // 78 is the character N; its zero neighbour and the bytes up to 48 must stay untouched.
    for (int v : {9, 10, 78}) expected.insert(expected.end(), {static_cast<std::uint8_t>(v), 0});
    expected.resize(48, 0);
    EXPECT_EQ(slice(l, 0, 48), expected);
    EXPECT_FALSE(l.order_discount_applies());
}

TEST(SalesOrderRecords, StatusAboveOpenCountsAsShipped) {
    SalesOrderHeader h;
    // 10 and 11 sit on either side of the limit, so a change from above to at least would fail
    // here.
    for (int s : {0, 10}) {
        h.set_status(static_cast<std::int8_t>(s));
        EXPECT_FALSE(h.is_shipped()) << s;
    }
    for (int s : {11, 20, 60, 99}) {
        h.set_status(static_cast<std::int8_t>(s));
        EXPECT_TRUE(h.is_shipped()) << s;
    }
}

}  // namespace
}  // namespace qk
