#pragma once

#include <string>

namespace qk {

// The folder a program works in. The module changes its current directory
// as it goes (the programs it starts run there) and keeps the folder by name
// as well, so that the files it names without a folder are opened from it
// whatever the process's own current directory is: tests run modules over
// folders of their own in one process.
class WorkFolder {
public:
    // Without an absolute folder, names are taken from the process's current
    // directory as they are.
    WorkFolder() = default;
    explicit WorkFolder(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // A relative name as a path in this folder; an absolute one as it is.
    std::string file(const std::string& name) const;
    // Makes a folder (a relative one is taken from this folder) the current
    // directory; false when it cannot be entered.
    bool enter(const std::string& folder);

private:
    bool known() const { return !path_.empty() && path_[0] == '/'; }

    std::string path_;
};

}  // namespace qk
