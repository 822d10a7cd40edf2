#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace qk {

namespace {

// How long one wait for the destination lasts before the abort check is
// asked again.
constexpr int wait_slice_ms = 100;
// The bytes gathered before they are handed to the destination.
constexpr std::size_t buffer_bytes = 64 * 1024;

// A print command that ends before it has read everything (a wrong option,
// a spooler that refuses the job) must not take the program down with
// SIGPIPE and leave the terminal raw: while bytes go to the pipe, a broken
// pipe is only a failed write.
class BrokenPipeIgnored {
public:
    explicit BrokenPipeIgnored(bool active) : active_(active) {
        if (!active_) return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipeIgnored() {
        if (active_) ::sigaction(SIGPIPE, &previous_, nullptr);
    }
    BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
    BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

private:
    bool active_;
    struct sigaction previous_ {};
};

// A printer file is opened for appending without blocking: a FIFO that no
// program reads fails at once (ENXIO) instead of hanging the module.
int open_printer_file(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
}

// Starts "/bin/sh -c command" reading from a new pipe, with the default
// signal dispositions and an empty mask, in the current directory; the
// write end of the pipe, or -1.
int start_command(const std::string& command, pid_t& pid) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    const int error = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (error != 0) {
        ::close(fds[1]);
        pid = -1;
        return -1;
    }
    // The module does not wait on a command that will not read: the writes
    // wait in slices, with the abort check between them.
    ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    return fds[1];
}

// A file or command as a message names it: not more than fits on a line.
std::string shortened(std::string name) {
    if (name.size() > 30) name = "..." + name.substr(name.size() - 27);
    return name;
}

std::string command_name(const std::string& destination) { return shortened(destination.substr(1)); }

}  // namespace

Printer::Printer(std::string destination, std::string forced_status)
    : destination_(std::move(destination)), forced_status_(std::move(forced_status)) {}

Printer::~Printer() {
    abort_check_ = nullptr;
    end_job();
}

std::uint8_t Printer::status() {
    if (!forced_status_.empty()) {
        char* end = nullptr;
        unsigned long value = std::strtoul(forced_status_.c_str(), &end, 0);
        if (end != forced_status_.c_str() && *end == '\0' && value <= 0xFF) return static_cast<std::uint8_t>(value);
    }
    if (destination_.empty()) return status_io_error;
    if (destination_[0] == '|') return status_ready;
    if (fd_ >= 0) return status_ready;
    const int probe = open_printer_file(destination_);
    if (probe < 0) return status_io_error;
    ::close(probe);
    return status_ready;
}

void Printer::fail(std::string text) {
    if (failure_.empty()) failure_ = std::move(text);
}

bool Printer::open_job() {
    if (!in_job_) {
        in_job_ = true;
        failure_.clear();
        // Without a destination (a status forced ready, for tests) the
        // bytes go nowhere.
        if (destination_.empty()) return true;
        if (destination_[0] == '|') {
            // Running the command is the point of this destination: the
            // user names it in QK_PRINTER, as they would a print spooler.
            fd_ = start_command(destination_.substr(1), command_);
            if (fd_ < 0) fail("CAN'T START " + command_name(destination_));
        } else {
            fd_ = open_printer_file(destination_);
            if (fd_ < 0) fail("CAN'T OPEN " + shortened(destination_));
        }
    }
    return !job_failed();
}

// The destination takes no bytes just now (a full pipe, a FIFO read
// slowly): waits a slice; false when the user gave the job up.
bool Printer::wait_writable() {
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, wait_slice_ms);
    if (abort_check_ && abort_check_()) {
        fail("PRINTING ABORTED");
        return false;
    }
    return true;
}

void Printer::write(std::string_view bytes) {
    if (bytes.empty() || !open_job() || fd_ < 0) return;
    pending_.append(bytes);
    if (pending_.size() >= buffer_bytes) hand_on();
}

bool Printer::flush() {
    if (in_job_) hand_on();
    return !job_failed();
}

void Printer::hand_on() {
    if (pending_.empty() || fd_ < 0 || job_failed()) {
        pending_.clear();
        return;
    }
    BrokenPipeIgnored guard(command_ >= 0);
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_writable()) break;
            continue;
        }
        if (command_ >= 0)
            fail(command_name(destination_) + " TOOK NOT ALL OF THE JOB");
        else
            fail("CAN'T WRITE " + shortened(destination_) + " - " + std::strerror(n < 0 ? errno : EIO));
        break;
    }
    pending_.clear();
}

void Printer::close_job() {
    if (fd_ < 0) return;
    if (::close(fd_) != 0 && errno != EINTR && command_ < 0)
        fail("CAN'T WRITE " + shortened(destination_) + " - " + std::strerror(errno));
    fd_ = -1;
}

// The print command has its whole job once the pipe is closed; its exit
// status says whether it printed. A command that does not end is waited
// for in slices, and ended when the user gives the job up.
void Printer::wait_for_command() {
    if (command_ < 0) return;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(command_, &status, WNOHANG);
        if (done == command_) break;
        if (done < 0 && errno != EINTR) {
            status = 0;
            break;
        }
        if (done == 0) {
            ::poll(nullptr, 0, wait_slice_ms);
            if (abort_check_ && abort_check_()) {
                fail("PRINTING ABORTED");
                ::kill(command_, SIGTERM);
                ::waitpid(command_, &status, 0);
                break;
            }
        }
    }
    command_ = -1;
    if (failure_ == "PRINTING ABORTED") return;
    // The command's own word on the job says more than a write it did not
    // take.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        failure_ = command_name(destination_) + " ENDED WITH EXIT STATUS " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        failure_ = command_name(destination_) + " ENDED BY SIGNAL " + std::to_string(WTERMSIG(status));
}

bool Printer::end_job() {
    last_failure_.clear();
    if (!in_job_) return true;
    hand_on();
    close_job();
    wait_for_command();
    in_job_ = false;
    last_failure_ = std::move(failure_);
    failure_.clear();
    return last_failure_.empty();
}

}  // namespace qk
