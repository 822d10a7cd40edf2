#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qk {

// A new file written whole under a temporary name beside the file it
// replaces, and put in its place by commit(), one rename. An upgrade stages
// every file it writes and commits them together only when all are
// complete, so that an upgrade stopped on its way (a failure, a key wait
// that never ends) leaves the data directory as it was. A staged file that
// is never committed is removed.
class StagedFile {
public:
    // Writes the bytes, flushed to the disk, beside the path; the file keeps
    // the permissions of the file it replaces. Nothing when that fails.
    static std::optional<StagedFile> write(const std::string& path, std::span<const std::uint8_t> bytes);

    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // Renames the staged file over its target; false (and the target as it
    // was) when that fails.
    bool commit();

private:
    StagedFile(std::string target, std::string temp) : target_(std::move(target)), temp_(std::move(temp)) {}

    std::string target_;
    std::string temp_;  // empty once committed or moved away
};

// The files of one upgrade, staged one after the other as its screens go
// and committed together, in the order staged, once all are complete.
class StagedFiles {
public:
    // False when the file cannot be staged (nothing is committed then).
    bool stage(const std::string& name, const std::string& path, std::span<const std::uint8_t> bytes);
    // The name of the first file that could not be put in place, if any;
    // the files before it are in place.
    std::optional<std::string> commit();

private:
    struct Staged {
        std::string name;
        StagedFile file;
    };
    std::vector<Staged> files_;
};

}  // namespace qk
