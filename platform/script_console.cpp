/*
 * Feeds a program keys from a script and records what it shows as lines of text. A key request
 * takes the next token, held in peeked_ if key_pending() has already looked at it, and writes the
 * screen to the trace before handing the key over. The snapshot and key counters advance even when
 * no trace is open. The ways out for a script that ends or holds an unknown name lead through
 * end_program(), so finish() closes the trace with a last snapshot and an END line.
 */
#include "platform/script_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace qk {

namespace {

// End of input and a read error both give nothing; only a read interrupted by a signal is tried
// again.
std::optional<unsigned char> read_one_byte(int fd) {
    unsigned char byte = 0;
    for (;;) {
        ssize_t n = ::read(fd, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;
    }
}

}  // namespace

ScriptConsole::ScriptConsole(int input_fd, const std::string& trace_path, bool color)
    : input_fd_(input_fd), color_(color), reader_([fd = input_fd] { return read_one_byte(fd); }) {
    if (!trace_path.empty()) {
        // Opened close-on-exec: a child program opens the trace itself.
        trace_ = std::fopen(trace_path.c_str(), "ae");
        if (!trace_) {
            // A run whose trace cannot be written would look like a run
            // that showed nothing.
            std::fprintf(stderr, "cannot write the trace file %s: %s\n", trace_path.c_str(), std::strerror(errno));
            std::exit(trace_unwritable_exit_code);
        }
    }
    // The handler keeps this object's address, so a '\a' put on the screen becomes a "BEEP 800
    // 200" line.
    screen().on_bell([this] { beep(800, 200); });
}

ScriptConsole::~ScriptConsole() {
    if (trace_) std::fclose(trace_);
}

void ScriptConsole::write_line(const std::string& line) {
    if (!trace_) return;
    std::fputs(line.c_str(), trace_);
    std::fputc('\n', trace_);
}

void ScriptConsole::snapshot() {
    ++snapshots_;
    if (!trace_) return;
    const Screen& s = screen();
    std::string out = "--- screen " + std::to_string(snapshots_) + " key " + std::to_string(keys_read_) +
                      " cursor " + std::to_string(s.cursor_x()) + "," + std::to_string(s.cursor_y()) +
                      " shape " + std::to_string(static_cast<int>(s.cursor_shape())) + "\n";
    for (int y = 1; y <= Screen::rows; ++y) {
        for (int x = 1; x <= Screen::columns; ++x) cp437::append_utf8(out, cp437::to_unicode(s.code_at(x, y)));
        out.push_back('\n');
    }
    static const char hex[] = "0123456789ABCDEF";
    for (int y = 1; y <= Screen::rows; ++y) {
        out += "attr ";
        for (int x = 1; x <= Screen::columns; ++x) {
            std::uint8_t a = s.attribute_at(x, y);
            // High half first: attribute 0x1F is written as "1F".
            out.push_back(hex[a >> 4]);
            out.push_back(hex[a & 15]);
        }
        out.push_back('\n');
    }
    std::fputs(out.c_str(), trace_);
    std::fflush(trace_);
}

// std::exit does not destroy the caller's local objects, so finish() must have flushed the trace
// before it.
void ScriptConsole::end_program(int exit_code) {
    finish(exit_code);
    std::exit(exit_code);
}

KeyScriptReader::Token ScriptConsole::next_token() {
    try {
        return reader_.next();
    } catch (const KeyScriptReader::UnknownName& bad) {
        // The trace holds only the lines of its format: the message goes to
        // standard error, the trace gets the final snapshot and END.
        std::fprintf(stderr, "unknown key name in the key script: %s\n", bad.name.c_str());
        end_program(bad_script_exit_code);
    }
}

int ScriptConsole::read_key() {
    for (;;) {
        KeyScriptReader::Token token;
        if (peeked_) {
            token = *peeked_;
            peeked_.reset();
        } else {
            token = next_token();
            // <Snap> only asks for a snapshot; keep reading for the key.
            while (token.kind == KeyScriptReader::Token::Kind::snap) {
                snapshot();
                token = next_token();
            }
        }
        // The end of the script: finish() writes the final snapshot.
        if (token.kind == KeyScriptReader::Token::Kind::end) end_program(script_exhausted_exit_code);
        // Taken before the count goes up, so the snapshot for the first key says "key 0": K is the
        // number of keys handed out earlier. Ctrl-C counts as a key too, but if its handler
        // returns, the loop goes on to the next token.
        snapshot();
        ++keys_read_;
        if (token.key == key::ctrl_c) {
            run_break_handler();
            continue;
        }
        return token.key;
    }
}

// The token stays in peeked_ until read_key() takes it, so repeated polls neither lose a key nor
// repeat a <Snap>. A peeked end of script gives false here and ends the program only at the next
// read_key().
bool ScriptConsole::key_pending() {
    if (!peeked_) {
        KeyScriptReader::Token token = next_token();
        while (token.kind == KeyScriptReader::Token::Kind::snap) {
            snapshot();
            token = next_token();
        }
        peeked_ = token;
    }
    return peeked_->kind == KeyScriptReader::Token::Kind::key && peeked_->key == key::escape;
}

void ScriptConsole::beep(int hz, int ms) {
    if (hz <= 0 && ms <= 0) return;  // the start-up call that silences the speaker
    write_line("BEEP " + std::to_string(hz) + " " + std::to_string(ms));
    if (trace_) std::fflush(trace_);
}

void ScriptConsole::log_run(const char* how, const std::string& program, const std::vector<std::string>& args) {
    std::string line = std::string("RUN ") + how + " " + program;
    for (const auto& a : args) line += " " + a;
    write_line(line);
    // Flushed so that the RUN line is in the file before the other program appends its own, and
    // because a replaced process loses its unwritten buffers.
    if (trace_) std::fflush(trace_);
}

void ScriptConsole::before_child(const std::string& program, const std::vector<std::string>& args) {
    log_run("wait", program, args);
}

void ScriptConsole::after_child() {}

void ScriptConsole::before_exec(const std::string& program, const std::vector<std::string>& args) {
    snapshot();
    log_run("replace", program, args);
}

void ScriptConsole::finish(int exit_code) {
    if (finished_) return;
    // Set first, so a second call adds nothing and the first exit code stands.
    finished_ = true;
    snapshot();
    write_line("END " + std::to_string(exit_code));
    if (trace_) std::fflush(trace_);
}

}  // namespace qk
