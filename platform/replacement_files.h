#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file.h"

namespace qk {

// A new file written whole under a temporary name beside the file it
// replaces, and put in its place by commit(), one rename. An operation that
// rewrites several files (an upgrade, the initialization of the module's
// files) writes every one of them this way and commits them together only
// when all are complete, so that one stopped on its way (a failure, a key
// wait that never ends) leaves the data directory as it was. A file that
// is never committed is removed.
class ReplacementFile {
public:
    // An empty new file beside the path, which keeps the permissions of the
    // file it replaces; nothing when it cannot be made.
    static std::optional<ReplacementFile> create(const std::string& path);
    // A new file of the bytes, flushed to the disk; nothing when that fails.
    static std::optional<ReplacementFile> write(const std::string& path, std::span<const std::uint8_t> bytes);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // The new file, for writing it piece by piece (create).
    File& file() { return *file_; }
    // Copies the bytes of `from` from the offset to its end to the same
    // offsets of the new file, which ends where `from` ends. The holes of a
    // sparse file stay holes, so copying a huge, mostly empty file takes
    // no more room than its data. False when a read or a write fails.
    bool copy_from(const File& from, std::uint64_t offset);
    // The new file's bytes onto the disk, before it may be committed. A
    // failed fsync is never retried: the data may be lost.
    bool flush();
    // Renames the new file over its target; false (and the target as it
    // was) when that fails.
    bool commit();

private:
    ReplacementFile(std::string target, std::string temp, File file)
        : target_(std::move(target)), temp_(std::move(temp)), file_(std::move(file)) {}

    std::string target_;
    std::string temp_;  // empty once committed or moved away
    std::optional<File> file_;
};

// The files of one operation, added one after the other as they are
// complete and committed together, in the order added.
class ReplacementFiles {
public:
    // False when the file cannot be written (nothing is committed then).
    bool stage(const std::string& name, const std::string& path, std::span<const std::uint8_t> bytes);
    // A file written and flushed by the caller.
    void add(const std::string& name, ReplacementFile file);
    // The name of the first file that could not be put in place, if any;
    // the files before it are in place.
    std::optional<std::string> commit();
    // The names of the files added before the one named, in order: those
    // in place when commit() names it.
    std::vector<std::string> names_before(const std::string& name) const;

private:
    struct Staged {
        std::string name;
        ReplacementFile file;
    };
    std::vector<Staged> files_;
};

}  // namespace qk
