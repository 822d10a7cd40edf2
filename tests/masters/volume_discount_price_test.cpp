/*
 * Checks volume discount pricing and the conversions between a table of quantity breaks, its form
 * texts and its stored bytes, all in memory with no screen or file. The price cases go through one
 * parameterised test that builds a record from a list of breaks and asks for the price of a
 * quantity. The form tests take a record to ten texts and ten texts back to a record, with a
 * rejection flag per field. The last test pins the byte layout that the data file depends on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "masters/volume_discount.h"

namespace qk {
namespace {

// Breaks are numbered from 1 in list order, whatever their quantities, so a case can store them
// out of order or leave a gap on purpose. Breaks beyond the list keep the values of a new record.
VolumeDiscountRecord table_of(const std::vector<std::pair<int, float>>& breaks) {
    VolumeDiscountRecord r;
    r.set_item_no("BOLT-10");
    int k = 1;
    for (auto [qty, price] : breaks) {
        r.set_break_qty(k, qty);
        r.set_break_price(k, price);
        ++k;
    }
    return r;
}

struct PriceCase {
    const char* name;
    std::vector<std::pair<int, float>> breaks;
    double quantity;
    float price;
};

class VolumeDiscountPrice : public ::testing::TestWithParam<PriceCase> {};

// With breaks at 1, 10 and 100, a quantity of 99 has reached 10 but not 100 and so costs 0.90.
TEST_P(VolumeDiscountPrice, TakesThePriceOfTheLastBreakReached) {
    const PriceCase& c = GetParam();
    EXPECT_FLOAT_EQ(table_price(table_of(c.breaks), c.quantity), c.price) << c.name;
}

const std::vector<std::pair<int, float>> three_breaks{{1, 1.00f}, {10, 0.90f}, {100, 0.80f}};
const std::vector<std::pair<int, float>> five_breaks{{1, 5.0f}, {10, 4.0f}, {20, 3.0f}, {50, 2.0f}, {100, 1.0f}};

// Returns are priced by the size of the quantity: -20 reaches the break at 10 just as 20 would,
// and -200 the one at 100. Fractions are not rounded up, so 9.99 still pays the price of break 1.
INSTANTIATE_TEST_SUITE_P(
    Breaks, VolumeDiscountPrice,
    ::testing::Values(PriceCase{"half_unit", three_breaks, 0.5, 1.00f}, PriceCase{"nine", three_breaks, 9, 1.00f},
                      PriceCase{"ten", three_breaks, 10, 0.90f}, PriceCase{"ninety_nine", three_breaks, 99, 0.90f},
                      PriceCase{"hundred", three_breaks, 100, 0.80f}, PriceCase{"many", three_breaks, 750, 0.80f},
                      PriceCase{"return_of_twenty", three_breaks, -20, 0.90f},
                      PriceCase{"return_of_two_hundred", three_breaks, -200, 0.80f},
                      PriceCase{"just_below_break", three_breaks, 9.99, 1.00f},
                      // Break 1's own quantity is never compared.
                      PriceCase{"below_first_break", {{5, 2.0f}, {10, 1.5f}}, 2, 2.0f},
                      PriceCase{"zero_quantity", {{5, 2.0f}, {10, 1.5f}}, 0, 2.0f},
                      PriceCase{"only_one_break", {{1, 3.5f}}, 1000, 3.5f},
                      PriceCase{"above_fifth", five_breaks, 1000, 1.0f}, PriceCase{"at_fifth", five_breaks, 100, 1.0f},
                      PriceCase{"fourth", five_breaks, 99, 2.0f}, PriceCase{"third", five_breaks, 20, 3.0f},
                      // An unused break ends the table even when later breaks are filled.
                      PriceCase{"gap_ends_table", {{1, 1.0f}, {10, 0.9f}, {0, 0.0f}, {50, 0.5f}}, 60, 0.9f},
                      // Breaks out of order: the first break above the quantity stops the walk.
                      PriceCase{"descending", {{1, 1.0f}, {100, 0.8f}, {10, 0.9f}}, 50, 1.0f}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

struct TextCase {
    float price;
    const char* text;
};

// Nine significant digits show a float's binary error: 0.9f reads 0.899999976, which has more than
// three decimals and is therefore rounded to 0.900. Values that need three decimals or fewer keep
// their short form, as 1.25 does. 1234567.875 ends as 1234567.88 because nine digits leave room
// for two decimals.
TEST(VolumeDiscountPriceText, NineSignificantDigitsThenThreeDecimals) {
    const TextCase cases[] = {
        {1.0f, "1"},           {0.9f, "0.900"},      {1.25f, "1.25"},       {123.45f, "123.450"},
        {0.0f, "0"},           {0.8f, "0.800"},      {12345678.0f, "12345678"}, {1234567.875f, "1234567.88"},
        {0.00001f, "0.000"},   {1e10f, "10000000000"}, {-2.5f, "-2.5"},     {0.0005f, "0.001"},
        {99.9996f, "100.000"}, {7.125f, "7.125"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(volume_discount_price_text(c.price), c.text) << c.price;
}

TEST(VolumeDiscountForm, TenFieldsAQuantityAndAPricePerBreak) {
    const std::vector<VolumeDiscountFieldSpec> specs = volume_discount_field_specs();
    ASSERT_EQ(specs.size(), 10u);
    EXPECT_EQ(specs[0].prompt, " Quantity  1");
    EXPECT_EQ(specs[1].prompt, " Price     1");
    EXPECT_EQ(specs[8].prompt, " Quantity  5");
    EXPECT_EQ(specs[9].prompt, " Price     5");
    for (std::size_t i = 0; i < specs.size(); ++i) {
        EXPECT_EQ(specs[i].width, 6);
        // Quantities sit at even indexes and prices at odd ones, so break k has its quantity at
        // 2k-2 and its price at 2k-1.
        EXPECT_EQ(specs[i].decimal, i % 2 == 1);
    }
}

TEST(VolumeDiscountForm, LoadsQuantitiesAndPricesAsText) {
    VolumeDiscountRecord r = table_of({{1, 1.0f}, {10, 0.9f}, {100, 123.45f}});
    const std::vector<std::string> texts = volume_discount_field_texts(r);
    // The two unused breaks load as "0", not as blanks.
    const std::vector<std::string> expected{"1", "1", "10", "0.900", "100", "123.450", "0", "0", "0", "0"};
    EXPECT_EQ(texts, expected);
}

TEST(VolumeDiscountForm, AQuantityWithoutPriceRejectsThePrice) {
    VolumeDiscountRecord r;
    const std::vector<std::string> texts{"1", "1.00", "10", "0.9", "25", "", "", "0.5", "-", ""};
    const std::vector<bool> rejected = store_volume_discount_fields(texts, r);
    // Index 5 is the price of break 3, left empty beside a quantity of 25. Break 5 also has an
    // empty price, but its quantity "-" reads as zero and so asks for none.
    const std::vector<bool> expected{false, false, false, false, false, true, false, false, false, false};
    EXPECT_EQ(rejected, expected);
    // The values read are kept even though the form is rejected.
    EXPECT_EQ(r.break_qty(3), 25);
    EXPECT_EQ(r.break_price(3), 0.0f);
    // A price with an empty quantity is accepted as it stands.
    EXPECT_EQ(r.break_qty(4), 0);
    EXPECT_FLOAT_EQ(r.break_price(4), 0.5f);
    EXPECT_EQ(r.break_qty(5), 0);
    EXPECT_FLOAT_EQ(r.break_price(2), 0.9f);
}

TEST(VolumeDiscountForm, WholeNumbersStopAtTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        std::int32_t qty;
    };
    const Case cases[] = {{"12", 12}, {"  7", 7}, {"-3", -3}, {"12-4", 12}, {"", 0}, {"-", 0}, {"+5", 5}};
    for (const Case& c : cases) {
        VolumeDiscountRecord r;
        // The other nine fields hold a valid "1", so the first quantity is the one thing that
        // varies.
        std::vector<std::string> texts(10, "1");
        texts[0] = c.text;
        store_volume_discount_fields(texts, r);
        EXPECT_EQ(r.break_qty(1), c.qty) << '"' << c.text << '"';
    }
}

TEST(VolumeDiscountForm, ANumberTheTableCannotHoldRejectsItsField) {
    VolumeDiscountRecord r;
    // Break 1 a price of 9E99 (infinity as a float), break 2 a quantity
    // past the 32-bit range, break 3 a quantity with an exponent.
    const std::vector<std::string> texts{"1", "9E99", "99999999999", "2", "1E3", "1", "", "", "", ""};
    const std::vector<bool> rejected = store_volume_discount_fields(texts, r);
    // The flag falls on the field at fault, not on its pair: the prices beside the two bad
    // quantities are accepted. "1E3" is refused outright instead of being read as 1.
    const std::vector<bool> expected{false, true, true, false, true, false, false, false, false, false};
    EXPECT_EQ(rejected, expected);
    for (int k = 1; k <= VolumeDiscountRecord::break_count; ++k) EXPECT_TRUE(std::isfinite(r.break_price(k))) << k;
    EXPECT_EQ(r.break_qty(2), 0);
    EXPECT_EQ(r.break_qty(3), 0);
}

TEST(VolumeDiscountRecordFormat, FieldsLieAtTheirOffsets) {
    VolumeDiscountRecord r;
    r.set_item_no("ABC");
    r.set_break_qty(1, 1);
    // Four different byte values make a wrong byte order show up. Quantities are four bytes each
    // from offset 16, so break 5 lies at 16 + 4 * 4 = 32, lowest byte first.
    r.set_break_qty(5, 0x01020304);
    r.set_break_price(1, 1.0f);
    r.set_break_price(5, 2.0f);
    const auto& b = r.bytes();
    EXPECT_EQ(b[0], 'A');
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(b[16], 1);
    EXPECT_EQ(b[32], 0x04);
    EXPECT_EQ(b[35], 0x01);
    // 1.0f = 0x3F800000, 2.0f = 0x40000000, little-endian.
    EXPECT_EQ(b[59], 0x3F);
    EXPECT_EQ(b[58], 0x80);
    EXPECT_EQ(b[75], 0x40);
    // Quantities end at 36 and prices run from 56 to 76. The bytes between them, and those from 76
    // to the end of the 96-byte record, must stay zero.
    for (std::size_t at = 36; at < 56; ++at) EXPECT_EQ(b[at], 0) << at;
    for (std::size_t at = 76; at < 96; ++at) EXPECT_EQ(b[at], 0) << at;
}

}  // namespace
}  // namespace qk
