// The items of a CSV file: how lines split into fields, the columns named by
// the first line, and the check of every field, each bad line reported with
// its number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/csv_rows.h"
#include "suite/item_rows.h"

namespace qk::suite {
namespace {

// The size of lines sets how many rows a case expects, so a refused row needs its number there
// too. fields stays empty for a row that does not split, and error is compared with the first row
// alone.
struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::vector<std::string>> fields;  // of each row kept
    std::vector<int> lines;
    const char* error;  // of the first row, "" when it splits
};

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, GivesTheFieldsOfEachLine) {
    const SplitCase& c = GetParam();
    const std::vector<CsvRow> rows = csv_rows(c.text);
    // A mismatch has to stop the test here: the loop indexes c.lines by row, and rows.front()
    // below needs at least one row. Each case lists at least one line number, so equal sizes
    // guarantee both.
    ASSERT_EQ(rows.size(), c.lines.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].line, c.lines[i]) << i;
        // The two cases with an open or badly closed quote list no fields, so they are checked by
        // line number and error text alone.
        if (i < c.fields.size()) {
            EXPECT_EQ(rows[i].fields, c.fields[i]) << i;
        }
    }
    EXPECT_EQ(rows.front().error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CsvSplit,
    ::testing::Values(SplitCase{"plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}, ""},
                      SplitCase{"crlf_and_no_last_newline", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}, ""},
                      SplitCase{"byte_order_mark", "\xEF\xBB\xBFitem_no\nX\n", {{"item_no"}, {"X"}}, {1, 2}, ""},
                      SplitCase{"blank_lines_skipped_numbers_kept", "a\n\n  \nb\n", {{"a"}, {"b"}}, {1, 4}, ""},
                      SplitCase{"quoted_comma_and_quote", "\"x, \"\"y\"\"\",z\n", {{"x, \"y\"", "z"}}, {1}, ""},
                      SplitCase{"empty_fields", ",,\n", {{"", "", ""}}, {1}, ""},
                      SplitCase{"quote_left_open", "\"abc,d\n", {}, {1}, "a quoted field is not closed on its line"},
                      SplitCase{"text_after_quote", "\"ab\"c,d\n", {}, {1}, "text after the closing quote of field 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows of the refused cases follow this order of seven columns, so a change here shifts the
// field that each of them spoils.
const char* const header = "item_no,description,unit_price,qty_on_hand,class_no,item_type,lead_time\n";

// The names in the first line are trimmed and matched without regard to case, and item numbers and
// descriptions come out in capitals. The second item leaves unit_price empty and gets 0, just as
// the columns that are not named get their defaults.
TEST(ItemRows, TakeTheColumnsInAnyOrderAndCaseWithTheirDefaults) {
    const ItemRowsRead read = item_rows(
        "Description, ITEM_NO ,unit_price\n"
        "Hex bolt,b-1,0.25\n"
        "\"Cart, green\",c-2,\n");
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].line, 2);
    EXPECT_EQ(read.rows[0].item.item_no, "B-1");
    EXPECT_EQ(read.rows[0].item.description, "HEX BOLT");
    EXPECT_FLOAT_EQ(read.rows[0].item.unit_price, 0.25f);
    const ItemSpec& defaults = read.rows[1].item;
    EXPECT_EQ(defaults.description, "CART, GREEN");
    EXPECT_EQ(defaults.unit_of_measure, "EA");
    EXPECT_EQ(defaults.item_type, 2);
    EXPECT_EQ(defaults.unit_price, 0.0f);
    EXPECT_EQ(defaults.qty_on_hand, 0);
    EXPECT_EQ(defaults.class_no, 0);
}

TEST(ItemRows, ReadEveryColumn) {
    std::string line;
    // Joins the names with commas, none before the first. The row below holds 14 values in the
    // order of item_columns(), so a column added or moved there needs its value here. The numbers
    // all differ, which makes two swapped columns show.
    for (const auto& c : item_columns()) line += (line.empty() ? "" : ",") + c;
    const ItemRowsRead read = item_rows(line + "\nP-1,PART ONE,BX,1.5,2.25,3,4,5,6,7,8,120,1,15\n");
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    const ItemSpec& i = read.rows.at(0).item;
    EXPECT_EQ(i.unit_of_measure, "BX");
    EXPECT_FLOAT_EQ(i.unit_price, 1.5f);
    EXPECT_FLOAT_EQ(i.material_cost, 2.25f);
    EXPECT_FLOAT_EQ(i.labor_cost, 3);
    EXPECT_FLOAT_EQ(i.overhead_cost, 4);
    EXPECT_FLOAT_EQ(i.material_cost_2, 5);
    EXPECT_FLOAT_EQ(i.labor_cost_2, 6);
    EXPECT_FLOAT_EQ(i.overhead_cost_2, 7);
    EXPECT_EQ(i.qty_on_hand, 8);
    EXPECT_EQ(i.class_no, 120);
    EXPECT_EQ(i.item_type, 1);
    EXPECT_EQ(i.lead_time, 15);
}

struct BadRow {
    const char* name;
    const char* row;  // under the header above
    const char* says;
};

class ItemRowRefused : public ::testing::TestWithParam<BadRow> {};

TEST_P(ItemRowRefused, NamesTheLineAndTheField) {
    const BadRow& c = GetParam();
    const ItemRowsRead read = item_rows(std::string(header) + "OK-1,FINE,1,1,1,1,1\n" + c.row + "\n");
    ASSERT_EQ(read.errors.size(), 1u);
    // rfind with position 0 can match at the start only, so this asks for a prefix.
    EXPECT_EQ(read.errors[0].rfind("line 3: ", 0), 0u) << read.errors[0];
    EXPECT_NE(read.errors[0].find(c.says), std::string::npos) << read.errors[0];
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].item.item_no, "OK-1");
}

