#include "platform/data_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "platform/leave.h"

namespace qk {

namespace {

// Sets (F_WRLCK) or gives back (F_UNLCK) the lock of the whole file.
bool try_lock(int fd, short type) {
    struct flock lock{};
    lock.l_type = type;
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
    if (fd_ >= 0 && path != path_) close_file();
    if (fd_ < 0) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return std::nullopt;
        path_ = path;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait_;
    while (!try_lock(fd_, F_WRLCK)) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    depth_ = 1;
    return Section(*this);
}

void DataLock::release() {
    if (depth_ == 0 || --depth_ > 0) return;
    // The lock goes back at once; the descriptor stays open for the next
    // section of the operation (close_file ends it).
    if (fd_ >= 0) try_lock(fd_, F_UNLCK);
    run_after_release();
}

void DataLock::after_release(std::function<void()> work) {
    after_release_.push_back(std::move(work));
    if (depth_ == 0) run_after_release();
}

void DataLock::run_after_release() {
    // Taken out first: a piece of work may take a section of its own.
    std::vector<std::function<void()>> work = std::move(after_release_);
    after_release_.clear();
    for (const std::function<void()>& piece : work) {
        try {
            piece();
        } catch (const LeaveModule&) {
        }
    }
}

void DataLock::close_file() {
    if (depth_ > 0 || fd_ < 0) return;
    // Closing the descriptor would give the lock back too; the file stays.
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

DataLock::Section::~Section() {
    if (lock_) lock_->release();
}

}  // namespace qk
