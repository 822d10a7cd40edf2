#include "platform/replacement_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace qk {

namespace {

// The file a path names, through a symbolic link: a file shared with
// another folder is replaced where the link points, and the link stays.
std::string real_target(const std::string& path) {
    std::string target = resolve_case_insensitive(path);
    if (char* real = ::realpath(target.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    return target;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::create(const std::string& path) {
    std::string target = real_target(path);
    std::string temp = target + ".tmp" + std::to_string(::getpid());
    // A fresh file of our own: never through whatever an old name points at.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    // The new contents keep the permissions the file had.
    struct stat old {};
    const bool replaces_file = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    bool ok = !replaces_file || ::fchmod(fd, old.st_mode & 07777) == 0;
    if (::close(fd) != 0) ok = false;
    // Written through the file layer, which every write of the system goes
    // through.
    auto file = ok ? File::open(temp, File::Mode::update) : std::nullopt;
    if (!file) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return ReplacementFile(std::move(target), std::move(temp), std::move(*file));
}

std::optional<ReplacementFile> ReplacementFile::write(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto replacement = create(path);
    if (!replacement || !replacement->file().write_at(0, bytes) || !replacement->flush()) return std::nullopt;
    return replacement;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), file_(std::move(other.file_)) {
    other.temp_.clear();
}

ReplacementFile::~ReplacementFile() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ReplacementFile::copy_from(const File& from, std::uint64_t offset) {
    const std::uint64_t end = from.size();
    std::vector<std::uint8_t> block(64 * 1024);
    while (offset < end) {
        // The next stretch of data; none left (ENXIO) is the end.
        const off_t data = ::lseek(from.descriptor(), static_cast<off_t>(offset), SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;
        if (data < 0) return false;
        const off_t hole = ::lseek(from.descriptor(), data, SEEK_HOLE);
        if (hole < 0) return false;
        for (auto at = static_cast<std::uint64_t>(data); at < static_cast<std::uint64_t>(hole);) {
            const auto part = std::span(block).first(std::min<std::uint64_t>(block.size(), static_cast<std::uint64_t>(hole) - at));
            if (from.read_at(at, part) != part.size() || !file().write_at(at, part)) return false;
            at += part.size();
        }
        offset = static_cast<std::uint64_t>(hole);
    }
    return file().truncate(end);
}

bool ReplacementFile::flush() { return file_ && ::fsync(file_->descriptor()) == 0; }

bool ReplacementFile::commit() {
    if (temp_.empty() || ::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    temp_.clear();
    file_.reset();
    // The rename itself is only safe once the folder is on disk.
    const int dir = ::open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

bool ReplacementFiles::stage(const std::string& name, const std::string& path, std::span<const std::uint8_t> bytes) {
    auto staged = ReplacementFile::write(path, bytes);
    if (!staged) return false;
    add(name, std::move(*staged));
    return true;
}

void ReplacementFiles::add(const std::string& name, ReplacementFile file) {
    files_.push_back({name, std::move(file)});
}

std::optional<std::string> ReplacementFiles::commit() {
    for (Staged& staged : files_)
        if (!staged.file.commit()) return staged.name;
    return std::nullopt;
}

std::vector<std::string> ReplacementFiles::names_before(const std::string& name) const {
    std::vector<std::string> names;
    for (const Staged& staged : files_) {
        if (staged.name == name) break;
        names.push_back(staged.name);
    }
    return names;
}

}  // namespace qk
