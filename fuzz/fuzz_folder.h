#pragma once

// The folder a fuzz target writes the files of one input into: in memory
// (/dev/shm, where there is one), made once per run and removed at its end,
// so an input costs a few system calls on a memory file system and no disk
// writes. Every input writes the whole set of files its target reads, so
// nothing of the input before is left to be read.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/file.h"

namespace qk::fuzz {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& target) {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory(shm, error) ? shm : "/tmp";
        path_ = (base / ("qk-fuzz-" + target + "-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path_, error);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // The file's whole new content (an empty file for no bytes).
    void write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        auto out = File::open(file(name), File::Mode::create);
        if (out && !bytes.empty()) out->write_at(0, bytes);
    }

private:
    std::string path_;
};

}  // namespace qk::fuzz
