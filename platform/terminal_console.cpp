#include "platform/terminal_console.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_keys.h"

// curses defines these as macros; they clash with the console's members.
#undef beep
#undef clear
#undef erase
#undef refresh

namespace qk {

namespace {

// ---------------------------------------------------------------------------
// What a signal handler may touch: fixed buffers filled at start-up, flags,
// and the pipe that wakes a key read. Nothing here allocates.

constexpr int reset_capacity = 512;
char g_reset_bytes[reset_capacity];
volatile sig_atomic_t g_reset_length = 0;
volatile sig_atomic_t g_curses_active = 0;
volatile sig_atomic_t g_break_pending = 0;
struct termios g_shell_modes;
volatile sig_atomic_t g_have_shell_modes = 0;
int g_terminal_fd = -1;
int g_wake_pipe[2] = {-1, -1};

constexpr std::array<int, 8> fatal_signals = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_previous_fatal[fatal_signals.size()];
struct sigaction g_previous_int;
bool g_handlers_installed = false;

void restore_terminal_from_signal() {
    if (!g_curses_active) return;
    g_curses_active = 0;
    if (g_terminal_fd >= 0) {
        ssize_t ignored = ::write(g_terminal_fd, g_reset_bytes, static_cast<size_t>(g_reset_length));
        (void)ignored;
        if (g_have_shell_modes) ::tcsetattr(g_terminal_fd, TCSANOW, &g_shell_modes);
    }
}

void on_fatal_signal(int sig, siginfo_t* info, void*) {
    int saved_errno = errno;
    restore_terminal_from_signal();
    // Hand the signal to whoever had it before (normally the default action)
    // and let it take its course.
    for (std::size_t i = 0; i < fatal_signals.size(); ++i)
        if (fatal_signals[i] == sig) ::sigaction(sig, &g_previous_fatal[i], nullptr);
    bool from_fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info != nullptr &&
                      info->si_code > 0;
    errno = saved_errno;
    // A fault comes again as soon as the instruction runs again, with its
    // own details for the next handler; anything else is sent once more.
    if (from_fault) return;
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, sig);
    ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    ::raise(sig);
}

void on_interrupt(int) {
    int saved_errno = errno;
    g_break_pending = 1;
    if (g_wake_pipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = ::write(g_wake_pipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

void install_handlers() {
    if (g_handlers_installed) return;
    struct sigaction act {};
    sigemptyset(&act.sa_mask);
    act.sa_sigaction = on_fatal_signal;
    act.sa_flags = SA_SIGINFO | SA_NODEFER;
    // A signal the program was started with ignored (nohup) stays ignored.
    for (std::size_t i = 0; i < fatal_signals.size(); ++i) {
        ::sigaction(fatal_signals[i], nullptr, &g_previous_fatal[i]);
        if (g_previous_fatal[i].sa_handler != SIG_IGN) ::sigaction(fatal_signals[i], &act, nullptr);
    }
    struct sigaction intr {};
    sigemptyset(&intr.sa_mask);
    intr.sa_handler = on_interrupt;
    intr.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, nullptr, &g_previous_int);
    if (g_previous_int.sa_handler != SIG_IGN) ::sigaction(SIGINT, &intr, nullptr);
    g_handlers_installed = true;
}

void remove_handlers() {
    if (!g_handlers_installed) return;
    for (std::size_t i = 0; i < fatal_signals.size(); ++i) ::sigaction(fatal_signals[i], &g_previous_fatal[i], nullptr);
    ::sigaction(SIGINT, &g_previous_int, nullptr);
    g_handlers_installed = false;
}

void drain_wake_pipe() {
    char buffer[64];
    while (g_wake_pipe[0] >= 0 && ::read(g_wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

// A terminfo string capability, or "" when the terminal has none.
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

bool terminal_size(int fd, int& columns, int& rows) {
    struct winsize ws {};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    columns = ws.ws_col;
    rows = ws.ws_row;
    return true;
}

void write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Without a UTF-8 locale the box-drawing characters cannot be sent as
// Unicode: plain ASCII shapes keep frames and arrows recognisable.
wchar_t ascii_stand_in(std::uint8_t code) {
    char32_t u = cp437::to_unicode(code);
    if (u < 0x7F) return static_cast<wchar_t>(u);
    switch (u) {
    case 0x2191: return L'^';
    case 0x2193: return L'v';
    case 0x2192: return L'>';
    case 0x2190: return L'<';
    case 0x25BA: return L'>';
    case 0x25C4: return L'<';
    case 0x25B2: return L'^';
    case 0x25BC: return L'v';
    default: break;
    }
    if (u >= 0x2500 && u <= 0x257F) {
        // Lines: horizontal ones as '-' or '=', vertical as '|', corners and
        // crossings as '+'.
        if (u == 0x2500) return L'-';
        if (u == 0x2550) return L'=';
        if (u == 0x2502 || u == 0x2551) return L'|';
        return L'+';
    }
    if (u >= 0x2580 && u <= 0x25A0) return L'#';
    if (u == 0x00A0) return L' ';
    return L'?';
}

class TerminalConsole;
TerminalConsole* g_console = nullptr;
void restore_at_exit();

class TerminalConsole final : public Console {
public:
    TerminalConsole(const std::string& program_name, const ConsoleOptions& options)
        : program_name_(program_name), options_(options) {}
    ~TerminalConsole() override;

    bool start();

    int read_key() override;
    bool key_pending() override;
    void present() override;
    void beep(int hz, int ms) override;
    bool is_color() const override { return tier_ != terminal::ColorTier::mono; }
    void before_child(const std::string& program, const std::vector<std::string>& args) override;
    void after_child() override;
    void before_exec(const std::string& program, const std::vector<std::string>& args) override;
    void finish(int exit_code) override;

    // Gives the terminal back to the shell (idempotent).
    void suspend();
    // The program ends: the terminal back to the shell, with the last words
    // of a break handler shown on it.
    void end();

private:
    void report_too_small(int columns, int rows) const {
        std::fprintf(stderr, "%s: the terminal window is %d columns by %d rows; it must be at least %d by %d\n",
                     program_name_.c_str(), columns, rows, Screen::columns, Screen::rows);
    }
    void resume();
    void set_up_colors();
    void set_up_keys();
    void save_reset_bytes();
    void draw_screen();
    void draw_too_small();
    void apply_cursor_shape();
    void sync_size();
    bool big_enough() const { return LINES >= Screen::rows && COLS >= Screen::columns; }
    // One raw read: the decoded key, 0 for nothing useful, -1 for nothing
    // there (only when not waiting).
    int fetch(bool wait);
    // Waits for input or an interrupt; false when the terminal is gone.
    bool wait_for_input();
    void handle_resize();
    void break_now();

    std::string program_name_;
    ConsoleOptions options_;
    SCREEN* screen_ = nullptr;
    bool suspended_ = false;
    bool utf8_ = true;
    terminal::ColorTier tier_ = terminal::ColorTier::mono;
    terminal::PairLayout layout_;
    bool blink_ = false;
    std::vector<int> ctrl_end_codes_;
    std::deque<int> pending_;
    std::string cursor_shape_normal_;
    std::string cursor_shape_large_;
    std::string cursor_shape_reset_;
    int emitted_shape_ = -1;
    bool full_redraw_ = true;
    // What curses was last given for each cell.
    std::array<Screen::Cell, Screen::columns * Screen::rows> drawn_{};
    bool drawn_valid_ = false;
};

TerminalConsole::~TerminalConsole() {
    end();
    if (screen_) {
        delscreen(screen_);
        screen_ = nullptr;
    }
    remove_handlers();
    if (g_wake_pipe[0] >= 0) {
        ::close(g_wake_pipe[0]);
        ::close(g_wake_pipe[1]);
        g_wake_pipe[0] = g_wake_pipe[1] = -1;
    }
    if (g_console == this) g_console = nullptr;
}

bool TerminalConsole::start() {
    std::setlocale(LC_ALL, "");
    // The terminal's character set only: numbers are typed, shown, rounded
    // and printed with a decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    utf8_ = locale_is_utf8();
    g_terminal_fd = STDOUT_FILENO;
    if (!::isatty(g_terminal_fd)) g_terminal_fd = STDIN_FILENO;

    int columns = 0;
    int rows = 0;
    if (terminal_size(g_terminal_fd, columns, rows) && (columns < Screen::columns || rows < Screen::rows)) {
        report_too_small(columns, rows);
        return false;
    }

    if (::tcgetattr(STDIN_FILENO, &g_shell_modes) == 0) g_have_shell_modes = 1;
    if (::pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
    // Installed before curses starts, so curses leaves SIGINT and SIGTERM to
    // this console and keeps only SIGWINCH (and SIGTSTP) for itself.
    install_handlers();

    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        std::fprintf(stderr, "%s: cannot use the terminal (TERM=\"%s\")\n", program_name_.c_str(),
                     options_.terminal_type.c_str());
        remove_handlers();
        return false;
    }
    set_term(screen_);
    g_console = this;
    g_curses_active = 1;
    save_reset_bytes();

    if (!big_enough()) {
        int c = COLS;
        int r = LINES;
        suspend();
        report_too_small(c, r);
        return false;
    }

    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // The user's own ESCDELAY wins; otherwise Esc answers at once.
    if (!options_.own_escdelay) set_escdelay(25);

    set_up_colors();
    set_up_keys();

    static bool at_exit_registered = false;
    if (!at_exit_registered) {
        std::atexit(restore_at_exit);
        at_exit_registered = true;
    }
    screen().on_bell([this] { beep(800, 200); });
    return true;
}

void TerminalConsole::save_reset_bytes() {
    // What a signal handler writes to put the terminal back: attributes off,
    // cursor visible and in the terminal's own shape, keypad local, the
    // shell's screen back.
    std::string reset = capability("sgr0") + capability("cnorm");
    cursor_shape_reset_ = capability("Se");
    reset += cursor_shape_reset_ + capability("rmkx") + capability("rmcup");
    if (reset.size() > static_cast<std::size_t>(reset_capacity)) reset.resize(reset_capacity);
    std::memcpy(g_reset_bytes, reset.data(), reset.size());
    g_reset_length = static_cast<sig_atomic_t>(reset.size());

    std::string ss = capability("Ss");
    if (!ss.empty()) {
        // A PC cursor blinks: an underline when normal, a block when large.
        cursor_shape_normal_ = tiparm(ss.c_str(), 3);
        cursor_shape_large_ = tiparm(ss.c_str(), 1);
    }
}

void TerminalConsole::set_up_colors() {
    const bool no_color = options_.no_color;
    bool colors = has_colors();
    if (colors && !no_color) start_color();
    tier_ = terminal::choose_tier(colors && !no_color, COLORS, COLOR_PAIRS, no_color);
    layout_ = terminal::pair_layout(tier_, COLOR_PAIRS);
    blink_ = !capability("blink").empty();
    if (tier_ == terminal::ColorTier::mono) return;
    if (layout_.first_pair == 0) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int i = 0; i < layout_.count(); ++i) {
        terminal::PairColors c = terminal::pair_colors(layout_, i);
        int pair = layout_.first_pair + i;
        if (pair == 0) continue;
        init_extended_pair(pair, c.curses_fg, c.curses_bg);
    }
}

void TerminalConsole::set_up_keys() {
    // Ctrl-End as the terminal description names it, if it does.
    std::string ctrl_end = capability("kEND5");
    if (!ctrl_end.empty()) {
        int code = key_defined(ctrl_end.c_str());
        if (code > 0)
            ctrl_end_codes_.push_back(code);
        else if (code == 0)
            define_key(ctrl_end.c_str(), terminal::ctrl_end_code);
    }
    for (const auto& seq : terminal::bound_sequences()) {
        int code = key_defined(seq.bytes);
        if (code == 0) {
            define_key(seq.bytes, seq.code);
        } else if (code > 0 && seq.code == terminal::ctrl_end_code && code != terminal::ctrl_end_code) {
            ctrl_end_codes_.push_back(code);
        }
    }
}

void TerminalConsole::suspend() {
    if (screen_ == nullptr || suspended_) return;
    set_term(screen_);
    endwin();
    g_curses_active = 0;
    write_all(g_terminal_fd, cursor_shape_reset_);
    emitted_shape_ = -1;
    suspended_ = true;
}

void TerminalConsole::resume() {
    if (screen_ == nullptr || !suspended_) return;
    suspended_ = false;
    reset_prog_mode();
    g_curses_active = 1;
    full_redraw_ = true;
    sync_size();
}

void TerminalConsole::sync_size() {
    int columns = 0;
    int rows = 0;
    if (terminal_size(g_terminal_fd, columns, rows) && (columns != COLS || rows != LINES)) resizeterm(rows, columns);
}

void TerminalConsole::draw_screen() {
    const Screen& s = screen();
    if (full_redraw_) {
        werase(stdscr);
        clearok(curscr, TRUE);
        full_redraw_ = false;
        drawn_valid_ = false;
    }
    for (int y = 1; y <= Screen::rows; ++y) {
        for (int x = 1; x <= Screen::columns; ++x) {
            const Screen::Cell& cell = s.cell(x, y);
            // Long work asks for a key often: only cells that changed are
            // handed to curses again.
            Screen::Cell& drawn = drawn_[static_cast<std::size_t>((y - 1) * Screen::columns + (x - 1))];
            if (drawn_valid_ && drawn == cell) continue;
            drawn = cell;
            terminal::CellLook look = terminal::look_of(cell.attribute, tier_, layout_, blink_);
            attr_t attrs = A_NORMAL;
            if (look.bold) attrs |= A_BOLD;
            if (look.blink) attrs |= A_BLINK;
            if (look.reverse) attrs |= A_REVERSE;
            wchar_t text[2] = {L' ', L'\0'};
            if (!look.blank) {
                text[0] = utf8_ ? static_cast<wchar_t>(cp437::to_unicode(cell.code)) : ascii_stand_in(cell.code);
            }
            cchar_t cc;
            int pair = look.pair;
            setcchar(&cc, text, attrs, 0, &pair);
            // The bottom-right cell reports an error (the cursor cannot move
            // on), but the character is placed.
            mvwadd_wch(stdscr, y - 1, x - 1, &cc);
        }
    }
    drawn_valid_ = true;
    wmove(stdscr, s.cursor_y() - 1, s.cursor_x() - 1);
}

void TerminalConsole::draw_too_small() {
    werase(stdscr);
    clearok(curscr, TRUE);
    full_redraw_ = true;
    drawn_valid_ = false;
    // Short lines: the window may be very narrow.
    char size[64];
    std::snprintf(size, sizeof size, "The window is %dx%d.", COLS, LINES);
    char need[64];
    std::snprintf(need, sizeof need, "Please make it at least %dx%d", Screen::columns, Screen::rows);
    const char* lines[] = {size, need, "to go on."};
    attrset(A_NORMAL);
    for (int i = 0; i < 3 && i < LINES; ++i) mvwaddnstr(stdscr, i, 0, lines[i], COLS);
    wmove(stdscr, 0, 0);
    curs_set(0);
}

void TerminalConsole::apply_cursor_shape() {
    int shape = static_cast<int>(screen().cursor_shape());
    curs_set(shape);
    if (shape == emitted_shape_) return;
    emitted_shape_ = shape;
    if (shape == 1 && !cursor_shape_normal_.empty()) write_all(g_terminal_fd, cursor_shape_normal_);
    if (shape == 2 && !cursor_shape_large_.empty()) write_all(g_terminal_fd, cursor_shape_large_);
}

void TerminalConsole::present() {
    if (screen_ == nullptr) return;
    resume();
    if (!big_enough()) {
        draw_too_small();
        wrefresh(stdscr);
        return;
    }
    draw_screen();
    wnoutrefresh(stdscr);
    doupdate();
    apply_cursor_shape();
}

void TerminalConsole::handle_resize() {
    sync_size();
    full_redraw_ = true;
}

bool TerminalConsole::wait_for_input() {
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
    int count = g_wake_pipe[0] >= 0 ? 2 : 1;
    if (g_break_pending) return true;
    // A signal (resize, interrupt) ends the wait early; the caller looks again.
    if (::poll(fds, static_cast<nfds_t>(count), -1) <= 0) return true;
    return (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

int TerminalConsole::fetch(bool wait) {
    for (;;) {
        wint_t ch = 0;
        int status = wget_wch(stdscr, &ch);
        if (status == ERR) {
            if (!wait || g_break_pending) return -1;
            if (!wait_for_input()) {
                // Nobody can answer any more: end as a hang-up would.
                end();
                std::fprintf(stderr, "%s: the terminal was closed\n", program_name_.c_str());
                std::exit(1);
            }
            if (g_break_pending) return -1;
            continue;
        }
        if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
            handle_resize();
            return 0;
        }
        return terminal::module_key(status == KEY_CODE_YES, ch, ctrl_end_codes_);
    }
}

void TerminalConsole::break_now() {
    g_break_pending = 0;
    drain_wake_pipe();
    pending_.clear();
    // The break handler writes its message and ends the program.
    run_break_handler();
    present();
}

void TerminalConsole::end() { suspend(); }

int TerminalConsole::read_key() {
    if (screen_ == nullptr) return key::escape;
    for (;;) {
        if (g_break_pending) {
            break_now();
            continue;
        }
        present();
        int key = 0;
        if (!pending_.empty()) {
            key = pending_.front();
            pending_.pop_front();
        } else {
            key = fetch(true);
        }
        if (key == key::ctrl_c) {
            break_now();
            continue;
        }
        // While the window is too small nothing on it can be seen: keys
        // wait until it is big enough again, apart from Ctrl-C.
        if (key <= 0 || !big_enough()) continue;
        return key;
    }
}

bool TerminalConsole::key_pending() {
    if (screen_ == nullptr) return false;
    if (g_break_pending) break_now();
    present();
    while (pending_.empty()) {
        int key = fetch(false);
        if (key < 0) break;
        if (key == 0) {
            present();
            continue;
        }
        if (key == key::ctrl_c) {
            break_now();
            continue;
        }
        pending_.push_back(key);
    }
    return !pending_.empty();
}

void TerminalConsole::beep(int hz, int ms) {
    if (hz <= 0 && ms <= 0) return;
    if (options_.bell_off) return;
    if (screen_ == nullptr) return;
    if (suspended_) {
        write_all(g_terminal_fd, "\a");
        return;
    }
    ::beep();
}

void TerminalConsole::before_child(const std::string&, const std::vector<std::string>&) {
    present();
    suspend();
}

void TerminalConsole::after_child() {
    // A Ctrl-C typed while the child had the terminal was meant for the child.
    g_break_pending = 0;
    drain_wake_pipe();
    resume();
    present();
}

void TerminalConsole::before_exec(const std::string&, const std::vector<std::string>&) { suspend(); }

void TerminalConsole::finish(int) { end(); }

void restore_at_exit() {
    if (g_console) g_console->end();
}

}  // namespace

std::unique_ptr<Console> make_terminal_console(const std::string& program_name, const ConsoleOptions& options) {
    auto console = std::make_unique<TerminalConsole>(program_name, options);
    if (!console->start()) {
        console.reset();
        std::exit(1);
    }
    return console;
}

}  // namespace qk
