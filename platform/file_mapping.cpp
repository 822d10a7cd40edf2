#include "platform/file_mapping.h"

#include <sys/mman.h>

#include <utility>

namespace qk {

FileMapping::FileMapping(const File& file, std::size_t length) {
    if (length == 0 || length > file.size()) return;
    // Populated for reading (the pages of the file's cache are shared, not
    // copied), then made writable: a page is copied only when written.
    void* view = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.descriptor(), 0);
    if (view == MAP_FAILED) return;
    if (::mprotect(view, length, PROT_READ | PROT_WRITE) != 0) {
        ::munmap(view, length);
        return;
    }
    data_ = static_cast<std::uint8_t*>(view);
    size_ = length;
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
    if (this != &other) {
        if (data_) ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

FileMapping::~FileMapping() {
    if (data_) ::munmap(data_, size_);
}

}  // namespace qk
