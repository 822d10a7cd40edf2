// qksuite new: a company's own installation.

#include <filesystem>
#include <string_view>

#include "platform/clock.h"
#include "records/config.h"
#include "records/receiving_location.h"
#include "suite/new_installation.h"
#include "suite/subcommands.h"

namespace qk::suite {

// Reads the command line of qksuite new into a company spec, checks it and has the installation
// written. The work runs in stages: read_new_line checks each option by itself, calendar_of checks
// the months and holidays against each other, and check_folder looks at the target. Nothing is
// written until all three have passed, so a mistake in the arguments leaves the disk as it was.
// The closing lines tell the user what to do next.
const char* const new_help =
    "usage: qksuite new DIR --company NAME [--from YYYY-MM --to YYYY-MM]\n"
    "                   [--holiday YYYY-MM-DD ...] [--inventory-account N]\n"
    "                   [--street TEXT] [--city TEXT] [--zip TEXT]\n"
    "Makes a company's own installation in DIR, which must not exist or be empty:\n"
    "  DIR       main directory: QKCFG.BIN, QKSECU.DAT and QK.EXE (the main menu)\n"
    "  DIR/DATA  data directory: the calendar, the empty item file and indexes, the\n"
    "            suite's other files, and the module's own files, all holding only\n"
    "            their reserved record 0\n"
    "  DIR/MKT   module directory: HUEPICK.EXE and the colour file QKMKT.CLR\n"
    "  --company            the company name on every screen (at most 17 characters)\n"
    "  --from, --to         the months of the shop calendar (at most 36; default 36\n"
    "                       months from this month); Monday to Friday are working days\n"
    "  --holiday            a working day that is not one (repeat for each)\n"
    "  --inventory-account  the marketing account number that makes a sales order an\n"
    "                       inventory order (1-999, default 100; 0 for none); add the\n"
    "                       account with that number in the module\n"
    "  --street, --city, --zip  the company's address under its name at the head of\n"
    "                       printed sales orders (at most 25, 20 and 10 characters)\n"
    "Security is on with one user, who may use every entry. Add the items with\n"
    "qksuite items import, then start the module: cd DIR && ./QK.EXE\n";

namespace {

// What the command line gave. The months stay apart from company.calendar because their defaults
// depend on today's date; run_new_command fills the calendar in afterwards.
struct NewLine {
    std::string dir;
    CompanySpec company;
    CalendarOptions months;
    bool named = false;
};

// The most characters a text field holds: its width less the NUL.
template <typename R>
constexpr std::size_t most_of(std::string_view field) {
    // The limit comes from the record's own field table, so it follows the record layout: a field
    // 18 bytes wide takes 17 characters.
    return field_named(R::fields, field).width - 1;
}

// Printable ASCII of at most `most` characters: the screens and the printer
// show the bytes of the files as code page 437.
std::string text_value(const std::string& option, const std::string& text, std::size_t most) {
    // Text that is too long is refused rather than cut, so the user never finds a shortened name
    // in the files.
    if (text.size() > most)
        throw BadInput{"new: " + option + " \"" + text + "\" is longer than " + std::to_string(most) + " characters"};
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            throw BadInput{"new: " + option + " \"" + text + "\" holds a character other than plain ASCII"};
    return text;
}

// Walks the arguments once. An option given twice keeps its last value, except that the calendar
// options follow the rules of take_calendar_option.
NewLine read_new_line(const Args& a) {
    NewLine line;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        // The calendar options are tried first; an argument taken there must skip the chain below,
        // which would refuse it as unknown.
        if (take_calendar_option("new", a, i, line.months)) continue;
        if (s == "--company") {
            line.company.name = text_value(s, option_value("new", a, i), most_of<ConfigRecord>("company_name"));
            // An empty name counts as no name, so --company "" is refused by the check after the
            // loop.
            line.named = !line.company.name.empty();
        } else if (s == "--inventory-account") {
            // The range 0 to 999 is checked before the cast, so the value fits in 16 bits.
            line.company.inventory_account_no =
                static_cast<std::int16_t>(whole_number("new", s, option_value("new", a, i), 0, 999));
        } else if (s == "--street") {
            line.company.street = text_value(s, option_value("new", a, i), most_of<ReceivingLocationRecord>("street"));
        } else if (s == "--city") {
            line.company.city_st =
                text_value(s, option_value("new", a, i), most_of<ReceivingLocationRecord>("city_st"));
        } else if (s == "--zip") {
            line.company.zip = text_value(s, option_value("new", a, i), most_of<ReceivingLocationRecord>("zip"));
        } else if (!s.empty() && s[0] == '-') {
            // This test has to come before the directory branch, or a mistyped option would be
            // taken for DIR.
            throw BadInput{"new: unknown option " + s + " (qksuite new --help)"};
        } else if (line.dir.empty()) {
            line.dir = s;
        } else {
            throw BadInput{"new: more than one directory given: " + line.dir + " and " + s};
        }
    }
    if (line.dir.empty() || !line.named) throw BadInput{"new: DIR and --company are needed (qksuite new --help)"};
    return line;
}

// The calendar's months: 36 from this month unless given.
CalendarSpec calendar_of(const CalendarOptions& o, const CalendarDate& today) {
    // Each end has its own default. With just --from 2030-05 the calendar runs to 2033-04, which
    // is 36 months counting both ends; with just --to it starts in the current month.
    const YearMonth from = o.from.value_or(YearMonth{today.year, today.month});
    const YearMonth to = o.to.value_or(from.plus(calendar_months_readable - 1));
    // Checked before the months are counted, so the count below is taken over a range in the right
    // order.
    if (to < from) throw BadInput{"new: --to comes before --from"};
    const int months = from.months_through(to);
    if (months > calendar_months_readable)
        throw BadInput{"new: " + std::to_string(months) + " months of calendar; the module reads at most " +
                       std::to_string(calendar_months_readable)};
    // Holidays are compared by month alone: a calendar from 2030-05 to 2030-06 takes 2030-06-30
    // and refuses 2030-07-01.
    for (const auto& h : o.holidays)
        if (YearMonth ym{h.year, h.month}; ym < from || to < ym)
            throw BadInput{"new: holiday " + date_text(h) + " is outside the months of the calendar, " +
                           month_text(from) + " to " + month_text(to)};
    return {from, to, o.holidays, 1};
}

// A missing directory is fine, as the writer makes it. One that exists must be empty, because a
// failed write clears out whatever the directory holds.
void check_folder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(dir, error)) return;
    if (!fs::is_directory(dir, error)) throw BadInput{"new: " + dir + " exists and is not a directory"};
    if (!fs::is_empty(dir, error)) throw BadInput{"new: " + dir + " holds files; nothing written"};
}

}  // namespace

int run_new_command(const Args& args, std::ostream& out, const StartOptions& start) {
    NewLine line = read_new_line(args);
    // The date comes through Clock, so a day set in the start options also moves the default
    // months.
    line.company.calendar = calendar_of(line.months, Clock(start.today).today());
    // Must come before the write, whose cleanup relies on the directory having been absent or
    // empty.
    check_folder(line.dir);
    write_company_installation(line.dir, line.company, programs_beside_this_one());
    const CalendarSpec& c = line.company.calendar;
    out << "installation of " << line.company.name << " written to " << line.dir << ", calendar " << month_text(c.from)
        << " to " << month_text(c.to) << "\n"
        << "next: qksuite items import ITEMS.csv " << line.dir << ", then: cd " << line.dir << " && ./QK.EXE\n";
    // Account 0 means that no account marks inventory orders, so there is none to add and the hint
    // is left out.
    if (line.company.inventory_account_no != 0)
        out << "add marketing account " << line.company.inventory_account_no
            << " in the module (FILE MAINT. / 4 Account Number): it marks inventory sales orders\n";
    note_years(c.from, c.to, out);
    return 0;
}

}  // namespace qk::suite
