#pragma once

#include <string>
#include <string_view>

namespace qk {

// Paths of the configuration record are DOS-style and short. A drive prefix
// "X:" stands for the folder in QK_DRIVE_X, or for the start directory when
// that is unset; '\' separates components; a relative path is relative to
// the directory the program started in (where QKCFG.BIN is read), not to the
// current directory.
class DosPaths {
public:
    // Remembers the current directory as the start directory.
    DosPaths();
    explicit DosPaths(std::string start_dir) : start_dir_(std::move(start_dir)) {}

    const std::string& start_dir() const { return start_dir_; }

    // The host path of a DOS path.
    std::string to_host(std::string_view dos_path) const;
    // Joins a DOS folder and a file name ("\QKMKT.CLR") into a host path.
    std::string join(std::string_view dos_folder, std::string_view file) const;

private:
    std::string start_dir_;
};

}  // namespace qk
