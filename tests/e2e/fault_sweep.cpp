/*
 * Proves by repeated program runs that a failed write is reported and leaves sound files. The
 * sweep first makes a clean run to count the writes and find which of them belong to the
 * operation. It then repeats the same key script once per write number on a newly built
 * installation, with the fault set through environment variables. Each run's exit code and the
 * installation check are examined, and for faults other than a crash the screen trace too. The
 * count from the clean run must be reliable, since every later write number is taken from it.
 */
#include "tests/e2e/fault_sweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "suite/check.h"

namespace qk::e2e {

namespace {

using file_faults::Fault;

// The word that follows the write number in QK_FAULT_WRITE; the names used in test names come from
// kind_name instead.
const char* fault_variable(Fault fault) {
    switch (fault) {
    case Fault::io_error: return "io";
    case Fault::disk_full: return "full";
    case Fault::short_write: return "short";
    case Fault::crash: return "crash";
    case Fault::none: break;
    }
    return "";
}

// The configuration's message when leaving cannot write it.
const std::string config_not_written = "Cannot write configuration file 'QKCFG.BIN'";

bool shows_any(const test::Trace& trace, const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        if (trace.first_with(text)) return true;
    // An empty list shows nothing, so a caller for which no texts is acceptable has to test for
    // that first, as operation_writes does.
    return false;
}

// The first of the texts the trace shows, or "".
std::string shown(const test::Trace& trace, const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        if (trace.first_with(text)) return text;
    return "";
}

std::string where(const SweepCase& c, std::uint64_t n, Fault fault) {
    return c.name + ", write " + std::to_string(n) + " " + fault_variable(fault);
}

// A failed write of the operation: told, not reported as done, files sound.
void expect_failure_told(const SweepCase& c, std::uint64_t n, Fault fault) {
    test::TempDir dir;
    const std::string data_dir = c.fixture(dir.path());
    // Taken before the run, as the program works on this same directory.
    const auto before = folder_files(data_dir);
    const SweepRun run = run_with_fault(c, dir.path(), c.keys + c.leave, n, fault);
    const std::string at = where(c, n, fault);
    EXPECT_EQ(run.result.exit_code, c.failure_exit_code) << at << ": " << run.result.stderr_text;
    EXPECT_EQ(check_problems(dir.path()), "") << at;
    EXPECT_TRUE(shows_any(run.result.trace, c.failure_texts)) << at << ": the failure is not told";
    // Comparing the text itself, not a bool, makes the assertion print which success message
    // appeared; a case without success texts passes.
    EXPECT_EQ(shown(run.result.trace, c.success_texts), "") << at << ": a failure reported as success";
    if (c.unchanged_after_failure) {
        // The maps hold names and bytes, so a file left over or missing fails here as well as a
        // changed one.
        EXPECT_EQ(folder_files(data_dir), before) << at << ": the files changed";
    }
}

// A failed write of leaving: the configuration stays whole and it is told.
void expect_leaving_failure_told(const SweepCase& c, std::uint64_t n, Fault fault) {
    test::TempDir dir;
    c.fixture(dir.path());
    const SweepRun run = run_with_fault(c, dir.path(), c.keys + c.leave, n, fault);
    const std::string at = where(c, n, fault) + " (leaving)";
    // The operation was already complete when this write failed, so the clean run's exit code is
    // expected, not failure_exit_code.
    EXPECT_EQ(run.result.exit_code, c.exit_code) << at << ": " << run.result.stderr_text;
    EXPECT_EQ(check_problems(dir.path()), "") << at;
    EXPECT_NE(run.result.trace.first_with(config_not_written), nullptr) << at;
}

// A crash at write n: the program ends there; the files are checked but
// not held to soundness (a record half written stays half written).
void expect_crash(const SweepCase& c, std::uint64_t n) {
    test::TempDir dir;
    c.fixture(dir.path());
    const SweepRun run = run_with_fault(c, dir.path(), c.keys + c.leave, n, Fault::crash);
    const std::string at = where(c, n, Fault::crash);
    EXPECT_EQ(run.result.exit_code, file_faults::crash_exit_code) << at << ": " << run.result.stderr_text;
    std::string problems;
    // The check may find problems after a crash, but it must cope with half-written files without
    // throwing; what it finds is only printed.
    EXPECT_NO_THROW(problems = check_problems(dir.path())) << at;
    if (!problems.empty()) std::cout << at << ": the check after the crash reports\n" << problems;
}

const char* kind_name(Fault fault) {
    switch (fault) {
    case Fault::io_error: return "io_error";
    case Fault::disk_full: return "disk_full";
    case Fault::short_write: return "short_write";
    case Fault::crash: return "crash";
    case Fault::none: break;
    }
    return "none";
}

}  // namespace

SweepRun run_with_fault(const SweepCase& c, const std::string& main_dir, const std::string& keys, std::uint64_t n,
                        Fault fault) {
    // The count file has a directory of its own, so it never appears among the installation's
    // files that are checked and compared.
    test::TempDir counts;
    const std::string count_file = counts / "counts";
    test::RunOptions options;
    options.directory = main_dir;
    options.env = {{"QK_TODAY", "1996-03-15"}, {"QK_FAULT_COUNT", count_file}};
    if (c.drive_c) options.env["QK_DRIVE_C"] = main_dir;
    // Write 3 with a short write gives "3:short". With n 0 the variable is not set and the fault
    // argument has no effect.
    if (n != 0) options.env["QK_FAULT_WRITE"] = std::to_string(n) + ":" + fault_variable(fault);
    SweepRun run;
    run.result = test::run_script(c.program, c.args, keys, options);
    std::istringstream in(std::filesystem::exists(count_file) ? test::read_file(count_file) : "");
    std::string word;
    // A missing count file gives an empty stream, so the extraction fails, counted is false and
    // writes stays 0.
    run.counted = static_cast<bool>(in >> word >> run.writes) && word == "writes";
    return run;
}

WriteWindow operation_writes(const SweepCase& c) {
    WriteWindow w;
    test::TempDir dir;
    c.fixture(dir.path());
    const SweepRun clean = run_with_fault(c, dir.path(), c.keys + c.leave, 0, Fault::none);
    EXPECT_TRUE(clean.counted) << c.name << ": no counts written; " << clean.result.stderr_text;
    EXPECT_EQ(clean.result.exit_code, c.exit_code) << c.name << ": the clean run; " << clean.result.stderr_text;
    EXPECT_TRUE(c.success_texts.empty() || shows_any(clean.result.trace, c.success_texts))
        << c.name << ": the clean run shows no success";
    EXPECT_EQ(check_problems(dir.path()), "") << c.name << ": the clean run";
    w.total = clean.writes;
    w.first = 1;
    w.last = clean.writes;
    if (!c.leave_from_menu.empty()) {
        // Each counting run gets its own installation, because the clean run has already changed
        // the files in dir.
        const auto fresh_writes = [&](const std::string& keys) {
            test::TempDir other;
            c.fixture(other.path());
            const SweepRun run = run_with_fault(c, other.path(), keys, 0, Fault::none);
            EXPECT_TRUE(run.counted) << c.name << ": no counts written; " << run.result.stderr_text;
            return run.writes;
        };
        const std::uint64_t starting = fresh_writes("");
        // The second run both starts and leaves, so the writes of starting are taken off. If
        // starting makes 2 writes, starting and leaving 3, and the clean run 10, then leaving
        // makes 1 and the operation's window is 3 to 9.
        const std::uint64_t leaving = fresh_writes(c.leave_from_menu) - starting;
        w.first = starting + 1;
        w.last = clean.writes - leaving;
    }
    EXPECT_GE(w.last, w.first) << c.name << ": the operation writes nothing";
    return w;
}

std::string check_problems(const std::string& main_dir) {
    std::ostringstream out;
    std::ostringstream err;
    if (suite::check_installation(main_dir, {}, out, err) == 0) return "";
    return out.str();
}

// Looks only at the folder itself, not at subfolders. The map is ordered by name, so two snapshots
// compare equal whatever order the directory is listed in.
std::map<std::string, std::string> folder_files(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The lock file holds no data; a program creates it on its first section.
        if (!entry.is_regular_file() || entry.path().filename() == "QKLOCK.LCK") continue;
        files[entry.path().filename().string()] = test::read_file(entry.path().string());
    }
    return files;
}

void sweep(const SweepCase& c, Fault fault) {
    const WriteWindow w = operation_writes(c);
    // The expectations in operation_writes do not stop the test, so this does: a window from a bad
    // clean run would assign writes to the wrong checks.
    if (::testing::Test::HasFailure()) return;
    for (std::uint64_t n = 1; n <= w.total; ++n) {
        // A crash is tried at every write, those of starting and leaving included. For the other
        // faults, writes before w.first match no branch and are skipped.
        if (fault == Fault::crash) {
            expect_crash(c, n);
        } else if (n >= w.first && n <= w.last) {
            expect_failure_told(c, n, fault);
        } else if (n > w.last) {
            expect_leaving_failure_told(c, n, fault);
        }
    }
}

std::string sweep_test_name(const SweepCase& c, Fault fault) { return c.name + "_" + kind_name(fault); }

}  // namespace qk::e2e
