#pragma once

#include <string>

namespace qk::env {

// The value of an environment variable, or "" when it is not set.
std::string get(const char* name);
bool is_set(const char* name);

}  // namespace qk::env
