/*
 * Checks qk::open_units, which takes an ordered and a shipped quantity as floats, against a plain
 * statement of the same rule built from two calls of qk::whole_units. A table of named cases
 * compares it with results written out by hand and with that rule, so a mistake in the rule itself
 * shows too. A seeded random run then compares the two over arbitrary bit patterns and over small
 * to very large quantities.
 */
#include "orders/quantities.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// What a line holds open, by the rule itself: the ordered quantity
// truncated, less the shipped quantity, truncated again, each held within
// int32, no number counting as 0.
std::int32_t reference_open(float ordered, float shipped) {
    // Only the ordered quantity is cut before the subtraction: 5.0 less 1.5 is 3.5, then 3. Double
    // holds every int32 exactly, where float would round large ones.
    return qk::whole_units(static_cast<double>(qk::whole_units(ordered)) - static_cast<double>(shipped));
}

struct OpenCase {
    const char* name;
    float ordered;
    float shipped;
    std::int32_t open;
};

class OpenUnits : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenUnits, IsTheOrderedWholeUnitsLessTheShipped) {
    const OpenCase& c = GetParam();
    EXPECT_EQ(qk::open_units(c.ordered, c.shipped), c.open);
    EXPECT_EQ(qk::open_units(c.ordered, c.shipped), reference_open(c.ordered, c.shipped));
}

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();

// Floats near 1e9 are 64 apart, so 999999936 and 1e9 are neighbours, one on each side of that
// bound. An ordered NaN counts as 0, and 0 less 1 is -1; a shipped NaN makes the whole difference
// NaN, so the result is 0 and not 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUnits,
    ::testing::Values(OpenCase{"none_shipped", 5.0f, 0.0f, 5}, OpenCase{"part_shipped", 5.0f, 2.0f, 3},
                      OpenCase{"fraction_ordered", 5.75f, 0.0f, 5}, OpenCase{"fraction_shipped", 5.0f, 1.5f, 3},
                      OpenCase{"over_shipped", 2.0f, 3.5f, -1}, OpenCase{"negative_ordered", -2.5f, 0.0f, -2},
                      OpenCase{"just_below_the_direct_bound", 999999936.0f, 0.0f, 999999936},
                      OpenCase{"at_the_direct_bound", 1e9f, 0.0f, 1000000000},
                      OpenCase{"beyond_int32", 3e9f, 0.0f, most}, OpenCase{"below_int32", -3e9f, 0.0f, least},
                      OpenCase{"shipped_beyond_int32", 5.0f, 3e9f, least},
                      OpenCase{"infinite_ordered", inf, 0.0f, most}, OpenCase{"infinite_shipped", 5.0f, inf, least},
                      OpenCase{"no_number_ordered", nan, 1.0f, -1}, OpenCase{"no_number_shipped", 5.0f, nan, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Any two bit patterns, as a damaged record may hold them, and quantities
// of every size: the same units as the rule.
TEST(OpenUnitsRandom, MatchesTheRuleForAnyQuantities) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Powers of ten from 0.01 to about 3.2e10, well past the int32 limit of about 2.1e9.
    std::uniform_real_distribution<float> exponent(-2.0f, 10.5f);
    for (int k = 0; k < 200000; ++k) {
        float ordered;
        float shipped;
        if (k % 2 == 0) {
            ordered = std::bit_cast<float>(bits(random));
            shipped = std::bit_cast<float>(bits(random));
        } else {
            // Only odd k comes here, so k = 3, 9, 15 and so on give a negative ordered quantity,
            // one in three.
            ordered = (k % 3 == 0 ? -1.0f : 1.0f) * std::pow(10.0f, exponent(random));
            shipped = std::pow(10.0f, exponent(random));
        }
        ASSERT_EQ(qk::open_units(ordered, shipped), reference_open(ordered, shipped))
            << "ordered " << ordered << " shipped " << shipped;
    }
}

}  // namespace
