#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qk {

// The host folder standing for each DOS drive letter A-Z (QK_DRIVE_A ..
// QK_DRIVE_Z at start); empty: the start directory.
using DriveFolders = std::array<std::string, 26>;

// Paths of the configuration record are DOS-style and short. A drive prefix
// "X:" stands for the folder given for drive X, or for the start directory
// when there is none; '\' separates components; a relative path is relative
// to the directory the program started in (where QKCFG.BIN is read), not to
// the current directory.
class DosPaths {
public:
    explicit DosPaths(std::string start_dir, DriveFolders drives = {})
        : start_dir_(std::move(start_dir)), drives_(std::move(drives)) {}

    const std::string& start_dir() const { return start_dir_; }

    // The host path of a DOS path.
    std::string to_host(std::string_view dos_path) const;
    // Joins a DOS folder and a file name ("\QKMKT.CLR") into a host path.
    std::string join(std::string_view dos_folder, std::string_view file) const;

private:
    std::string start_dir_;
    DriveFolders drives_;
};

}  // namespace qk
