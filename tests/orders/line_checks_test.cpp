// The numbers typed into the sales order line form and the line number
// question: written with an exponent, or beyond what the line's float
// fields hold, they are refused like any other rejected entry.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "orders/line_checks.h"
#include "orders/order_entry_screens.h"
#include "orders/order_operations.h"
#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

struct LineNumberCase {
    int field;
    const char* text;
    bool accepted;
};

// The refused texts of a float field, and the edges that are taken.
const LineNumberCase float_cases[] = {
    {0, "9E99", false},
    {0, "1E38", false},
    {0, "-1e5", false},
    {0, "2.5E+1", false},
    // A form value holds 25 characters: without an exponent no float
    // overflows, and the largest 25 digits are taken.
    {0, "9999999999999999999999999", true},
    {0, "-999999999999999999999999", true},
    {0, "12.5", true},
};

std::set<int> marked(const LineForm& form) {
    std::set<int> fields;
    for (int f = 1; f <= line_field_count; ++f)
        if (form[static_cast<std::size_t>(f)].error_mark != 0) fields.insert(f);
    return fields;
}

class LineChecks : public OrderFiles {
protected:
    // A non-inventory order: every line takes the form's price.
    SalesOrderHeader order() {
        SalesOrderHeader h;
        h.set_so_no("A1");
        h.set_inventory_so('N');
        h.set_status(SalesOrderStatus::open);
        return h;
    }

    // A new line "A" of 2 at 10.00 with one field as typed.
    LineAddCheck add(int field, const std::string& text, LineAddEntry& e) {
        entry::set_value(e.form(), line_field::item_number, "A");
        entry::set_value(e.form(), line_field::qty_ordered, "2");
        entry::set_value(e.form(), line_field::discount_applies, "Y");
        entry::set_value(e.form(), line_field::unit_price, "10");
        entry::set_value(e.form(), field, text);
        OpenFiles files(m());
        return check_line_add(files, e);
    }
};

TEST_F(LineChecks, AnAddedLinesQuantityAndPriceAreRefusedWhenNoFloatHoldsThem) {
    for (const int field : {line_field::qty_ordered, line_field::unit_price}) {
        for (const LineNumberCase& c : float_cases) {
            SCOPED_TRACE(std::to_string(field) + " " + c.text);
            LineAddEntry e(1, order(), {});
            const LineAddCheck result = add(field, c.text, e);
            EXPECT_EQ(result.result, c.accepted ? 0 : 1);
            EXPECT_EQ(marked(e.form()), c.accepted ? std::set<int>{} : std::set<int>{field});
            EXPECT_TRUE(std::isfinite(e.line().qty_ordered()));
            EXPECT_TRUE(std::isfinite(e.line().unit_price()));
            if (c.accepted) {
                EXPECT_EQ(field == line_field::qty_ordered ? e.line().qty_ordered() : e.line().unit_price(),
                          static_cast<float>(std::stod(c.text)));
            }
        }
    }
}

TEST_F(LineChecks, TextsWithoutDigitsAreNoNumberAndNeverInfinite) {
    for (const char* text : {"inf", "nan", "-"}) {
        SCOPED_TRACE(text);
        LineAddEntry price_entry(1, order(), {});
        EXPECT_EQ(add(line_field::unit_price, text, price_entry).result, 0);
        EXPECT_EQ(price_entry.line().unit_price(), 0.0f);
        // A quantity of 0 is rejected as it always was.
        LineAddEntry qty_entry(1, order(), {});
        EXPECT_EQ(add(line_field::qty_ordered, text, qty_entry).result, 1);
        EXPECT_EQ(marked(qty_entry.form()), std::set<int>{line_field::qty_ordered});
        EXPECT_EQ(qty_entry.line().qty_ordered(), 0.0f);
    }
}

TEST_F(LineChecks, AChangedLinesQuantitiesAndPriceAreRefusedWhenNoFloatHoldsThem) {
    for (const int field : {line_field::qty_ordered, line_field::unit_price, line_field::qty_shipped}) {
        for (const LineNumberCase& c : float_cases) {
            SCOPED_TRACE(std::to_string(field) + " " + c.text);
            LineChangeEntry e(order(), {});
            entry::set_value(e.form(), line_field::qty_ordered, "2");
            entry::set_value(e.form(), line_field::unit_price, "10");
            entry::set_value(e.form(), line_field::qty_shipped, "1");
            entry::set_value(e.form(), field, c.text);
            EXPECT_EQ(check_line_change(m(), e), c.accepted ? 0 : 1);
            EXPECT_EQ(marked(e.form()), c.accepted ? std::set<int>{} : std::set<int>{field});
            EXPECT_TRUE(std::isfinite(e.line().qty_ordered()));
            EXPECT_TRUE(std::isfinite(e.line().unit_price()));
            EXPECT_TRUE(std::isfinite(e.line().qty_shipped()));
        }
    }
}

TEST_F(LineChecks, ALineNumberWithAnExponentIsNoLineOfTheOrder) {
    put_order(1, "A1");
    add_line(1);
    const std::int16_t second = add_line(1);
    // "1E0" and "2e0" would be lines 1 and 2 but for their exponents: each
    // is refused with the message and asked again.
    new_module("1E0<Enter>2e0<Enter>2<Enter>");
    SalesOrderLine chosen;
    OpenFiles files(m());
    EXPECT_EQ(prompt_line_number(files, 1, chosen), second);
    EXPECT_EQ(chosen.line_no(), 2);
    EXPECT_TRUE(screen_showed("Line number <1E0>"));
    EXPECT_TRUE(screen_showed("Line number <2E0>"));
    EXPECT_TRUE(screen_showed(std::string(not_a_line_text)));
}

}  // namespace
}  // namespace qk::test
