// qksuite calendar: a new corporate calendar, or an existing one extended.

#include <filesystem>

#include "platform/file.h"
#include "suite/calendar_extension.h"
#include "suite/data_folder.h"
#include "suite/record_io.h"
#include "suite/replace_records.h"
#include "suite/subcommands.h"

namespace qk::suite {

// The limits quoted here are enforced elsewhere and have to be changed together with the code: 36
// months is calendar_months_readable, and the default first number 1 is filled in by new_calendar.
const char* const calendar_help =
    "usage: qksuite calendar FILE|DIR --to YYYY-MM [--from YYYY-MM] [--holiday YYYY-MM-DD ...]\n"
    "                        [--first-shop-day N]\n"
    "Writes or extends a corporate calendar (QKCAL.DAT): Monday to Friday are\n"
    "working days except the holidays, and each working day has its shop day\n"
    "number, the number every date in the data files is kept as. DIR is a main\n"
    "directory (the calendar of the data directory its QKCFG.BIN names) or a data\n"
    "directory.\n"
    "\n"
    "A new calendar needs --from and --to; its shop days are numbered from N\n"
    "(default 1).\n"
    "\n"
    "An existing calendar is extended to the month --to: the months already there\n"
    "keep their records and numbers, and the new months go on from the last shop\n"
    "day. The holidays given must lie in the new months. The module reads at most\n"
    "36 months: --from drops the months before it (dates in them then show\n"
    "blank). When the module says \"The Corp calender must be updated\", run\n"
    "for example, in the main directory:\n"
    "  qksuite calendar . --to 2029-12 --from 2027-01 --holiday 2028-12-25\n";

namespace {

// An empty target means that no file has been named yet. first_shop_day stays empty unless its
// option is given, so extended_calendar can refuse the option even when its value is the default
// 1.
struct CalendarLine {
    std::string target;
    CalendarOptions months;
    std::optional<std::int16_t> first_shop_day;
};

CalendarLine read_calendar_line(const Args& a) {
    CalendarLine line;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        // The month options are tried first, so the unknown-option branch below sees only what
        // neither they nor --first-shop-day accept.
        if (take_calendar_option("calendar", a, i, line.months)) continue;
        if (s == "--first-shop-day") {
            // The upper limit 30000 leaves room in an int16: 36 months of at most 23 working days
            // take 828 numbers, so the last is at most 30827.
            line.first_shop_day =
                static_cast<std::int16_t>(whole_number("calendar", s, option_value("calendar", a, i), 1, 30000));
        } else if (!s.empty() && s[0] == '-') {
            throw BadInput{"calendar: unknown option " + s + " (qksuite calendar --help)"};
        } else if (line.target.empty()) {
            line.target = s;
        } else {
            throw BadInput{"calendar: more than one file given: " + line.target + " and " + s};
        }
    }
    if (line.target.empty()) throw BadInput{"calendar: a FILE or DIR is needed (qksuite calendar --help)"};
    return line;
}

// The calendar file a FILE or DIR names.
std::string calendar_file(const std::string& target) {
    // A path that does not exist is no directory either, so it comes back unchanged and becomes
    // the file of a new calendar.
    if (!std::filesystem::is_directory(target)) return target;
    return resolve_case_insensitive(in_dir(data_folder_of("calendar", target).data_dir, "QKCAL.DAT"));
}

std::vector<CalendarRecord> new_calendar(const CalendarLine& line) {
    const CalendarOptions& o = line.months;
    if (!o.from || !o.to) throw BadInput{"calendar: a new calendar needs --from and --to (qksuite calendar --help)"};
    // This has to precede the length test: 2027-03 to 2027-01 counts as -1 months, which would
    // pass the limit and give an empty calendar.
    if (*o.to < *o.from) throw BadInput{"calendar: --to comes before --from"};
    // Both ends count: 2027-01 to 2029-12 is 36 months and accepted, while 2030-01 as the end
    // makes 37 and is refused.
    const int months = o.from->months_through(*o.to);
    if (months > calendar_months_readable)
        throw BadInput{"calendar: " + std::to_string(months) + " months given; the module reads at most " +
                       std::to_string(calendar_months_readable)};
    // build_calendar passes over a holiday outside its months without a word, so a mistyped date
    // has to be caught here. A holiday on a weekend is accepted and changes nothing.
    for (const auto& h : o.holidays)
        if (YearMonth ym{h.year, h.month}; ym < *o.from || *o.to < ym)
            throw BadInput{"calendar: holiday " + date_text(h) + " is outside the months of the calendar"};
    return build_calendar({*o.from, *o.to, o.holidays, line.first_shop_day.value_or(1)});
}

std::vector<CalendarRecord> extended_calendar(const std::string& file, const CalendarLine& line) {
    if (line.first_shop_day)
        throw BadInput{"calendar: --first-shop-day is for a new calendar; the months of " + file +
                       " keep their numbers"};
    if (!line.months.to) throw BadInput{"calendar: --to is needed to extend " + file};
    // A remainder means a partial record. A file of zero bytes passes this test; the check at the
    // start of extend_calendar refuses a calendar without months.
    if (std::filesystem::file_size(file) % CalendarRecord::size != 0)
        throw BadInput{"calendar: " + file + " is not a calendar: its size is not a whole number of months"};
    const auto months = read_records<CalendarRecord>(file);
    return extend_calendar(months, {line.months.from, *line.months.to, line.months.holidays});
}

}  // namespace

// Options, months and holidays are all checked before replace_records is called, so refused input
// never gets as far as replacing an existing calendar.
int run_calendar_command(const Args& args, std::ostream& out) {
    const CalendarLine line = read_calendar_line(args);
    const std::string file = calendar_file(line.target);
    const bool existing = std::filesystem::exists(file);
    if (existing && !std::filesystem::is_regular_file(file)) throw BadInput{"calendar: " + file + " is not a file"};
    const auto records = existing ? extended_calendar(file, line) : new_calendar(line);
    replace_records(file, records);
    // front and back need at least one record. new_calendar ensures it by refusing --to before
    // --from, and extend_calendar by refusing an end before the first month kept.
    const YearMonth from = month_of(records.front()), to = month_of(records.back());
    // A first month without working days has no shop day to read, so 0 is printed as the start of
    // the range.
    out << file << ": " << records.size() << " months, " << month_text(from) << " to " << month_text(to)
        << ", shop days " << (records.front().day_count() > 0 ? records.front().shop_day(0) : 0) << "-"
        << records.back().last_shop_day() << "\n";
    note_years(from, to, out);
    return 0;
}

}  // namespace qk::suite
