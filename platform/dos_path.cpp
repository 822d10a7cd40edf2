/*
 * Turns DOS paths into host paths: a drive letter picks the base folder, backslashes become
 * slashes, and the rest is appended to that base. With drive C mapped to "/data", "C:\QK\A.DAT"
 * becomes "/data/QK/A.DAT" and "C:" alone gives "/data".
 */
#include "platform/dos_path.h"

#include <cctype>

namespace qk {

std::string DosPaths::to_host(std::string_view dos_path) const {
    std::string base = start_dir_;
    std::string_view rest = dos_path;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        const int drive = std::toupper(static_cast<unsigned char>(rest[0])) - 'A';
        const std::string& mapped = drives_[static_cast<std::size_t>(drive)];
        // A drive without a folder keeps start_dir_ as its base; the prefix is dropped either way.
        if (!mapped.empty()) base = mapped;
        rest.remove_prefix(2);
    }
    std::string converted;
    for (char c : rest) converted.push_back(c == '\\' ? '/' : c);
    if (!converted.empty() && converted[0] == '/') {
        // Rooted on the drive: the drive's folder is the root.
        if (base == "/") return converted;
        return base + converted;
    }
    if (converted.empty()) return base;
    if (base.empty() || base.back() == '/') return base + converted;
    return base + "/" + converted;
}

std::string DosPaths::join(std::string_view dos_folder, std::string_view file) const {
    std::string folder = to_host(dos_folder);
    std::string name;
    for (char c : file) name.push_back(c == '\\' ? '/' : c);
    // The file always lands inside the folder, so its leading slash goes before the separator is
    // added.
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    if (!folder.empty() && folder.back() != '/') folder += "/";
    return folder + name;
}

}  // namespace qk
