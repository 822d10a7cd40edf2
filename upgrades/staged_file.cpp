#include "upgrades/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file.h"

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

std::optional<StagedFile> StagedFile::write(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string target = real_target(path);
    std::string temp = target + ".tmp" + std::to_string(::getpid());
    // A fresh file of our own: never through whatever an old name points at.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    StagedFile staged(std::move(target), std::move(temp));
    // The new contents keep the permissions the file had.
    struct stat old {};
    const bool replaces_file = ::stat(staged.target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    bool ok = !replaces_file || ::fchmod(fd, old.st_mode & 07777) == 0;
    if (::close(fd) != 0) ok = false;
    // Written through the file layer, which every write of the system goes
    // through. A failed fsync is never retried: the data may be lost.
    auto file = File::open(staged.temp_, File::Mode::update);
    ok = ok && file && file->write_at(0, bytes) && ::fsync(file->descriptor()) == 0;
    if (!ok) return std::nullopt;  // the staged file removes its temporary file
    return staged;
}

StagedFile::StagedFile(StagedFile&& other) noexcept : target_(std::move(other.target_)), temp_(std::move(other.temp_)) {
    other.temp_.clear();
}

StagedFile::~StagedFile() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool StagedFile::commit() {
    if (temp_.empty() || ::rename(temp_.c_str(), target_.c_str()) != 0) return false;
    temp_.clear();
    // The rename itself is only safe once the folder is on disk.
    const int dir = ::open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

bool StagedFiles::stage(const std::string& name, const std::string& path, std::span<const std::uint8_t> bytes) {
    auto staged = StagedFile::write(path, bytes);
    if (!staged) return false;
    files_.push_back({name, std::move(*staged)});
    return true;
}

std::optional<std::string> StagedFiles::commit() {
    for (Staged& staged : files_)
        if (!staged.file.commit()) return staged.name;
    return std::nullopt;
}

}  // namespace qk
