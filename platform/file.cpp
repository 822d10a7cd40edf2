/*
 * Opens, reads, writes and replaces files, finding names without regard to case. open resolves the
 * path and yields a File that owns the descriptor; reads and writes take explicit offsets, so they
 * depend on no current file position. A write is first noted in the journal if one is recording,
 * then a planned fault may take its place, and a failure that reached past the old end is cut
 * back. Interrupted reads, writes, syncs and truncations are started again.
 */
#include "platform/file.h"

#include "platform/file_faults.h"
#include "platform/replacement_files.h"
#include "platform/write_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace qk {

namespace {

bool exists(const std::string& path) {
    struct stat st{};
    // lstat does not follow links, so a symbolic link with a missing target still counts as an
    // existing name.
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of a folder whose name equals the given one without regard to case.
std::optional<std::string> find_in_folder(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(dir)) {
        // When several entries differ only in case, the first one readdir returns wins, and that
        // order is up to the file system.
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string resolve_case_insensitive(const std::string& path) {
    if (path.empty() || exists(path)) return path;
    std::vector<std::string> parts;
    std::size_t start = 0;
    bool absolute = path[0] == '/';
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Empty parts are dropped, so "a//b/" yields "a" and "b".
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    std::string resolved = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string folder = resolved.empty() ? "." : resolved;
        std::string candidate = resolved + parts[i];
        // A component without a match stays as given, which lets a new file keep its name: with
        // only a folder "/DATA" present, "/data/new.dat" resolves to "/DATA/new.dat".
        if (!exists(candidate)) {
            auto match = find_in_folder(folder, parts[i]);
            if (match) candidate = resolved + *match;
        }
        resolved = candidate;
        if (i + 1 < parts.size()) resolved += "/";
    }
    return resolved;
}

std::optional<File> File::open(const std::string& path, Mode mode) {
    std::string name = resolve_case_insensitive(path);
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::read: flags |= O_RDONLY; break;
    case Mode::update: flags |= O_RDWR; break;
    case Mode::create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    // This has to come before the open, because O_TRUNC would already have emptied the file.
    if (mode != Mode::read && file_faults::writing_refused()) {
        errno = EACCES;
        return std::nullopt;
    }
    int fd = ::open(name.c_str(), flags, 0666);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    // A folder can be opened read-only without an error, so it is turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return File(fd, name);
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        // The journal is only pointed to, not owned, so it must outlive each File that records in
        // it.
        journal_ = other.journal_;
        other.fd_ = -1;
    }
    return *this;
}

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

// A result shorter than the buffer means end of file or a read error; the count alone does not say
// which.
std::size_t File::read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
    if (file_faults::next_read() != file_faults::Fault::none) {
        errno = EIO;
        return 0;
    }
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t n = ::pread(fd_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

namespace {

// pwrite may take only part of the bytes, so the loop carries on from where it stopped; on failure
// some may already be written.
bool write_all(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Acts out an injected fault; true when the write is to go on as normal.
bool survive_fault(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    using file_faults::Fault;
    const Fault fault = file_faults::next_write();
    if (fault == Fault::none) return true;
    // Half is rounded down: 5 of 11 bytes are written, and none of a single byte.
    if (fault == Fault::short_write || fault == Fault::crash) write_all(fd, offset, bytes.first(bytes.size() / 2));
    // _exit runs no destructors and flushes no stdio buffers, much as in a real crash.
    if (fault == Fault::crash) ::_exit(file_faults::crash_exit_code);
    errno = fault == Fault::io_error ? EIO : ENOSPC;
    return false;
}

}  // namespace

bool File::write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    // Taken before anything is written, as this is the length a failed write is cut back to.
    const std::uint64_t before = size();
    const bool noted = journal_ != nullptr && journal_->recording();
    // Noted while the old bytes are still in the file.
    if (noted) journal_->note(path_, *this, offset, bytes);
    if (survive_fault(fd_, offset, bytes) && write_all(fd_, offset, bytes)) return true;
    if (noted) journal_->note_failed();
    // A write that failed past the old end (a full disk, a file-size limit)
    // is taken back whole, so no partial record is left at the end of the
    // file; the bytes in place before it cannot be given back.
    const int saved = errno;
    // In a file of 100 bytes, a failed write of 20 at offset 90 would end at 110, so the file is
    // cut to 100, though bytes 90-99 may have changed. At offset 50 nothing is cut.
    if (offset + bytes.size() > before) {
        while (::ftruncate(fd_, static_cast<off_t>(before)) != 0 && errno == EINTR) {
        }
    }
    // ftruncate may overwrite errno; the caller gets the reason the write failed.
    errno = saved;
    return false;
}

std::uint64_t File::size() const {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

bool File::flush() {
    for (;;) {
        if (::fdatasync(fd_) == 0) return true;
        if (errno != EINTR) return false;
    }
}

bool File::truncate(std::uint64_t size) {
    for (;;) {
        if (::ftruncate(fd_, static_cast<off_t>(size)) == 0) return true;
        if (errno != EINTR) return false;
    }
}

bool writable_file(const std::string& path) {
    const std::string name = resolve_case_insensitive(path);
    struct stat st {};
    // Only a missing file counts as writable here; other stat errors, such as a folder that may
    // not be searched, give false.
    if (::stat(name.c_str(), &st) != 0) return errno == ENOENT;
    if (file_faults::writing_refused()) return false;
    // No write bit at all is a file made read-only on purpose, which the
    // superuser too leaves alone.
    return (st.st_mode & 0222) != 0 && ::access(name.c_str(), W_OK) == 0;
}

bool replaceable_by_rename(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
    // Renaming over a device or a pipe would put a plain file in its place, so such paths give
    // false.
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

bool atomic_rewrite(const std::string& path, std::span<const std::uint8_t> bytes) {
    // A new file renamed over the old one would replace a read-only file
    // without asking its permission.
    if (!writable_file(path)) return false;
    auto replacement = ReplacementFile::write(path, bytes);
    return replacement && replacement->commit();
}

}  // namespace qk
