/*
 * Reads environment variables; only is_set tells an unset one from an empty one.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace qk::env {

std::string get(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool is_set(const char* name) { return std::getenv(name) != nullptr; }

}  // namespace qk::env
