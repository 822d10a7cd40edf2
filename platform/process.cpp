#include "platform/process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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
// whatever this process had installed.
void reset_signals() {
    for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGTSTP, SIGPIPE, SIGWINCH, SIGHUP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE})
        ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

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
    console.before_child(program, args);
    pid_t pid = ::fork();
    if (pid == 0) {
        reset_signals();
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    console.after_child();
    if (pid < 0) return std::nullopt;
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == 127) return std::nullopt;
        return WEXITSTATUS(status);
    }
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void replace_process(Console& console, const std::string& program, const std::vector<std::string>& args) {
    if (!program_exists(program)) return;
    std::string path = runnable_path(program);
    auto argv = argv_of(program, args);
    console.before_exec(program, args);
    reset_signals();
    ::execv(path.c_str(), argv.data());
}

}  // namespace qk
