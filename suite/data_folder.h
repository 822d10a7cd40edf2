#pragma once

#include <string>

namespace qk::suite {

// The data directory a command works on when it is given a folder: the one
// QKCFG.BIN names when the folder is a main directory (relative to it), or
// the folder itself. `command` names the command in the messages.
struct DataFolder {
    std::string main_dir;  // empty when the folder holds no QKCFG.BIN
    std::string data_dir;
};
DataFolder data_folder_of(const std::string& command, const std::string& folder);

}  // namespace qk::suite
