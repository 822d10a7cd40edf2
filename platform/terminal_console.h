#pragma once

#include <memory>
#include <string>

#include "platform/console.h"

namespace qk {

// The console of a real terminal (ncursesw): presents the screen model in
// the 16x8 PC colours with CP437 glyphs as Unicode, decodes the terminal's
// keys to the module's key codes and restores the terminal on every way out.
// Refuses (message on stderr, exit code 1) a terminal smaller than 80x25.
std::unique_ptr<Console> make_terminal_console(const std::string& program_name, const ConsoleOptions& options);

}  // namespace qk
