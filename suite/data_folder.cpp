/*
 * Finds the data directory behind a folder named on the command line, using its configuration when
 * there is one.
 */
#include "suite/data_folder.h"

#include <filesystem>

#include "platform/dos_path.h"
#include "platform/file.h"
#include "suite/command_values.h"
#include "suite/config_files.h"
#include "suite/record_io.h"

namespace qk::suite {

DataFolder data_folder_of(const std::string& command, const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) throw BadInput{command + ": " + folder + " is not a directory"};
    if (!std::filesystem::exists(resolve_case_insensitive(in_dir(folder, "QKCFG.BIN")), error)) return {"", folder};
    const ConfigRecord config = read_config(folder);
    // A relative name such as DATA is looked for under this folder, not under the current
    // directory.
    return {folder, DosPaths(folder).to_host(config.data_dir())};
}

}  // namespace qk::suite
