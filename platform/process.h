#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace qk {

// Starts a program and waits for it to end; the console hands the terminal
// over and takes it back. The program name is used as given, relative to the
// current directory. Nothing when the program file cannot be found or
// started; otherwise its exit code.
std::optional<int> run_and_wait(Console& console, const std::string& program, const std::vector<std::string>& args);

// Replaces this process by the program (the console restores the terminal
// first). Returns only when the program cannot be found or started.
void replace_process(Console& console, const std::string& program, const std::vector<std::string>& args);

// True when the program file exists.
bool program_exists(const std::string& program);

}  // namespace qk
