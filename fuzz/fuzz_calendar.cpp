// The corporate calendar QKCAL.DAT made of the fuzzer's bytes, read by the
// module's date conversions (a typed MM/DD/YY text to its shop day and a
// shop day to its text, both ways) and by the suite's calendar check and
// extension: an extension of a calendar that passes the check passes it
// too.
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_module.h"
#include "platform/record_file.h"
#include "suite/calendar_extension.h"
#include "suite/command_values.h"
#include "ui/dates.h"

namespace {

// A month near the calendar's years, or just outside them.
qk::suite::YearMonth year_month(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return {2024, 1};
    return {1980 + bytes[0] % 120, bytes[1] % 14};
}

void extend(const std::vector<qk::CalendarRecord>& months, qk::fuzz::FuzzInput& input) {
    using namespace qk::suite;
    CalendarExtension how;
    const auto to = input.part();
    how.to = year_month(to);
    const auto from = input.part();
    if (from.size() >= 2) how.keep_from = year_month(from);
    const auto holiday = input.part();
    if (holiday.size() >= 3) {
        const YearMonth ym = year_month(holiday);
        how.holidays.push_back({ym.year, ym.month, holiday[2] % 33});
    }
    std::vector<qk::CalendarRecord> extended;
    try {
        extended = extend_calendar(months, how);
    } catch (const BadInput&) {
        // A calendar that is not sound, or an extension that is refused.
        return;
    }
    try {
        check_calendar(extended);
    } catch (const BadInput&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qk;
    static const fuzz::ScratchFolder folder("calendar");
    fuzz::FuzzInput input(data, size);
    const auto calendar = input.part();
    folder.write(CalendarRecord::file_name, calendar);
    const auto text = input.part();
    const auto day = input.part();
    fuzz::ModuleRun run(folder.path());
    ui::Display& d = run.m().display;
    try {
        const ShopDay typed = ui::text_to_shop_day(d, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        (void)ui::shop_day_to_text(d, typed);
        const ShopDay asked = day.size() >= 2 ? static_cast<ShopDay>(day[0] | day[1] << 8) : ShopDay{1};
        const std::string shown = ui::shop_day_to_text(d, asked);
        (void)ui::text_to_shop_day(d, shown);
        (void)ui::today_shop_day(d);
    } catch (const LeaveModule&) {
    }
    auto file = RecordFile<CalendarRecord>::open(folder.file(CalendarRecord::file_name), File::Mode::read);
    if (file) extend(file->read_all(), input);
    return 0;
}
