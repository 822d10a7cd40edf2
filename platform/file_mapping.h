#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file.h"

namespace qk {

// A private, writable copy-on-write view of the first bytes of a file,
// taken in one step: a table of a whole record file costs no copy of the
// file, and changes to the view never reach the file. The view stays
// valid after the file is closed and is released with the object.
class FileMapping {
public:
    FileMapping() = default;
    // Maps length bytes (at most the file's size); an empty view when that
    // fails or length is 0, and the caller reads the file instead.
    FileMapping(const File& file, std::size_t length);
    FileMapping(FileMapping&& other) noexcept { *this = std::move(other); }
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping();

    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace qk
