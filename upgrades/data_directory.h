#pragma once

#include <string>
#include <string_view>

namespace qk {

// The data directory an upgrade program works in, as the suite's
// installation names it (a drive and a directory) and as the folder that
// stands for it on this platform.
struct DataDirectory {
    std::string dos_path;   // "C:\QK\DATA", shown in messages
    std::string host_path;  // the folder

    // The host path of a file in the directory.
    std::string file(std::string_view name) const;
};

// The DOS path of the two arguments of an upgrade program: the drive given
// by the first letter of the first argument (A the first drive) and the
// directory given by the second. A directory that names its own drive keeps
// it; without a drive letter the directory stands alone, on the current
// drive.
std::string dos_data_directory(std::string_view drive, std::string_view directory);

// The directory with its folder found without regard to case, as DOS did.
DataDirectory resolved(DataDirectory directory);

// True when the folder exists and can be entered: the upgrade must never
// work on the files of some other directory.
bool can_enter(const DataDirectory& directory);

}  // namespace qk
