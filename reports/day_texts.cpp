#include "reports/day_texts.h"

#include <algorithm>
#include <cstdio>

#include "platform/record_file.h"
#include "records/calendar.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// shop_day_to_text looks at the first three years of the calendar.
constexpr std::int32_t months_shown = 36;

std::string day_text(const CalendarRecord& month, int i) {
    int year = month.year() % 100;
    if (year < 0) year += 100;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", month.month() % 100, month.work_day(i) % 100, year);
    return buffer;
}

}  // namespace

const std::string& DayTexts::text(ShopDay day) {
    if (day <= 0) return blank_;
    if (!loaded_) load();
    const auto at = static_cast<std::size_t>(day);
    return at < texts_.size() && !texts_[at].empty() ? texts_[at] : blank_;
}

// A day is looked up in the first month whose last shop day reaches it, as
// shop_day_to_text does: a day listed again in a later month (a damaged
// calendar) keeps the text of the earlier one, and one that month does not
// list has none.
void DayTexts::load() {
    loaded_ = true;
    auto working = ui::take_working(d_, "CALENDAR STRUCTURE", CalendarRecord::size);
    auto file = RecordFile<CalendarRecord>::open(d_.folder.file(d_.calendar_path), File::Mode::read);
    if (!file) ui::file_open_failed(d_, d_.calendar_path);
    ShopDay covered = 0;
    for (const auto& [n, month] : file->scan()) {
        if (n >= months_shown) break;
        const ShopDay last = month.last_shop_day();
        if (last <= covered) continue;
        const int listed = std::clamp<int>(month.day_count(), 0, CalendarRecord::shop_day_slots);
        for (int i = 0; i < listed; ++i) {
            const ShopDay day = month.shop_day(i);
            if (day <= covered || day > last) continue;
            const auto at = static_cast<std::size_t>(day);
            if (at >= texts_.size()) texts_.resize(at + 1);
            if (texts_[at].empty()) texts_[at] = day_text(month, i);
        }
        covered = last;
    }
}

}  // namespace qk
