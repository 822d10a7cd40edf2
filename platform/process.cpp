#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/file.h"

namespace qk {

namespace {

std::vector<char*> argv_of(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// A program starts with the default signal dispositions and an empty mask,
// whatever this process had installed (the terminal console catches the
// interrupt and the crash signals; a start under nohup ignores some).
void reset_signals() {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &plain, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The signal set-up of this process, put back when an exec fails and the
// program goes on.
class SavedSignals {
public:
    SavedSignals() {
        for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, nullptr, &actions_[static_cast<std::size_t>(sig)]);
        ::sigprocmask(SIG_SETMASK, nullptr, &mask_);
    }
    void restore() const {
        for (int sig = 1; sig < NSIG; ++sig)
            if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &actions_[static_cast<std::size_t>(sig)], nullptr);
        ::sigprocmask(SIG_SETMASK, &mask_, nullptr);
    }

private:
    std::array<struct sigaction, NSIG> actions_{};
    sigset_t mask_{};
};

std::string runnable_path(const std::string& program) {
    std::string path = resolve_case_insensitive(program);
    // exec searches PATH for a bare name; the program lives in the current directory.
    if (path.find('/') == std::string::npos) path = "./" + path;
    return path;
}

}  // namespace

bool program_exists(const std::string& program) {
    struct stat st{};
    return ::stat(resolve_case_insensitive(program).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<int> run_and_wait(Console& console, const std::string& program, const std::vector<std::string>& args) {
    if (!program_exists(program)) return std::nullopt;
    std::string path = runnable_path(program);
    auto argv = argv_of(program, args);
    // The child reports a failed exec through this pipe (it closes unread
    // when the exec succeeds), so that a program's own exit code is never
    // taken for "cannot start".
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
    console.before_child(program, args);
    // What this program wrote so far comes before what the child writes.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        reset_signals();
        ::execv(path.c_str(), argv.data());
        int error = errno;
        ssize_t ignored = ::write(report[1], &error, sizeof error);
        (void)ignored;
        ::_exit(127);
    }
    ::close(report[1]);
    bool started = pid > 0;
    if (started) {
        int error = 0;
        ssize_t n = 0;
        while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (n > 0) started = false;
    }
    ::close(report[0]);
    int status = 0;
    if (pid > 0) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    console.after_child();
    if (!started) return std::nullopt;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void replace_process(Console& console, const std::string& program, const std::vector<std::string>& args) {
    if (!program_exists(program)) return;
    std::string path = runnable_path(program);
    auto argv = argv_of(program, args);
    console.before_exec(program, args);
    // exec drops whatever still waits in this program's output buffers.
    std::fflush(nullptr);
    SavedSignals saved;
    reset_signals();
    ::execv(path.c_str(), argv.data());
    // Still here: the program goes on with its own signal handling (the
    // terminal console's restore on a signal among it).
    saved.restore();
}

}  // namespace qk
