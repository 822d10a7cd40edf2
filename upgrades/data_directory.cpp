/*
 * Builds two separate paths, the DOS one for messages and the host one for reaching files. Both
 * file() and can_enter() take an empty host path as the current directory, so the check covers the
 * folder the names will be found in.
 */
#include "upgrades/data_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "platform/file.h"

namespace qk {

namespace {

bool has_drive(std::string_view path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

std::string DataDirectory::file(std::string_view name) const {
    if (host_path.empty()) return std::string(name);
    std::string path = host_path;
    if (path.back() != '/') path += '/';
    return path.append(name);
}

std::string dos_data_directory(std::string_view drive, std::string_view directory) {
    // Only the first letter of the drive counts: "c" with "\QK\DATA" gives "C:\QK\DATA", while
    // "D:\OLD" comes back unchanged whatever the drive.
    if (has_drive(directory) || drive.empty() || !std::isalpha(static_cast<unsigned char>(drive[0])))
        return std::string(directory);
    std::string path(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))));
    path += ':';
    return path.append(directory);
}

DataDirectory resolved(DataDirectory directory) {
    directory.host_path = resolve_case_insensitive(directory.host_path);
    return directory;
}

bool can_enter(const DataDirectory& directory) {
    struct stat st {};
    const char* path = directory.host_path.empty() ? "." : directory.host_path.c_str();
    // X_OK on a folder asks for search permission alone, not for leave to list or write.
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) && ::access(path, X_OK) == 0;
}

}  // namespace qk
