#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/key_script.h"

namespace qk {

// The console of tests, demos and automation: keys come from a key script on
// standard input, screens go to the trace file (QK_TRACE at start).
//
// Trace, line by line:
//   --- screen N key K cursor X,Y shape S
//   25 lines of 80 characters (the cells, code page 437 shown as Unicode)
//   25 lines "attr " + 160 hex digits (the attribute byte of each cell)
//   BEEP <hz> <ms>
//   RUN <wait|replace> <program> <args...>
//   END <exit code>
//
// A script has no keys typed ahead: key_pending() is true only when the next
// key of the script is Esc, which stands for the user pressing Esc while a
// report runs. When the program asks for a key and the script has none left,
// a final snapshot is written and the program ends with exit code 3.
class ScriptConsole : public Console {
public:
    static constexpr int script_exhausted_exit_code = 3;
    static constexpr int bad_script_exit_code = 2;
    static constexpr int trace_unwritable_exit_code = 1;

    // input_fd is read one byte at a time; trace_path may be empty (no trace).
    // A trace that cannot be opened ends the program (message on stderr).
    ScriptConsole(int input_fd, const std::string& trace_path, bool color = true);
    ~ScriptConsole() override;

    int read_key() override;
    bool key_pending() override;
    void present() override {}
    void beep(int hz, int ms) override;
    bool is_color() const override { return color_; }
    void before_child(const std::string& program, const std::vector<std::string>& args) override;
    void after_child() override;
    void before_exec(const std::string& program, const std::vector<std::string>& args) override;
    void finish(int exit_code) override;

    // Writes a snapshot of the screen now.
    void snapshot();

private:
    KeyScriptReader::Token next_token();
    void log_run(const char* how, const std::string& program, const std::vector<std::string>& args);
    void write_line(const std::string& line);
    [[noreturn]] void end_program(int exit_code);

    int input_fd_;
    std::FILE* trace_ = nullptr;
    bool color_;
    KeyScriptReader reader_;
    std::optional<KeyScriptReader::Token> peeked_;
    int snapshots_ = 0;
    int keys_read_ = 0;
    bool finished_ = false;
};

}  // namespace qk
