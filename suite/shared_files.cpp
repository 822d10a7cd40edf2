#include "suite/shared_files.h"

#include <filesystem>

#include "suite/commands.h"

// Set by the build from the install layout (cmake/QkInstallDirs.cmake).
#ifndef QK_SHARED_FROM_PROGRAMS
#error "QK_SHARED_FROM_PROGRAMS must name the shared files' folder relative to the programs' folder"
#endif

namespace qk::suite {

std::string shared_files_dir() {
    return (std::filesystem::path(own_program_dir()) / QK_SHARED_FROM_PROGRAMS).lexically_normal().string();
}

}  // namespace qk::suite
