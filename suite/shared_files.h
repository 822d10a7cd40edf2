#pragma once

#include <string>

namespace qk::suite {

// The folder of the shared files (the default colour file), found relative to the running program's own folder: beside
// bin/ in an installed tree, beside programs/ in the build tree.
std::string shared_files_dir();

}  // namespace qk::suite
