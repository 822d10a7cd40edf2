/*
 * Checks the conversion between date text such as 12/22/26 and shop day numbers, in both
 * directions, together with the screens that ask for a date or check today's. The expected numbers
 * come from a calendar built here: one walk over the days fills both the records written to disk
 * and a lookup list, so a test can name a day and get its number. A test has to put the calendar
 * file in place before it converts anything, because the conversions read it from the configured
 * path. The later tests run the driver program with scripted keys and a fixed today, then look at
 * the recorded screens, beeps and result line.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/leave.h"
#include "records/calendar.h"
#include "tests/support/record_files.h"
#include "tests/ui/ui_rig.h"
#include "ui/dates.h"

namespace {

using qk::CalendarRecord;
using qk::ShopDay;
using qk::test::run_script;
using qk::test::uidriver;
using qk::test::UiRig;
using namespace qk::ui;

using Day = std::tuple<int, int, int>;  // year (four digits), month, day

// Gives the weekday by arithmetic alone. For 2026-01-05 the year becomes 2025 and the sum is 2025
// + 506 - 20 + 5 + 0 + 5 = 2521, which leaves 1 when divided by 7: a Monday.
int weekday(int y, int m, int d) {  // 0 = Sunday
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day is added only to dates
    // after it.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

int month_length(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The last term matters here: 2000 is divisible by 100 and by 400, so it is a leap year, and
    // the tests around 02/29/00 rely on that.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// A calendar as the manufacturing module keeps it: Monday to Friday except
// the holidays, shop days numbered from first_shop_day. The year is stored
// with two digits, or (years_since_1900) as 100 for 2000.
struct Calendar {
    // What goes into the file. A test may change a record here before writing it; the list of days
    // below then still holds the numbers first given out.
    std::vector<CalendarRecord> months;
    // Working days only, in date order, each with its number. Weekends and holidays have no entry.
    std::vector<std::pair<Day, ShopDay>> days;

    // Builds count consecutive months from the given one. The parameters year and month are
    // themselves moved forward by the loop, so inside it they mean the month being built.
    Calendar(int year, int month, int count, std::set<Day> holidays = {}, bool years_since_1900 = false,
             ShopDay first_shop_day = 1) {
        // Declared outside the month loop, because shop days run on from one month to the next
        // without starting again.
        ShopDay next = first_shop_day;
        for (int i = 0; i < count; ++i) {
            CalendarRecord r;
            // The two ways of storing differ only from 2000 on: 1999 gives 99 either way, while
            // 2000 gives 0 or 100.
            r.set_year(static_cast<std::int16_t>(years_since_1900 ? year - 1900 : year % 100));
            r.set_month(static_cast<std::int16_t>(month));
            int listed = 0;
            for (int day = 1; day <= month_length(year, month); ++day) {
                int w = weekday(year, month, day);
                // A skipped day uses up neither a slot in the record nor a shop day number, so
                // both stay free of gaps.
                if (w == 0 || w == 6 || holidays.count({year, month, day})) continue;
                // The slot is the position among the month's working days, not the day of the
                // month. In January 2026 slot 0 holds day 1, a Thursday, slot 1 day 2 and slot 2
                // day 5.
                r.set_work_day(listed, static_cast<std::uint8_t>(day));
                r.set_shop_day(listed, next);
                days.push_back({{year, month, day}, next});
                ++listed;
                ++next;
            }
            r.set_day_count(static_cast<std::int16_t>(listed));
            // At this point next is already the number for the following working day, so the last
            // one given out is one less. A month with no working day would repeat the last number
            // of the month before it.
            r.set_last_shop_day(static_cast<std::int16_t>(next - 1));
            months.push_back(r);
            if (++month == 13) {
                month = 1;
                ++year;
            }
        }
    }

    // Looks up the number a test expects. Asking for a day that is not a working day is a mistake
    // in the test itself: it is recorded as a failure, and -1 is returned so that the test can run
    // on.
    ShopDay of(int y, int m, int d) const {
        for (const auto& [day, n] : days)
            if (day == Day{y, m, d}) return n;
        ADD_FAILURE() << "not a working day of the fixture: " << y << "-" << m << "-" << d;
        return -1;
    }

    void write(const std::string& path) const { qk::test::write_records_file(path, months); }
};

class DatesTest : public ::testing::Test {
protected:
    UiRig rig;
    // Has to come before the first conversion of a test. A second call writes under the same name,
    // which is how one test can go through several calendars.
    void use(const Calendar& c) {
        rig.d().calendar_path = rig.dir() / "QKCAL.DAT";
        c.write(rig.d().calendar_path);
    }
};

// Covers November 1989 to February 1990. A date that is no working day gives the nearest working
// day before it, even across a month or year end; text that is malformed, or in a month the
// calendar lacks, gives 0.
TEST_F(DatesTest, TextToShopDayAcrossTheEighties) {
    Calendar cal(1989, 11, 4, {{1989, 12, 25}, {1990, 1, 1}});
    use(cal);
    const std::pair<const char*, ShopDay> cases[] = {
        {"12/25/89", cal.of(1989, 12, 22)},   // a holiday: the working day before it
        {"12/23/89", cal.of(1989, 12, 22)},   // a Saturday
        {"12/22/89", cal.of(1989, 12, 22)},
        {"12/31/89", cal.of(1989, 12, 29)},   // after the month's last working day
        {"01/01/90", cal.of(1989, 12, 29)},   // before January's first: December's last
        {"1/5/90", cal.of(1990, 1, 5)},
        {" 12/25/89", cal.of(1989, 12, 22)},  // leading space
        {"  1/2/90", cal.of(1990, 1, 2)},
        {"12-26-89", cal.of(1989, 12, 26)},   // any separator
        {"12/26/1989", 0},                    // the year has two digits
        {"12/26/089", cal.of(1989, 12, 26)},  // the number 89
        {"11/01/89", cal.of(1989, 11, 1)},
        {"02/28/90", cal.of(1990, 2, 28)},
        {"1/5/9", 0},                         // too short
        {" 1/5/9", 0},                        // a one-digit year is no year
        {"13/01/90", 0},
        {"02/32/90", 0},
        {"02/29/90", cal.of(1990, 2, 28)},    // days the month does not have:
        {"02/30/90", cal.of(1990, 2, 28)},    // after its last working day
        {"11/31/89", cal.of(1989, 11, 30)},
        {"1/5/90 ", cal.of(1990, 1, 5)},      // the year ends at its last digit
        {"00/10/90", 0},
        {"12/00/89", 0},
        {"12/25/", 0},
        {"ab/cd/ef", 0},
        {"", 0},
        {"10/31/89", 0},                      // no such month in the calendar
        {"03/01/90", 0},
        {"12/25/189", 0},
    };
    // The text is quoted in the message, since several cases differ only in a leading or trailing
    // space.
    for (auto [text, expected] : cases) EXPECT_EQ(text_to_shop_day(rig.d(), text), expected) << "'" << text << "'";
}

TEST_F(DatesTest, YearsAfterNinetyNineAreTheTwoThousands) {
    // The same expectations must hold for both ways of storing the year, so January 2000 is found
    // whether its record says 0 or 100.
    for (bool since_1900 : {false, true}) {
        Calendar cal(1999, 11, 4, {{1999, 12, 24}}, since_1900);
        use(cal);
        const std::pair<const char*, ShopDay> cases[] = {
            {"12/31/99", cal.of(1999, 12, 31)}, {"12/24/99", cal.of(1999, 12, 23)},
            {"01/01/00", cal.of(1999, 12, 31)},  // December 99 comes before January 00
            {"01/03/00", cal.of(2000, 1, 3)},    {"1/3/00", cal.of(2000, 1, 3)},
            {"02/29/00", cal.of(2000, 2, 29)},   {"01/03/2000", 0},
            {"02/30/00", cal.of(2000, 2, 29)},
            {"01/03/01", 0},  // 2001 is not in this calendar
            {"01/03/88", 0},  // 2088, likewise
        };
        for (auto [text, expected] : cases) EXPECT_EQ(text_to_shop_day(rig.d(), text), expected) << text;
        EXPECT_EQ(shop_day_to_text(rig.d(), cal.of(1999, 12, 31)), "12/31/99");
        EXPECT_EQ(shop_day_to_text(rig.d(), cal.of(2000, 1, 3)), "01/03/00");
        EXPECT_EQ(shop_day_to_text(rig.d(), cal.of(2000, 2, 29)), "02/29/00");
    }
}

// The century changes between 88 and 89: 89 to 99 belong to the 1900s and 0 to 88 to the 2000s.
TEST(FullYear, TwoDigitYearsAroundTwoThousand) {
    const std::pair<int, int> cases[] = {{89, 1989}, {99, 1999}, {0, 2000}, {26, 2026}, {88, 2088}};
    for (auto [two, four] : cases) EXPECT_EQ(full_year(two), four);
}

TEST_F(DatesTest, ShopDayToTextRoundTripsAndStopsAfterThirtySixMonths) {
    // Forty months from January 2024, so the calendar goes on past the 36 that are searched.
    // Numbering from 100 leaves 99 as a positive number that no day has.
    Calendar cal(2024, 1, 40, {}, false, 100);
    use(cal);
    for (auto day : {Day{2024, 1, 1}, Day{2025, 7, 15}, Day{2026, 12, 31}}) {
        auto [y, m, d] = day;
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", m, d, y % 100);
        ShopDay n = cal.of(y, m, d);
        EXPECT_EQ(shop_day_to_text(rig.d(), n), text);
        EXPECT_EQ(text_to_shop_day(rig.d(), text), n);
    }
    // The 37th month (January 2027) and later are not looked at.
    EXPECT_EQ(shop_day_to_text(rig.d(), cal.of(2027, 1, 4)), "        ");
    EXPECT_EQ(shop_day_to_text(rig.d(), cal.of(2027, 4, 30)), "        ");
    EXPECT_EQ(shop_day_to_text(rig.d(), 0), "        ");
    EXPECT_EQ(shop_day_to_text(rig.d(), -5), "        ");
    EXPECT_EQ(shop_day_to_text(rig.d(), 99), "        ") << "before the first shop day";
    EXPECT_EQ(shop_day_to_text(rig.d(), 32000), "        ");
}

TEST_F(DatesTest, MonthWithoutWorkingDaysFallsBackToTheMonthBefore) {
    Calendar cal(2026, 6, 3);
    // Only the count is cleared. July's record keeps its days, its numbers and its last shop day,
    // so the answer of June 30 shows that the count decides whether a month has working days.
    cal.months[1].set_day_count(0);  // July 2026 lists nothing
    use(cal);
    EXPECT_EQ(text_to_shop_day(rig.d(), "07/15/26"), cal.of(2026, 6, 30));
    EXPECT_EQ(text_to_shop_day(rig.d(), "08/03/26"), cal.of(2026, 8, 3));
}

TEST_F(DatesTest, TodayInTheCalendarAroundToday) {
    Calendar cal(2026, 1, 18, {{2026, 12, 25}});
    use(cal);
    rig.d().clock.set_today({2026, 12, 22});
    EXPECT_EQ(today_shop_day(rig.d()), cal.of(2026, 12, 22));
    // December 26 is a Saturday and the 25th a holiday here, so today falls back two days to
    // Thursday the 24th.
    rig.d().clock.set_today({2026, 12, 26});
    EXPECT_EQ(today_shop_day(rig.d()), cal.of(2026, 12, 24));
}

TEST_F(DatesTest, EveryConversionTakesTheCalendarRecordThroughTheMemoryCheck) {
    Calendar cal(2026, 1, 2);
    use(cal);
    std::vector<std::pair<std::string, std::uint32_t>> taken;
    qk::MemoryBudget budget(1000);
    // Notes each request and passes it on to a real budget, so the test sees what was asked for as
    // well as what is still held afterwards.
    rig.d().allocate_working = [&](const std::string& name, std::uint32_t size) {
        taken.push_back({name, size});
        return budget.allocate(name, size);
    };
    text_to_shop_day(rig.d(), "01/05/26");
    shop_day_to_text(rig.d(), 3);
    // One request for each of the two conversions. It has to be an ASSERT, since the next check
    // reads the first element.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], (std::pair<std::string, std::uint32_t>{"CALENDAR STRUCTURE", 107}));
    EXPECT_EQ(budget.held(), 0u) << "given back when the conversion ends";
}

TEST(Calendar, MissingFileTakesTheOpenFailurePath) {
    UiRig rig;
    rig.d().calendar_path = rig.dir() / "QKCAL.DAT";
    std::string failed;
    // The handler throws, so the conversion never goes on without a file; the exception carries
    // control out to the test.
    rig.d().open_failed = [&](const std::string& path) {
        failed = path;
        throw qk::LeaveModule{0};
    };
    EXPECT_THROW(text_to_shop_day(rig.d(), "01/05/26"), qk::LeaveModule);
    EXPECT_EQ(failed, rig.d().calendar_path);
    // Cleared so that the check after the second conversion can't pass on the path left by the
    // first.
    failed.clear();
    EXPECT_THROW(shop_day_to_text(rig.d(), 5), qk::LeaveModule);
    EXPECT_EQ(failed, rig.d().calendar_path);
    // A malformed text is refused before the file is needed.
    EXPECT_EQ(text_to_shop_day(rig.d(), "1/5/9"), 0);
}

// The bytes are fixed because the records are read from a file. Sixteen-bit values lie low byte
// first: shop day 0x1234 becomes 0x34 at offset 37 and 0x12 at 38.
TEST(Calendar, RecordLayoutIs107Bytes) {
    CalendarRecord r;
    r.set_year(99);
    r.set_month(12);
    r.set_work_day(0, 1);
    r.set_shop_day(0, 0x1234);
    r.set_day_count(21);
    r.set_last_shop_day(0x0102);
    const auto& b = r.bytes();
    EXPECT_EQ(b[0], 99);
    EXPECT_EQ(b[2], 12);
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[37], 0x34);
    EXPECT_EQ(b[38], 0x12);
    EXPECT_EQ(b[101], 21);
    EXPECT_EQ(b[103], 0x02);
    EXPECT_EQ(b[104], 0x01);
}

// For tests that run the driver program. The run works in a temporary directory of its own, where
// a test writes QKCAL.DAT if it wants one, and the date is fixed through the environment so that
// expected texts don't depend on the real day.
class DatesScript : public ::testing::Test {
protected:
    qk::test::TempDir dir;
    qk::test::RunOptions options;
    void SetUp() override {
        options.directory = dir.path();
        options.env["QK_TODAY"] = "2026-12-22";
    }
};

TEST_F(DatesScript, AskDateOffersTodayOnlyTheFirstTime) {
    Calendar cal(2026, 10, 4);
    cal.write(dir / "QKCAL.DAT");
    auto accepted = run_script(uidriver(), {"date", "today"}, "<Enter>", options);
    EXPECT_EQ(accepted.trace.snapshots.front().text(1, 3, 16), " DATE <12/22/26>");
    EXPECT_TRUE(accepted.trace.last().contains("RESULT " + std::to_string(cal.of(2026, 12, 22)) + " [12/22/26]"));

    std::string keys;
    // Eight backspaces, one for each character of the offered 12/22/26, since typing alone would
    // not replace a default.
    for (int i = 0; i < 8; ++i) keys += "<Bksp>";
    // The second date is typed without backspaces. That works only because the field is empty when
    // asked again after the refusal.
    auto refused = run_script(uidriver(), {"date", "today"}, keys + "13/01/26<Enter>1/4/27<Enter>", options);
    EXPECT_EQ(refused.trace.count_events("BEEP 500 15"), 1);
    const auto* again = refused.trace.last_with("This date is not within the calender.");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->contains(" DATE <13/01/26    This date is not within the calender. DATE <"));
    // The entry 1/4/27 comes back as 01/04/27: the accepted date is written out again in its full
    // form.
    EXPECT_TRUE(refused.trace.last().contains("RESULT " + std::to_string(cal.of(2027, 1, 4)) + " [01/04/27]"));

    // Without the argument today nothing is offered. Enter on the blank field is accepted as no
    // date: result 0 and eight spaces.
    auto empty = run_script(uidriver(), {"date"}, "<Enter>", options);
    EXPECT_EQ(empty.trace.snapshots.front().text(1, 3, 16), " DATE <        >");
    EXPECT_TRUE(empty.trace.last().contains("RESULT 0 [        ]"));
}

TEST_F(DatesScript, StartUpCheckReportsTodayOutsideTheCalendar) {
    // January to June 2025, which ends long before the fixed today of December 22, 2026.
    Calendar cal(2025, 1, 6);
    cal.write(dir / "QKCAL.DAT");
    auto run = run_script(uidriver(), {"today"}, "x", options);
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.trace.count_events("BEEP 500 200"), 1);
    const auto& shown = run.trace.snapshots.front();
    EXPECT_NE(shown.row(1).find("CALENDER STATUS"), std::string::npos);
    EXPECT_EQ(shown.text(1, 4, 45), " Todays date is not within the corp calender.");
    EXPECT_EQ(shown.text(1, 5, 36), " The Corp calender must be updated. ");
    EXPECT_TRUE(shown.contains("PRESS ANY KEY TO CONTINUE"));
    EXPECT_TRUE(run.trace.last().contains("RESULT 0"));

    Calendar around(2026, 9, 6);
    around.write(dir / "QKCAL.DAT");
    // No keys are given, because with today inside the calendar there is no message to dismiss.
    auto fine = run_script(uidriver(), {"today"}, "", options);
    EXPECT_TRUE(fine.trace.last().contains("RESULT " + std::to_string(around.of(2026, 12, 22))));
    EXPECT_EQ(fine.trace.count_events("BEEP"), 0);
}

// No calendar is written into the directory, so the start-up check ends in the failure message.
// The module is left with code 0, while the program itself exits with 4.
TEST_F(DatesScript, MissingCalendarShowsCantOpenAndLeaves) {
    auto run = run_script(uidriver(), {"today"}, "x", options);
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_TRUE(run.trace.snapshots.front().contains("Can't open QKCAL.DAT"));
    EXPECT_TRUE(run.trace.last().contains("LEFT 0"));
}

}  // namespace
