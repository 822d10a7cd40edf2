#pragma once

// The MM/DD/YY texts of the shop days a report shows, for reports that show
// thousands of dates: the calendar is read once, the first time a date is
// needed, instead of once a date. The texts are those of shop_day_to_text.

#include <optional>
#include <string>
#include <vector>

#include "ui/dates.h"
#include "ui/display.h"

namespace qk {

class DayTexts {
public:
    explicit DayTexts(ui::Display& d) : d_(d) {}

    // Eight spaces for 0 or for a day that is not in the calendar's first
    // 36 months.
    const std::string& text(ShopDay day);

private:
    void load();

    ui::Display& d_;
    bool loaded_ = false;
    // By shop day; an empty text is a day the calendar does not show.
    std::vector<std::string> texts_;
    const std::string blank_ = std::string(8, ' ');
};

}  // namespace qk
