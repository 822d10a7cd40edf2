#include "platform/data_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace qk {

namespace {

bool try_write_lock(int fd) {
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, F_SETLK, &lock) == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

DataLock::~DataLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<DataLock::Section> DataLock::acquire(const std::string& folder) {
    if (depth_ > 0 || lock_nothing_) {
        ++depth_;
        return Section(*this);
    }
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + file_name;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + wait_;
    while (!try_write_lock(fd_)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd_);
            fd_ = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    depth_ = 1;
    return Section(*this);
}

void DataLock::release() {
    if (depth_ == 0 || --depth_ > 0 || fd_ < 0) return;
    // Closing the descriptor gives the process's lock back; the file stays.
    ::close(fd_);
    fd_ = -1;
}

DataLock::Section::~Section() {
    if (lock_) lock_->release();
}

}  // namespace qk
