#pragma once

// The exclusive lock that serialises every change to the data files of one
// data directory among the programs of this system (several clerks on one
// host). It is held only while records are allocated, checked and written,
// never across a key wait; readers take no lock. The suite's other modules
// do not know it.
//
// The lock is an fcntl write lock on a small file in the data directory.
// fcntl locks belong to the process, so one process's nested sections
// share one lock: the holder counts them and gives the lock back when the
// outermost section ends. The lock file's descriptor stays open from one
// section to the next of an operation, and is closed (close_file) before
// the menu is shown again, as every file is.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qk {

class DataLock {
public:
    // The name of the lock file, created in the data directory on first use.
    static constexpr const char* file_name = "QKLOCK.LCK";
    // How long a section waits for another program to give the lock back.
    static constexpr std::chrono::milliseconds default_wait{4000};

    explicit DataLock(std::chrono::milliseconds wait = default_wait) : wait_(wait) {}
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    ~DataLock();

    // One locked section; the lock goes back when the outermost one ends.
    class Section {
    public:
        Section(Section&& other) noexcept : lock_(other.lock_) { other.lock_ = nullptr; }
        Section& operator=(Section&&) = delete;
        ~Section();

    private:
        friend class DataLock;
        explicit Section(DataLock& lock) : lock_(&lock) {}
        DataLock* lock_;
    };

    // Takes the lock of the data directory (the current directory unless
    // `folder` is given), waiting up to the wait time; nothing when another
    // program holds it that long or the lock file cannot be made.
    std::optional<Section> acquire(const std::string& folder = ".");
    bool held() const { return depth_ > 0; }
    // Work for the moment the outermost section has ended and the lock is
    // back, run in the order given (at once when no section is held): a
    // notice that waits for a key is shown there, never while the lock is
    // held. A LeaveModule thrown by it only ends that piece of work: a
    // section's end cannot end the run.
    void after_release(std::function<void()> work);
    // Closes the lock file between operations; nothing while a section is
    // held.
    void close_file();
    void set_wait(std::chrono::milliseconds wait) { wait_ = wait; }
    // Makes every section a section of nothing, granted at once without
    // the lock file: what the lock itself costs is measured against it
    // (bench/bench_lock.cpp). The programs never do this.
    void lock_nothing() { lock_nothing_ = true; }

private:
    void release();
    void run_after_release();
    std::chrono::milliseconds wait_;
    int fd_ = -1;
    std::string path_;  // the lock file fd_ is open on
    int depth_ = 0;
    bool lock_nothing_ = false;
    std::vector<std::function<void()>> after_release_;
};

}  // namespace qk