// Lengths are tried one past the limit: 16 letters against 15 and 21 against 20. The amount 1,5 is
// quoted so that it stays one field and fails as an amount, not as a wrong count of fields. Class
// 980 is refused although it lies between 0 and 32767. ok-1 clashes with OK-1 because numbers are
// compared after they are put in capitals.
INSTANTIATE_TEST_SUITE_P(
    Fields, ItemRowRefused,
    ::testing::Values(BadRow{"empty_number", ",X,1,1,1,1,1", "item_no \"\" is empty"},
                      BadRow{"long_number", "ABCDEFGHIJKLMNOP,X,1,1,1,1,1", "is longer than 15 characters"},
                      BadRow{"space_in_number", "A B,X,1,1,1,1,1", "holds a space"},
                      BadRow{"sales_order_item", "so-12,X,1,1,1,1,1", "begins with SO-"},
                      BadRow{"empty_description", "A,,1,1,1,1,1", "description \"\" is empty"},
                      BadRow{"long_description", "A,ABCDEFGHIJKLMNOPQRSTU,1,1,1,1,1", "is longer than 20 characters"},
                      BadRow{"not_ascii", "A,CAF\xC3\x89,1,1,1,1,1", "other than plain ASCII"},
                      BadRow{"comma_decimal", "A,X,\"1,5\",1,1,1,1", "unit_price \"1,5\" is not an amount"},
                      BadRow{"negative_price", "A,X,-1,1,1,1,1", "unit_price \"-1\" is not an amount"},
                      BadRow{"two_points", "A,X,1.2.3,1,1,1,1", "is not an amount"},
                      BadRow{"price_too_large", "A,X,10000000,1,1,1,1", "is not an amount"},
                      BadRow{"fraction_of_a_unit", "A,X,1,1.5,1,1,1", "qty_on_hand \"1.5\" is not a whole number"},
                      BadRow{"negative_stock", "A,X,1,-2,1,1,1", "qty_on_hand \"-2\" is not a whole number"},
                      BadRow{"class_too_large", "A,X,1,1,40000,1,1",
                             "class_no \"40000\" is not a whole number from 0 to 32767"},
                      BadRow{"sales_order_class", "A,X,1,1,980,1,1", "is 980"},
                      BadRow{"type_zero", "A,X,1,1,1,0,1", "item_type \"0\" is not 1, 2 or 3"},
                      BadRow{"type_four", "A,X,1,1,1,4,1", "is not 1, 2 or 3"},
                      BadRow{"lead_time", "A,X,1,1,1,1,1000", "lead_time \"1000\" is not a whole number from 0 to 999"},
                      BadRow{"too_few_fields", "A,X,1", "3 fields where the first line names 7 columns"},
                      BadRow{"too_many_fields", "A,X,1,1,1,1,1,1", "8 fields where"},
                      BadRow{"same_number_again", "ok-1,AGAIN,1,1,1,1,1", "item OK-1 is also on line 2"},
                      BadRow{"quote_left_open", "\"A,X,1,1,1,1,1", "a quoted field is not closed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three of the seven fields are bad here, yet errors holds one entry: messages are gathered by
// line, so the size of errors counts bad lines and not bad fields.
TEST(ItemRows, EveryBadFieldOfALineIsNamedInItsOneMessage) {
    const ItemRowsRead read = item_rows(std::string(header) + "A,X,x,y,1,9,1\n");
    ASSERT_EQ(read.errors.size(), 1u);
    for (const char* field : {"unit_price \"x\"", "qty_on_hand \"y\"", "item_type \"9\""})
        EXPECT_NE(read.errors[0].find(field), std::string::npos) << read.errors[0];
}

// Faults of the first line are gathered into one message too, as the first case shows with an
// unknown and a missing column. Item_No repeats item_no because case does not matter, and an empty
// text is an error rather than an empty list of items.
TEST(ItemRows, AHeaderThatNamesWrongColumnsIsRefusedBeforeAnyRow) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"item_no,price\nA,1\n", "line 1: unknown column \"price\"; column description is missing"},
        {"item_no,description,Item_No\nA,B,C\n", "column item_no is named twice"},
        {"description\nX\n", "column item_no is missing"},
        {"", "the file holds no line naming the columns"},
        {"\"item_no,description\n", "line 1: a quoted field is not closed"},
    };
    for (const auto& c : cases) {
        const ItemRowsRead read = item_rows(c.text);
        ASSERT_EQ(read.errors.size(), 1u) << c.text;
        EXPECT_NE(read.errors[0].find(c.says), std::string::npos) << read.errors[0];
        EXPECT_TRUE(read.rows.empty());
    }
}

}  // namespace
}  // namespace qk::suite
