/*
 * Turns environment variables and the current directory into one StartOptions value, and puts what
 * child programs need back into the environment. from_environment hands getenv and the directory
 * to read, which parses through a lookup function and so does not touch the process itself. A
 * malformed date or fault setting becomes a line in errors, which start_options_usable prints; a
 * malformed memory size falls back to the default. export_to_children removes the fault variables,
 * so from_environment has to run before it.
 */
#include "platform/start_options.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qk {

namespace {

// A file named without a folder lies where the program was started: the
// module works in its data directory, but the user named the file from
// there.
std::string from_start_dir(const std::string& path, const std::string& current_dir) {
    // An empty path stays empty, so an unset variable does not turn into the directory itself.
    // "out.txt" with "/home/u" becomes "/home/u/out.txt".
    if (path.empty() || path[0] == '/' || current_dir.empty()) return path;
    return current_dir + "/" + path;
}

std::optional<CalendarDate> date_of(const std::optional<std::string>& text) {
    CalendarDate date;
    if (text && !text->empty() && parse_iso_date(text->c_str(), date)) return date;
    return std::nullopt;
}

std::uint32_t budget_of(const std::optional<std::string>& text) {
    if (text && !text->empty()) {
        char* end = nullptr;
        unsigned long long bytes = std::strtoull(text->c_str(), &end, 10);
        // Text after the number, as in "64K", rejects the value. Overflow makes strtoull return
        // ULLONG_MAX, which the upper bound refuses, so the cast loses no bits.
        if (end != text->c_str() && *end == '\0' && bytes <= 0xFFFFFFFFull) return static_cast<std::uint32_t>(bytes);
    }
    return MemoryBudget::default_budget;
}

#ifndef QK_FAULT_SEAM
#define QK_FAULT_SEAM 0
#endif

// "N:KIND": the fault of the n-th write or read (n counted from the start).
std::optional<std::pair<std::uint64_t, file_faults::Fault>> fault_of(const std::string& text, bool read) {
    using file_faults::Fault;
    const std::size_t colon = text.find(':');
    if (colon == 0 || colon == std::string::npos) return std::nullopt;
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        // n is tested before the next digit goes in, so it stays at or below 42949672959 and
        // cannot overflow 64 bits.
        if (text[i] < '0' || text[i] > '9' || n > 0xFFFFFFFFull) return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (n == 0) return std::nullopt;
    const std::string kind = text.substr(colon + 1);
    // A read fails one way only: EIO, nothing read.
    if (kind == "io") return std::pair{n, Fault::io_error};
    // The remaining kinds exist for writes alone: "3:full" as a read fault ends here, and
    // read_faults reports it.
    if (read) return std::nullopt;
    if (kind == "full") return std::pair{n, Fault::disk_full};
    if (kind == "short") return std::pair{n, Fault::short_write};
    if (kind == "crash") return std::pair{n, Fault::crash};
    return std::nullopt;
}

void read_faults(const StartOptions::Lookup& variable, const std::string& current_dir, StartOptions& o) {
    if (const auto text = variable("QK_FAULT_WRITE"); text && !text->empty()) {
        if (const auto fault = fault_of(*text, false)) {
            o.faults.fail_write = fault->first;
            o.faults.write_fault = fault->second;
        } else {
            o.errors.push_back("QK_FAULT_WRITE is \"" + *text + "\", not N:io, N:full, N:short or N:crash");
        }
    }
    if (const auto text = variable("QK_FAULT_READ"); text && !text->empty()) {
        if (const auto fault = fault_of(*text, true)) {
            o.faults.fail_read = fault->first;
            o.faults.read_fault = fault->second;
        } else {
            o.errors.push_back("QK_FAULT_READ is \"" + *text + "\", not N:io");
        }
    }
    // Read even when no fault is planned, so that a plain run can be counted too.
    o.fault_count_file = from_start_dir(variable("QK_FAULT_COUNT").value_or(""), current_dir);
}

bool is_printer_file(const std::string& destination) { return !destination.empty() && destination[0] != '|'; }

}  // namespace

StartOptions StartOptions::read(const Lookup& variable, const std::string& current_dir) {
    auto text = [&](const std::string& name) { return variable(name).value_or(""); };
    StartOptions o;
    o.start_dir = current_dir.empty() ? "." : current_dir;
    o.today = date_of(variable("QK_TODAY"));
    // date_of returns nothing for both an unset and a malformed date; the second lookup tells them
    // apart, and an empty value counts as unset.
    if (const auto today = variable("QK_TODAY"); today && !today->empty() && !o.today)
        o.errors.push_back("QK_TODAY is \"" + *today + "\", not a date written YYYY-MM-DD");
    o.memory_budget = budget_of(variable("QK_MEMORY"));
    o.printer = text("QK_PRINTER");
    if (is_printer_file(o.printer)) o.printer = from_start_dir(o.printer, current_dir);
    o.printer_status = text("QK_PRINTER_STATUS");
    for (char drive = 'A'; drive <= 'Z'; ++drive)
        o.drives[static_cast<std::size_t>(drive - 'A')] = text(std::string("QK_DRIVE_") + drive);
    o.console.mode = text("QK_CONSOLE");
    o.console.trace = text("QK_TRACE");
    if (o.console.mode == "script") o.console.trace = from_start_dir(o.console.trace, current_dir);
    // Being set is enough here, even to an empty value, so the lookup has to keep unset and empty
    // apart.
    o.console.no_color = variable("NO_COLOR").has_value();
    o.console.bell_off = text("QK_BEEP") == "off";
    o.console.own_escdelay = variable("ESCDELAY").has_value();
    o.console.terminal_type = text("TERM");
    o.development_dir = text("QK_DEVELOPMENT_DIR");
    if (fault_seam_built()) read_faults(variable, current_dir, o);
    return o;
}

StartOptions StartOptions::from_environment() {
    char cwd[PATH_MAX];
    // When getcwd fails the directory is "", and read then uses "." as start_dir and leaves
    // relative paths alone.
    const std::string current_dir = ::getcwd(cwd, sizeof cwd) ? cwd : "";
    return read(
        [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            if (!value) return std::nullopt;
            // Copied at once, because a later setenv or unsetenv may change the storage getenv
            // points to.
            return std::string(value);
        },
        current_dir);
}

bool fault_seam_built() { return QK_FAULT_SEAM != 0; }

bool start_options_usable(const StartOptions& options, const char* program) {
    for (const std::string& error : options.errors) std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return options.errors.empty();
}

std::vector<std::pair<std::string, std::string>> child_exports(const StartOptions& options) {
    std::vector<std::pair<std::string, std::string>> exports;
    if (options.console.mode == "script" && !options.console.trace.empty())
        exports.emplace_back("QK_TRACE", options.console.trace);
    // A "|command" is left out: it has no path to adjust, and children inherit the variable as it
    // stands.
    if (is_printer_file(options.printer)) exports.emplace_back("QK_PRINTER", options.printer);
    return exports;
}

void export_to_children(const StartOptions& options) {
    // The 1 makes setenv replace a relative path the user gave.
    for (const auto& [name, value] : child_exports(options)) ::setenv(name.c_str(), value.c_str(), 1);
    // A planned fault is this program's: a program it starts counts its
    // own writes and is not to fail at the same number.
    for (const char* name : {"QK_FAULT_WRITE", "QK_FAULT_READ", "QK_FAULT_COUNT"}) ::unsetenv(name);
}

}  // namespace qk
