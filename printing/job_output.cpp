/*
 * Writes a finished print job to standard output, to a device or pipe, or to a file that appears
 * under its name only when complete. For a regular file the bytes go to a hidden part file in the
 * same folder, and commit() renames it into place. The order is open, write, commit; an object
 * destroyed without a successful commit removes what it created. The first error is kept and makes
 * later writes and the commit fail.
 */
#include "printing/job_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qk::printing {

namespace {

constexpr int max_sequence = 9999;

std::string error_text(int error_number) { return std::strerror(error_number); }

// A bare file name has an empty parent, which stands for the current folder.
std::string folder_of(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// A temporary file beside the final one, hidden by a leading dot; the
// process number and a counter keep two writers of one name apart.
int create_part_file(const std::string& path, std::string& part_path) {
    const std::filesystem::path p(path);
    for (int n = 0; n < 100; ++n) {
        part_path =
            (std::filesystem::path(folder_of(path)) /
             ("." + p.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".part"))
                .string();
        // Exclusive creation means an existing file or link is never opened. Only a taken name
        // leads to another try; other errors return at once with errno set for the caller's
        // message.
        const int fd = ::open(part_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

// The sequence is padded to at least three digits: 7 gives 007, while 1000 keeps its four.
std::string JobOutput::job_file_name(std::time_t when, int sequence) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    std::snprintf(name, sizeof name, "%s-%03d.pdf", stamp, sequence);
    return name;
}

// An empty part path means writing straight to the descriptor; reserved means that path_ is an
// empty placeholder made by this object.
JobOutput::JobOutput(int fd, std::string path, std::string part_path, bool reserved)
    : fd_(fd), path_(std::move(path)), part_path_(std::move(part_path)), reserved_(reserved) {}

std::unique_ptr<JobOutput> JobOutput::standard_output(std::string& error) {
    if (::isatty(STDOUT_FILENO)) {
        error = "standard output is a terminal; name a PDF file or a folder with -o";
        return nullptr;
    }
    return std::unique_ptr<JobOutput>(new JobOutput(STDOUT_FILENO, "standard output", "", false));
}

std::unique_ptr<JobOutput> JobOutput::file(const std::string& path, std::string& error) {
    // A device or a pipe (-o /dev/null, a FIFO a viewer reads) is written
    // as it is: a file renamed over it would take its place.
    struct stat st {};
    // A path that does not exist fails the stat and takes the part file route below.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            error = "cannot write " + path + ": " + error_text(errno);
            return nullptr;
        }
        return std::unique_ptr<JobOutput>(new JobOutput(fd, path, "", false));
    }
    std::string part_path;
    const int fd = create_part_file(path, part_path);
    if (fd < 0) {
        error = "cannot write " + path + ": " + error_text(errno);
        return nullptr;
    }
    return std::unique_ptr<JobOutput>(new JobOutput(fd, path, part_path, false));
}

std::unique_ptr<JobOutput> JobOutput::in_folder(const std::string& folder, std::time_t now, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // A folder that already exists is no error, so the error code is tested and not the returned
    // value.
    if (made) {
        error = "cannot make the folder " + folder + ": " + made.message();
        return nullptr;
    }
    for (int sequence = 1; sequence <= max_sequence; ++sequence) {
        const std::string path = (std::filesystem::path(folder) / job_file_name(now, sequence)).string();
        // Creating the final name exclusively reserves it: of two jobs in the same second, one
        // gets 001 and the other finds it taken and moves on to 002.
        const int held = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (held < 0 && errno == EEXIST) continue;
        if (held < 0) {
            error = "cannot write " + path + ": " + error_text(errno);
            return nullptr;
        }
        ::close(held);
        std::string part_path;
        const int fd = create_part_file(path, part_path);
        if (fd < 0) {
            // The message is built before the placeholder is removed, since that call may change
            // errno.
            error = "cannot write " + path + ": " + error_text(errno);
            ::unlink(path.c_str());
            return nullptr;
        }
        return std::unique_ptr<JobOutput>(new JobOutput(fd, path, part_path, true));
    }
    error = "no free file name left in " + folder + " for this second";
    return nullptr;
}

// Undoes an uncommitted job: the part file goes, and so does a reserved placeholder, which would
// otherwise remain as an empty PDF.
JobOutput::~JobOutput() {
    if (committed_) return;
    if (!part_path_.empty()) {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(part_path_.c_str());
    }
    if (reserved_) ::unlink(path_.c_str());
}

// Later failures usually follow from the first, so only that one is recorded.
void JobOutput::fail(const std::string& what, int error_number) {
    if (error_.empty()) error_ = what + " " + path_ + ": " + error_text(error_number);
}

bool JobOutput::write(const unsigned char* data, std::size_t size) {
    if (!error_.empty()) return false;
    // A write may take only part of the data, to a pipe for instance, so the loop goes on from
    // where it stopped. An interrupted call is repeated, and a result of zero counts as an I/O
    // error so that the loop cannot spin.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("cannot write", n < 0 ? errno : EIO);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool JobOutput::commit() {
    if (!error_.empty()) return false;
    // Direct output has nothing to rename; success is only noted.
    if (part_path_.empty()) {
        committed_ = true;
        return true;
    }
    // The data is flushed to disk before the rename, so that a crash does not leave the final name
    // on an incomplete file.
    if (::fsync(fd_) != 0) fail("cannot write", errno);
    const int closed = ::close(fd_);
    // Cleared even when closing failed, so that the destructor does not close the number again.
    fd_ = -1;
    if (closed != 0) fail("cannot write", errno);
    // The rename replaces an older file or the placeholder in one step, which works because the
    // part file lies in the same folder.
    if (error_.empty() && ::rename(part_path_.c_str(), path_.c_str()) != 0) fail("cannot write", errno);
    if (!error_.empty()) return false;
    committed_ = true;
    return true;
}

}  // namespace qk::printing
