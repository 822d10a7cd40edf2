// Extending a corporate calendar in use: the months already there keep their
// records byte for byte, the new months go on numbering, and every request
// that would renumber, shorten or overfill the calendar is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/calendar_extension.h"
#include "suite/command_values.h"

namespace qk::suite {
namespace {

// The calendar of the installation: 1999-07 to 2000-06, shop days from 40.
std::vector<CalendarRecord> year_from_july_1999() {
    // Twelve records come back, one a month, so an index is the months counted from 1999-07: index
    // 3 is 1999-10, index 6 is 2000-01 and index 11 is 2000-06. The tests below pick and damage
    // records by these positions.
    auto months = build_calendar({{1999, 7}, {2000, 6}, {{1999, 12, 24}}, 40});
    // The keeper's own bytes stay with their month.
    months[3].bytes()[105] = 0x5A;
    return months;
}

TEST(CalendarExtension, KeepsTheMonthsThereAndNumbersOnFromTheLastShopDay) {
    const auto months = year_from_july_1999();
    const auto extended = extend_calendar(months, {std::nullopt, {2001, 6}, {{2000, 12, 25}}});
    ASSERT_EQ(extended.size(), 24u);
    // The whole record is compared, so the byte planted in record 3 has to come through as well;
    // an extension that rewrote the old months from their dates would lose it.
    for (std::size_t n = 0; n < months.size(); ++n) EXPECT_EQ(extended[n], months[n]) << n;
    const CalendarRecord& july = extended[12];
    EXPECT_EQ(month_of(july), (YearMonth{2000, 7}));
    EXPECT_EQ(july.shop_day(0), months.back().last_shop_day() + 1);
    // The same months written afresh from the same first number.
    const auto whole = build_calendar({{1999, 7}, {2001, 6}, {{1999, 12, 24}, {2000, 12, 25}}, 40});
    // The comparison starts at 12, the first new month, because record 3 of the extended calendar
    // carries the planted byte, which a calendar written afresh is not given.
    for (std::size_t n = 12; n < whole.size(); ++n) EXPECT_EQ(extended[n], whole[n]) << n;
}

TEST(CalendarExtension, DropsTheMonthsBeforeFromOnlyWhenAsked) {
    const auto months = year_from_july_1999();
    // Six months stay (2000-01 to 2000-06) and thirty are added up to 2002-12, which makes exactly
    // the 36 the module reads at most.
    const auto kept = extend_calendar(months, {YearMonth{2000, 1}, {2002, 12}, {}});
    ASSERT_EQ(kept.size(), 36u);
    EXPECT_EQ(kept[0], months[6]);
    EXPECT_EQ(month_of(kept.back()), (YearMonth{2002, 12}));
    // The whole calendar may be left behind: numbering still goes on.
    const auto fresh = extend_calendar(months, {YearMonth{2000, 7}, {2000, 9}, {}});
    ASSERT_EQ(fresh.size(), 3u);
    // 2000-07 is the month after the last one, the latest that from may name. No old record is in
    // the result, so the next number has to come from the calendar passed in.
    EXPECT_EQ(fresh[0].shop_day(0), months.back().last_shop_day() + 1);
}

TEST(CalendarExtension, ReadsTwoDigitYearsAsTheModuleDoes) {
    CalendarRecord r;
    // The month is set once to a valid value, so that the year alone changes from case to case.
    r.set_month(3);
    for (const auto& [stored, year] :
         std::vector<std::pair<int, int>>{{89, 1989}, {99, 1999}, {0, 2000}, {88, 2088}, {100, 2000}}) {
        // 88 and 89 lie on the two sides of the turn of the century: 89 is read as 1989 and 88 as
        // 2088. A stored 100 gives 2000, the same as a stored 0.
        r.set_year(static_cast<std::int16_t>(stored));
        EXPECT_EQ(month_of(r).year, year) << stored;
    }
}

struct Refusal {
    const char* name;
    CalendarExtension how;
    // A part of the message is enough, since it is looked up with find.
    const char* says;
};

class CalendarExtensionRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(CalendarExtensionRefused, SaysWhy) {
    try {
        extend_calendar(year_from_july_1999(), GetParam().how);
        // Reached only when the extension went through. An exception of another type than BadInput
        // is not caught here and fails the test too.
        FAIL() << "extended";
    } catch (const BadInput& bad) {
        EXPECT_NE(bad.message.find(GetParam().says), std::string::npos) << bad.message;
    }
}

// The first case counts 12 months on file and 25 new ones, 37 in all, so dropping one month by
// starting at 1999-08 is enough. In the last case the calendar ends where it did before, so there
// is no new month that could take the holiday.
INSTANTIATE_TEST_SUITE_P(
    Requests, CalendarExtensionRefused,
    ::testing::Values(
        Refusal{"more_than_36_months",
                {std::nullopt, {2002, 7}, {}},
                "37 months from 1999-07 to 2002-07; the module reads at most 36: give --from 1999-08 or later"},
        Refusal{"to_before_the_last_month", {std::nullopt, {2000, 5}, {}}, "--to 2000-05 comes before 2000-06"},
        Refusal{"from_before_the_first_month",
                {YearMonth{1999, 6}, {2000, 12}, {}},
                "--from 1999-06 is not a month from 1999-07 to 2000-07"},
        Refusal{"from_past_the_month_after", {YearMonth{2000, 8}, {2000, 12}, {}}, "is not a month from"},
        Refusal{"holiday_in_a_month_kept",
                {std::nullopt, {2000, 12}, {{2000, 1, 3}}},
                "holiday 2000-01-03 is not in a new month (2000-07 to 2000-12)"},
        Refusal{"holiday_after_to", {std::nullopt, {2000, 12}, {{2001, 1, 1}}}, "holiday 2001-01-01 is not in a new"},
        Refusal{"holiday_without_new_months",
                {std::nullopt, {2000, 6}, {{2000, 6, 5}}},
                "the calendar already runs to 2000-06"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarExtension, RefusesACalendarThatIsNotOneOfConsecutiveMonths) {
    // Each damage is applied to a calendar that is otherwise sound. With record 4 (1999-11)
    // erased, 1999-12 moves into its place and follows 1999-10, hence the number and month in the
    // message.
    struct Damage {
        const char* name;
        void (*apply)(std::vector<CalendarRecord>&);
        const char* says;
    } damages[] = {
        {"empty", [](std::vector<CalendarRecord>& m) { m.clear(); }, "holds no month"},
        {"gap", [](std::vector<CalendarRecord>& m) { m.erase(m.begin() + 4); }, "record 4 (1999-12) does not follow"},
        {"no_month", [](std::vector<CalendarRecord>& m) { m[2].set_month(13); }, "record 2 holds no month 1-12"},
        {"too_many_days", [](std::vector<CalendarRecord>& m) { m[1].set_day_count(40); }, "lists 40 days"},
        {"numbers_fall", [](std::vector<CalendarRecord>& m) { m[5].set_last_shop_day(10); }, "lower than the month"},
        {"last_day_wrong", [](std::vector<CalendarRecord>& m) { m[6].set_last_shop_day(m[6].last_shop_day() + 1); },
         "does not end on its last shop day"},
    };
    for (const auto& d : damages) {
        // Built again for each damage, so that one does not add to the next.
        auto months = year_from_july_1999();
        d.apply(months);
        try {
            extend_calendar(months, {std::nullopt, {2000, 12}, {}});
            // ADD_FAILURE lets the loop go on to the other damages, where FAIL would leave the
            // test at the first.
            ADD_FAILURE() << d.name << ": extended";
        } catch (const BadInput& bad) {
            EXPECT_NE(bad.message.find(d.says), std::string::npos) << d.name << ": " << bad.message;
        }
    }
}

}  // namespace
}  // namespace qk::suite
