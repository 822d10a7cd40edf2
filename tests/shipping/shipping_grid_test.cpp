// The rows of the shipping grid.

#include "shipping/shipping_grid.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace qk
