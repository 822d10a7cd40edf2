#pragma once

// The commands of qksuite that set up and keep a company's own installation;
// the dispatch and the other commands are in commands.cpp. Each returns the
// exit code (0 done) and throws BadInput for a mistake on its command line
// or in its input, SuiteError for a file that could not be written.

#include <ostream>

#include "platform/start_options.h"
#include "suite/command_values.h"

namespace qk::suite {

extern const char* const calendar_help;
int run_calendar_command(const Args& args, std::ostream& out);

extern const char* const new_help;
int run_new_command(const Args& args, std::ostream& out, const StartOptions& start);

extern const char* const items_help;
int run_items_command(const Args& args, std::ostream& out);

}  // namespace qk::suite
