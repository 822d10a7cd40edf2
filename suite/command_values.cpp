/*
 * Reads option values from a command line and formats months and dates for messages. The readers
 * share the index i, which is left on the last argument used, so the caller's loop steps on from
 * there. A bad value is thrown as BadInput, with the command's name in front.
 */
#include "suite/command_values.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace qk::suite {

const std::string& option_value(const std::string& command, const Args& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw BadInput{command + ": " + args[i] + " needs a value"};
    return args[++i];
}

long whole_number(const std::string& command, const std::string& option, const std::string& text, long min, long max) {
    // Nine digits at most keep strtol within a 32-bit long: 999999999 fits, while 1234567890 is
    // refused before it is converted. Signs and spaces are refused too.
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    const long n = digits ? std::strtol(text.c_str(), nullptr, 10) : -1;
    if (!digits || n < min || n > max)
        throw BadInput{command + ": " + option + " " + text + " is not a number from " + std::to_string(min) + " to " +
                       std::to_string(max)};
    return n;
}

bool take_calendar_option(const std::string& command, const Args& args, std::size_t& i, CalendarOptions& options) {
    // Bound before option_value moves i, so it still names the option when args[i] has become the
    // value.
    const std::string& option = args[i];
    if (option == "--from" || option == "--to") {
        const std::string& v = option_value(command, args, i);
        YearMonth month;
        if (!parse_year_month(v, month)) throw BadInput{command + ": " + option + " " + v + " is not a month YYYY-MM"};
        (option == "--from" ? options.from : options.to) = month;
        return true;
    }
    if (option == "--holiday") {
        const std::string& v = option_value(command, args, i);
        CalendarDate day;
        if (!parse_iso_date(v.c_str(), day)) throw BadInput{command + ": --holiday " + v + " is not a date YYYY-MM-DD"};
        // Holidays add up over repeated options, whereas a second --from or --to replaces the
        // first.
        options.holidays.push_back(day);
        return true;
    }
    return false;
}

std::string month_text(const YearMonth& month) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%04d-%02d", month.year, month.month);
    return shown;
}

std::string date_text(const CalendarDate& day) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%04d-%02d-%02d", day.year, day.month, day.day);
    return shown;
}

void note_years(const YearMonth& from, const YearMonth& to, std::ostream& out) {
    // Only the two ends are compared, which covers the months between them as long as from is not
    // after to.
    if (from.year >= 1989 && to.year <= 2088) return;
    out << "note: the calendar keeps two-digit years, and the module reads them as the years 1989-2088;"
           " months outside them cannot be entered there\n";
}

}  // namespace qk::suite
