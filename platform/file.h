#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace qk {

class WriteJournal;

// An open binary file, closed when the object goes. Files are opened per
// operation and never outlive it; every descriptor is close-on-exec.
class File {
public:
    enum class Mode { read, update, create };

    // read: read only; update: read and write, the file must exist;
    // create: write (and read), created if missing and truncated to 0 bytes.
    // The name is resolved case-insensitively in its folder, as DOS did; a
    // new file is created with the name as given and write permission.
    static std::optional<File> open(const std::string& path, Mode mode);

    File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)), journal_(other.journal_) {
        other.fd_ = -1;
    }
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Reads up to buffer.size() bytes at the offset; returns the bytes read.
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) const;
    // Writes all bytes at the offset; false on any failure.
    bool write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    std::uint64_t size() const;
    // The bytes written so far onto the disk; false when they may not be.
    bool flush();
    // Cuts the file to the size (a change taken back); false on failure.
    bool truncate(std::uint64_t size);
    int descriptor() const { return fd_; }
    // From now on each write is noted in the journal first, while it
    // records (platform/write_journal.h).
    void record_writes_in(WriteJournal& journal) { journal_ = &journal; }

private:
    File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;  // as opened, for the journal to open it again
    WriteJournal* journal_ = nullptr;
};

// The existing file or folder a path names, matching each component without
// regard to case when the exact name is missing; the path as given when
// nothing matches.
std::string resolve_case_insensitive(const std::string& path);

// True when the file may be written: it is missing (and can be made), or
// it has a write permission bit and this process may write it.
bool writable_file(const std::string& path);

// Replaces a small whole file (configuration, colour file) through a
// temporary file in the same folder, fsync and an atomic rename, so a crash
// never leaves it truncated. False (and the old file intact) on any error,
// and for a file that is read-only (writable_file).
bool atomic_rewrite(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace qk
