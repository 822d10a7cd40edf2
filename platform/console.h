#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace qk {

// What the environment at start says about the console.
struct ConsoleOptions {
    std::string mode;           // QK_CONSOLE: "tty", "script" or "" (the terminal)
    std::string trace;          // QK_TRACE: the script console's trace file ("" none)
    bool no_color = false;      // NO_COLOR set: a monochrome display
    bool bell_off = false;      // QK_BEEP=off: the terminal bell stays silent
    bool own_escdelay = false;  // ESCDELAY set: curses keeps the user's Esc delay
    std::string terminal_type;  // TERM, named when the terminal cannot be used
};

// What a program's screen and keyboard are attached to: a real terminal or a
// key script. The programs draw into screen() and read keys; the console
// presents the screen before every key read.
class Console {
public:
    virtual ~Console() = default;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Waits for a key: 1-255 for ASCII, 256 + scan code for extended keys.
    // Ctrl-C (key 3, or SIGINT) runs the break handler instead of returning.
    virtual int read_key() = 0;
    // True when a key is waiting to be read.
    virtual bool key_pending() = 0;
    // Shows the screen as it stands (long work without key reads calls this).
    virtual void present() = 0;

    virtual void beep(int hz, int ms) = 0;
    // True for a colour display, false for a monochrome one (the module's
    // attribute map and cursor shapes depend on it).
    virtual bool is_color() const = 0;

    // Around a child program started and waited for: the terminal is handed
    // over and taken back, the screen redrawn after.
    virtual void before_child(const std::string& program, const std::vector<std::string>& args) = 0;
    virtual void after_child() = 0;
    // Before the process is replaced by another program (exec).
    virtual void before_exec(const std::string& program, const std::vector<std::string>& args) = 0;
    // The program ends with this exit code: the terminal is restored.
    virtual void finish(int exit_code) = 0;

    // Installed by the program at start-up: what Ctrl-C / Ctrl-Break does.
    // The handler is expected not to return (it ends the program); if it
    // does, the key is ignored.
    void on_break(std::function<void()> handler) { break_handler_ = std::move(handler); }

protected:
    void run_break_handler() {
        if (break_handler_) break_handler_();
    }

private:
    Screen screen_;
    std::function<void()> break_handler_;
};

// The console the options choose: mode "script" gives the script console,
// otherwise the terminal console (mode "tty", or a terminal on standard
// input). Refuses (message on stderr, exit code 1) when no console can be
// had.
std::unique_ptr<Console> open_console(const std::string& program_name, const ConsoleOptions& options);

}  // namespace qk
