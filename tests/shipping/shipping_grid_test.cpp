// The rows of the shipping grid.

#include "shipping/shipping_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qk {
namespace {

struct GridRowCase {
    const char* name;
    std::int16_t line_no;
    const char* item_no;
    float open;
    const char* prompt;
    const char* value;
};

class ShippingGridRow : public ::testing::TestWithParam<GridRowCase> {};

TEST_P(ShippingGridRow, IsLaidOutWithinItsFields) {
    const GridRowCase& c = GetParam();
    const entry::FieldDescriptor row = shipping_grid_row(c.line_no, c.item_no, c.open);
    EXPECT_EQ(row.prompt_text(), c.prompt);
    EXPECT_EQ(row.value_text(), c.value);
    EXPECT_EQ(row.width, 6);
    EXPECT_EQ(row.type(), entry::FieldType::decimal_number);
    EXPECT_EQ(row.error_mark, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shipping, ShippingGridRow,
    ::testing::Values(GridRowCase{"short_item", 1, "BOLT", 10, "   1 BOLT           ", "10"},
                      GridRowCase{"full_item", 25, "ABCDEFGHIJKLMNO", 2.5f, "  25 ABCDEFGHIJKLMNO", "2.5"},
                      GridRowCase{"rounded_open_quantity", 3, "NUT", 1.23456f, "   3 NUT            ", "1.23"},
                      GridRowCase{"return", 4, "BOLT", -2, "   4 BOLT           ", "-2"},
                      GridRowCase{"large_line_number", 12345, "BOLT", 0, " 12345 BOLT           ", "0"},
                      // An int16 line number and an item number without its NUL still
                      // fit the 22 prompt characters.
                      GridRowCase{"lowest_line_number", -32768, "ABCDEFGHIJKLMNOP", 1, " -32768 ABCDEFGHIJKLMN", "1"}),
    [](const ::testing::TestParamInfo<GridRowCase>& info) { return std::string(info.param.name); });

// The quantities typed into the grid: the whole number of each row ("2.9"
// ships 2), or the rows marked whose text is written with an exponent or
// is beyond a whole number of 32 bits.
TEST(ShippingGridQuantities, AreTheWholeNumbersOfTheRowsOrTheRefusedRowsMarked) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> quantity;
    };
    const Case cases[] = {
        {"10", 10},
        {"2.9", 2},
        {"", 0},
        {"-2", -2},
        {"2147483647", 2147483647},
        {"-2147483647", -2147483647},
        {"inf", 0},  // no digits, no number
        {"nan", 0},
        {"9E99", std::nullopt},
        {"1E38", std::nullopt},
        {"-1e5", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<entry::FieldDescriptor> rows = {shipping_grid_row(1, "BOLT", 10), shipping_grid_row(2, "NUT", 5)};
        rows[0].error_mark = 1;  // left from an earlier pass
        rows[1].set_value(c.text);
        const std::optional<std::vector<std::int32_t>> got = grid_quantities(rows);
        EXPECT_EQ(rows[0].error_mark, 0);
        if (c.quantity) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, (std::vector<std::int32_t>{10, *c.quantity}));
            EXPECT_EQ(rows[1].error_mark, 0);
        } else {
            EXPECT_FALSE(got.has_value());
            EXPECT_EQ(rows[1].error_mark, 1);
        }
    }
}

}  // namespace
}  // namespace qk
