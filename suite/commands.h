#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/start_options.h"

namespace qk::suite {

// The qksuite program: new, items, calendar, demo, reindex, dump and the
// main menu stand-in. The demo's calendar is centred on start.today (or the system's
// date); the main menu uses start's console. Returns the exit code: 0 done,
// 2 bad input (one line on err), 1 a file that could not be written.
int run_qksuite(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const StartOptions& start);

// The overview of the commands that qksuite --help shows.
const char* overview_text();

// The folder of the running program (where the other built programs lie).
std::string own_program_dir();

}  // namespace qk::suite
