/*
 * Starts a built program as a child process with a key script as its input and turns what it
 * leaves behind into values a test can check. run_script puts the script, the trace and both
 * output streams in a TempDir, builds the environment and arguments, spawns the child, waits for
 * it and reads the files back. parse_trace splits the trace into screen snapshots and other lines,
 * and the Snapshot and Trace queries then search that result. The files live as long as the
 * TempDir inside run_script, so they are read before it returns.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace qk::test {

namespace {

// Column x (1-based) of a UTF-8 row: the byte offset of its character.
std::size_t byte_offset(const std::string& row, int x) {
    std::size_t offset = 0;
    // The lead byte tells how many bytes a character takes. In "aéb" column 3 steps over one byte,
    // then two, and gives offset 3. A column past the end stops at the row's size, so text()
    // returns a shorter or empty string there.
    for (int column = 1; column < x && offset < row.size(); ++column) {
        unsigned char b = static_cast<unsigned char>(row[offset]);
        offset += b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    }
    return offset;
}

}  // namespace

std::string Snapshot::text(int x, int y, int length) const {
    const std::string& r = row(y);
    std::size_t from = byte_offset(r, x);
    std::size_t to = byte_offset(r, x + length);
    return r.substr(from, to - from);
}

int Snapshot::attribute(int x, int y) const {
    // Each cell takes two hex digits, so column 3 starts at digit offset 4, and "1E" comes back as
    // 30. A row number outside the stored rows makes at() throw.
    return std::stoi(attributes.at(y - 1).substr((x - 1) * 2, 2), nullptr, 16);
}

bool Snapshot::contains(const std::string& t) const {
    // Rows are searched one at a time, so a text that wraps from one row to the next is not found.
    for (const auto& r : rows)
        if (r.find(t) != std::string::npos) return true;
    return false;
}

const Snapshot* Trace::last_with(const std::string& t) const {
    // The pointer returned refers to an element of snapshots. It is valid while this Trace lives
    // and its vector is unchanged.
    for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it)
        if (it->contains(t)) return &*it;
    return nullptr;
}

const Snapshot* Trace::first_with(const std::string& t) const {
    for (const auto& s : snapshots)
        if (s.contains(t)) return &s;
    return nullptr;
}

int Trace::count_events(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    for (const auto& e : events)
        if (e.rfind(prefix, 0) == 0) ++n;
    return n;
}

Trace parse_trace(const std::string& text) {
    Trace trace;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("--- screen ", 0) == 0) {
            Snapshot s;
            // Numbers that the header line does not supply keep the zero from the struct.
            std::sscanf(line.c_str(), "--- screen %d key %d cursor %d,%d shape %d", &s.number, &s.keys, &s.cursor_x,
                        &s.cursor_y, &s.shape);
            // The count is tested before getline, so the line after the 25th stays unread for the
            // next loop. A trace that breaks off leaves fewer rows, and row() then throws for the
            // absent ones.
            for (int i = 0; i < 25 && std::getline(in, line); ++i) s.rows.push_back(line);
            // The first five characters of an attribute line are dropped so that the digits of
            // column 1 start at index 0, as attribute() expects.
            for (int i = 0; i < 25 && std::getline(in, line); ++i) s.attributes.push_back(line.substr(5));
            trace.snapshots.push_back(std::move(s));
            continue;
        }
        // Event lines go into both lists, so lines keeps them in place among the other output.
        trace.lines.push_back(line);
        if (line.rfind("BEEP ", 0) == 0 || line.rfind("RUN ", 0) == 0 || line.rfind("END ", 0) == 0)
            trace.events.push_back(line);
    }
    return trace;
}

std::string program_path(const std::string& name) { return std::string(QK_BINARY_DIR) + "/programs/" + name; }

std::string read_file(const std::string& path) {
    // A file that cannot be opened yields an empty string. A child that wrote no trace therefore
    // gives an empty Trace, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qktest.XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer with a
    // closing zero byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // The overload with an error code reports a failed removal there instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

RunResult run_script(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                     const RunOptions& options) {
    TempDir work;
    std::string script_path = work / "keys.txt";
    std::string trace_path = work / "trace.txt";
    std::string out_path = work / "stdout.txt";
    std::string err_path = work / "stderr.txt";
    write_file(script_path, script);

    // The map keeps one value per name, and later steps win: inherited values, then the removals,
    // then the script settings, then options.env. A test can thus set QK_PRINTER again, or even
    // replace QK_TRACE, in which case the trace file read below is not the one the child was told
    // about.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& name : options.unset_env) env.erase(name);
    env.erase("QK_PRINTER");
    env.erase("QK_PRINTER_STATUS");
    env.erase("NO_COLOR");
    env["QK_CONSOLE"] = "script";
    env["QK_TRACE"] = trace_path;
    for (const auto& [k, v] : options.env) env[k] = v;
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : env) env_strings.push_back(k + "=" + v);
    // The pointers are taken once env_strings is complete, because a growing vector would move its
    // strings and leave them dangling. The argv block below follows the same rule.
    std::vector<char*> envp;
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string path = program.find('/') == std::string::npos ? program_path(program) : program;
    std::vector<std::string> argv_strings{path};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, script_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the child in the order added, so the three files are opened before the
    // directory changes.
    if (!options.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
    pid_t pid = 0;
    RunResult result;
    // The child inherits the file-size limit; this process only spawns
    // while it is lowered.
    struct rlimit own_limit{};
    ::getrlimit(RLIMIT_FSIZE, &own_limit);
    if (options.file_size_limit >= 0) {
        // The hard limit stays as it was, which lets this process raise its soft limit again
        // without privileges.
        struct rlimit lowered = own_limit;
        lowered.rlim_cur = static_cast<rlim_t>(options.file_size_limit);
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The limit is put back before the result is checked, so a failed start that throws does not
    // leave it lowered.
    if (options.file_size_limit >= 0) ::setrlimit(RLIMIT_FSIZE, &own_limit);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + path);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("cannot wait for " + path);
    }
    // A child ended by a signal is reported as 128 plus the signal number, as shells do: a
    // SIGSEGV, 11 on Linux, gives 139.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.trace = parse_trace(read_file(trace_path));
    result.stdout_text = read_file(out_path);
    result.stderr_text = read_file(err_path);
    return result;
}

}  // namespace qk::test
