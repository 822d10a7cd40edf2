#pragma once

// The pieces of qksuite's command lines that several commands share: the
// mistake that ends a command, the values of options, and the calendar's
// options (--from, --to, --holiday), which both "calendar" and "new" take.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "suite/calendar_file.h"

namespace qk::suite {

using Args = std::vector<std::string>;

// A mistake on the command line or in a file given on it: the command ends
// with exit code 2 and these lines on standard error, having written
// nothing.
struct BadInput {
    std::string message;
};

// The value after the option at args[i] (i moves on to it).
const std::string& option_value(const std::string& command, const Args& args, std::size_t& i);
// A whole number from min to max, or BadInput naming the option.
long whole_number(const std::string& command, const std::string& option, const std::string& text, long min, long max);

struct CalendarOptions {
    std::optional<YearMonth> from;
    std::optional<YearMonth> to;
    std::vector<CalendarDate> holidays;
};

// Takes the calendar option at args[i] with its value; false when args[i]
// is not one of them.
bool take_calendar_option(const std::string& command, const Args& args, std::size_t& i, CalendarOptions& options);

// YYYY-MM and YYYY-MM-DD as the messages show them.
std::string month_text(const YearMonth& month);
std::string date_text(const CalendarDate& day);

// The calendar keeps two-digit years, which the module reads as 1989-2088:
// a note on out when the months pass them.
void note_years(const YearMonth& from, const YearMonth& to, std::ostream& out);

}  // namespace qk::suite
