// The date texts of the big reports give what the date conversion gives,
// for every shop day of the calendar and beyond it.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "reports/day_texts.h"
#include "suite/calendar_file.h"
#include "tests/reports/report_rig.h"
#include "ui/dates.h"

namespace qk {
namespace {

TEST(DayTexts, MatchTheDateConversionForEveryDay) {
    // 40 months: the last four lie beyond the 36 the conversion reads.
    test::ReportRig rig("");
    suite::write_calendar(rig.path("QKCAL.DAT"),
                          suite::build_calendar({{1995, 1}, {1998, 4}, {{1995, 7, 4}, {1995, 12, 25}}, 1}));
    DayTexts texts(rig.m().display);
    int shown = 0;
    for (int day = -2; day <= 900; ++day) {
        const auto n = static_cast<ShopDay>(day);
        const std::string expected = ui::shop_day_to_text(rig.m().display, n);
        EXPECT_EQ(texts.text(n), expected) << day;
        if (expected != std::string(8, ' ')) ++shown;
    }
    EXPECT_GT(shown, 700);
    EXPECT_EQ(texts.text(1), "01/02/95");
}

TEST(DayTexts, NoDatesReadNoCalendar) {
    test::ReportRig rig("");
    std::remove(rig.path("QKCAL.DAT").c_str());
    DayTexts texts(rig.m().display);
    EXPECT_EQ(texts.text(0), std::string(8, ' '));
}

}  // namespace
}  // namespace qk
