#pragma once

#include <map>
#include <string>
#include <vector>

namespace qk::test {

// One snapshot of a trace written by the script console.
struct Snapshot {
    int number = 0;
    int keys = 0;
    int cursor_x = 0;
    int cursor_y = 0;
    int shape = 0;
    std::vector<std::string> rows;        // 25 rows of 80 characters, UTF-8
    std::vector<std::string> attributes;  // 25 rows of 160 hex digits

    // Row y (1-25) as UTF-8; the text of columns x .. x+length-1.
    const std::string& row(int y) const { return rows.at(y - 1); }
    std::string text(int x, int y, int length) const;
    // The attribute byte of the cell at column x, row y (1-based).
    int attribute(int x, int y) const;
    // True when any row contains the text.
    bool contains(const std::string& text) const;
};

struct Trace {
    std::vector<Snapshot> snapshots;
    std::vector<std::string> events;  // BEEP, RUN and END lines, in order
    std::vector<std::string> lines;   // every line that is not part of a snapshot

    const Snapshot& last() const { return snapshots.back(); }
    // The last snapshot holding the text, or nullptr.
    const Snapshot* last_with(const std::string& text) const;
    const Snapshot* first_with(const std::string& text) const;
    int count_events(const std::string& prefix) const;
};

Trace parse_trace(const std::string& text);

struct RunResult {
    int exit_code = -1;
    Trace trace;
    std::string stdout_text;
    std::string stderr_text;
};

struct RunOptions {
    std::string directory;                    // working directory ("" = current)
    std::map<std::string, std::string> env;   // added to (and overriding) the environment
    std::vector<std::string> unset_env;       // removed from the environment
    long long file_size_limit = -1;           // bytes a file may grow to (ulimit -f); -1 = none
};

// The path of a built program (qkmkt, huepick, ...).
std::string program_path(const std::string& name);

// Runs a program under the script console with the key script on its
// standard input; QK_TRACE goes to a fresh file that is parsed afterwards.
RunResult run_script(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                     const RunOptions& options = {});

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace qk::test
