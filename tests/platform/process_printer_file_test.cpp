/*
 * Exercises the platform layer against the real system: child processes made from small shell
 * scripts, printers that write to files and pipes, and files opened or rewritten on disk. Process
 * tests pass a TracedConsole to the call under test and compare the exit code and the traced
 * events; printer and file tests read the result back from a temporary folder. The signal tests
 * change the settings of the test process itself, so they put them back before the first assertion
 * that could leave the test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/script_console.h"
#include "tests/support/program_run.h"

namespace {

// A console that takes no keys and traces to a file of the test's folder.
struct TracedConsole {
    explicit TracedConsole(const qk::test::TempDir& dir)
        : trace(dir / "trace.txt"), console(-1, trace, true) {}
    // Reads the whole trace file again at each call, while the console is still alive, so it gives
    // everything traced so far.
    std::vector<std::string> events() { return qk::test::parse_trace(qk::test::read_file(trace)).events; }
    // Must stay declared before console: members are initialised in declaration order, and the
    // constructor hands this path to console.
    std::string trace;
    qk::ScriptConsole console;
};

// Returns the full path of the script. The mode is set by a separate chmod because the umask does
// not cut that down; 0644 gives a file that exists but cannot be executed.
std::string shell_script(const qk::test::TempDir& dir, const std::string& name, const std::string& body,
                         mode_t mode = 0755) {
    std::string path = dir / name;
    qk::test::write_file(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), mode);
    return path;
}

TEST(Process, RunAndWaitGivesTheProgramsOwnExitCode) {
    qk::test::TempDir dir;
    TracedConsole t(dir);
    struct Case {
        const char* body;
        int code;
    };
    // 127 is what a shell gives for "not found"; a program may still say it.
    const Case cases[] = {{"exit 0", 0}, {"exit 5", 5}, {"exit 127", 127}, {"kill -TERM $$", 128 + SIGTERM}};
    for (const auto& c : cases) {
        std::string program = shell_script(dir, "CHILD", c.body);
        auto code = qk::run_and_wait(t.console, program, {"a", "b"});
        // An empty result means that no program was started, which keeps that case apart from a
        // program that itself exits with 127.
        ASSERT_TRUE(code) << c.body;
        EXPECT_EQ(*code, c.code) << c.body;
    }
    auto events = t.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "RUN wait " + dir / "CHILD" + " a b");
}

TEST(Process, AMissingOrUnstartableProgramGivesNothing) {
    qk::test::TempDir dir;
    TracedConsole t(dir);
    EXPECT_FALSE(qk::program_exists(dir / "NOSUCH.EXE"));
    EXPECT_FALSE(qk::run_and_wait(t.console, dir / "NOSUCH.EXE", {}));
    EXPECT_TRUE(t.events().empty());  // nothing was started
    std::string not_runnable = shell_script(dir, "PLAIN.EXE", "exit 0", 0644);
    EXPECT_TRUE(qk::program_exists(not_runnable));
    EXPECT_FALSE(qk::run_and_wait(t.console, not_runnable, {}));
    // Returns only because the exec fails; a successful one would replace the test program and the
    // checks below would never run.
    qk::replace_process(t.console, dir / "NOSUCH.EXE", {});
    // Found without regard to case, as DOS did.
    shell_script(dir, "Child.Exe", "exit 4");
    auto code = qk::run_and_wait(t.console, dir / "CHILD.EXE", {});
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 4);
}

// Whatever this process ignores or blocks, a child starts with the default
// dispositions and an empty mask: the signal it sends itself ends it.
TEST(Process, AChildStartsWithDefaultSignalsAndAnEmptyMask) {
    qk::test::TempDir dir;
    TracedConsole t(dir);
    struct sigaction old_usr1 {};
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGUSR1, &ignore, &old_usr1);
    sigset_t usr2;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    sigset_t old_mask;
    ::sigprocmask(SIG_BLOCK, &usr2, &old_mask);

    // With an inherited SIG_IGN the kill would do nothing, the script would reach exit 0 and the
    // code would be 0.
    auto ignored = qk::run_and_wait(t.console, shell_script(dir, "USR1", "kill -USR1 $$; exit 0"), {});
    // With an inherited mask the signal would stay pending and this script too would end with 0.
    auto blocked = qk::run_and_wait(t.console, shell_script(dir, "USR2", "kill -USR2 $$; exit 0"), {});

    ::sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    ::sigaction(SIGUSR1, &old_usr1, nullptr);
    // Checked only after the mask and the disposition are restored, since a failed ASSERT leaves
    // the test at once and later tests would inherit the changes.
    ASSERT_TRUE(ignored);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(*ignored, 128 + SIGUSR1);
    EXPECT_EQ(*blocked, 128 + SIGUSR2);
}

int g_term_seen = 0;
// Gives the test a handler whose address it can recognise when it reads the disposition back.
void count_term(int) { ++g_term_seen; }

// An exec that fails hands the program back with its signal handling intact
// (the terminal console restores the terminal from its handlers).
TEST(Process, AFailedReplaceKeepsTheSignalHandling) {
    qk::test::TempDir dir;
    TracedConsole t(dir);
    struct sigaction mine {};
    mine.sa_handler = count_term;
    sigemptyset(&mine.sa_mask);
    struct sigaction old_term {};
    ::sigaction(SIGTERM, &mine, &old_term);
    sigset_t usr2;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    sigset_t old_mask;
    ::sigprocmask(SIG_BLOCK, &usr2, &old_mask);

    // The file has no execute permission, so the exec is refused and control comes back here.
    qk::replace_process(t.console, shell_script(dir, "PLAIN.EXE", "exit 0", 0644), {"x"});

    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    sigset_t mask_now;
    ::sigprocmask(SIG_SETMASK, nullptr, &mask_now);
    // Taken before the old mask is restored, as are the values in now; the comparisons follow once
    // the process is back to normal.
    bool usr2_blocked = sigismember(&mask_now, SIGUSR2) == 1;
    ::sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    ::sigaction(SIGTERM, &old_term, nullptr);
    EXPECT_EQ(now.sa_handler, &count_term);
    EXPECT_TRUE(usr2_blocked);
    auto events = t.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "RUN replace " + dir / "PLAIN.EXE" + " x");
}

// Output still buffered when the program is replaced or starts a child is
// written first, not lost or duplicated.
TEST(Process, BufferedOutputIsWrittenBeforeTheOtherProgram) {
    qk::test::TempDir dir;
    struct Case {
        bool replace;
        const char* expected;
    };
    // Both cases use the same file; opening it with "w" empties it for the second.
    for (const Case c : {Case{false, "before|child\nafter"}, Case{true, "before|child\n"}}) {
        std::string out = dir / "out.txt";
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Replacing a process ends its program, so each case runs in a fork, which also keeps the
        // redirected stdout away from the test runner. Codes 90 and 91 tell a failed redirection
        // from a failed exec, and _exit skips the runner's exit handlers and inherited buffers.
        if (pid == 0) {
            if (!std::freopen(out.c_str(), "w", stdout)) ::_exit(90);
            qk::ScriptConsole console(-1, "", true);
            // Left unflushed on purpose: stdout to a file is fully buffered, so without a flush in
            // the call under test the text would be lost on replace, or come after "child" on
            // wait.
            std::fputs("before|", stdout);
            if (c.replace) {
                qk::replace_process(console, "/bin/sh", {"-c", "echo child"});
                ::_exit(91);
            }
            qk::run_and_wait(console, "/bin/sh", {"-c", "echo child"});
            std::fputs("after", stdout);
            // Needed because _exit does not write out stdio buffers.
            std::fflush(stdout);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(qk::test::read_file(out), c.expected) << (c.replace ? "replace" : "wait");
    }
}

TEST(Printer, StatusFromTheDestinationOrForced) {
    qk::test::TempDir dir;
    struct Case {
        std::string destination;
        std::string forced;
        int status;
    };
    // A forced status that can be read as a byte wins over the destination: LPT1.PRN gives 0x90 by
    // itself but 0x38 when that is forced.
    const Case cases[] = {
        {dir / "LPT1.PRN", "", 0x90},
        {"|cat >/dev/null", "", 0x90},
        {"", "", qk::Printer::status_io_error},
        {dir / "no-folder/LPT1.PRN", "", qk::Printer::status_io_error},
        {dir / "LPT1.PRN", "0x38", 0x38},
        {"", "0x90", 0x90},
        {dir / "LPT1.PRN", "nonsense", 0x90},  // a status that is no byte is not forced
    };
    for (const auto& c : cases) {
        qk::Printer printer(c.destination, c.forced);
        EXPECT_EQ(printer.status(), c.status) << c.destination << " / " << c.forced;
    }
}

TEST(Printer, AFileDestinationIsAppendedToAndFlushedAtTheEndOfEachJob) {
    qk::test::TempDir dir;
    std::string path = dir / "LPT1.PRN";
    qk::test::write_file(path, "old\n");
    qk::Printer printer(path, "");
    printer.write("first job\f");
    printer.end_job();
    EXPECT_EQ(qk::test::read_file(path), "old\nfirst job\f");
    // The literal is split because E is a hex digit: "\x1bE" would be read as one escape sequence
    // instead of two characters.
    printer.write(std::string("\x1b" "E", 2));
    printer.put('!');
    printer.end_job();
    EXPECT_EQ(qk::test::read_file(path), "old\nfirst job\f\x1b" "E!");
}

// Jobs of many small pieces, far beyond the stream's buffer, one after the
// other to the same file: every byte arrives, in order.
TEST(Printer, LargeJobsOfSmallPiecesArriveWholeAndInOrder) {
    qk::test::TempDir dir;
    const std::string path = dir / "BIG.PRN";
    qk::Printer printer(path, "");
    std::string expected;
    for (int job = 0; job < 2; ++job) {
        for (int i = 0; i < 30000; ++i) {
            const std::string piece = std::to_string(job) + ":" + std::to_string(i) + "\n\r";
            printer.write(piece);
            expected += piece;
        }
        // Each job comes to 258890 bytes. The printer stays open, so the comparison holds only if
        // end_job itself pushes out what is buffered; expected keeps growing because the second
        // job is appended to the first.
        printer.end_job();
        EXPECT_EQ(qk::test::read_file(path), expected) << "job " << job;
    }
}

TEST(Printer, ACommandDestinationGetsTheBytesByTheEndOfTheJob) {
    qk::test::TempDir dir;
    std::string path = dir / "piped.prn";
    qk::Printer printer("|cat >'" + path + "'", "");
    printer.write("line 1\r\n");
    // The explicit length keeps the leading zero byte, which would otherwise end the string. The
    // same goes for the 10 below, 8 bytes of text and these 2.
    printer.write(std::string("\0\x0c", 2));
    // Has to wait for the command to finish, since the file is read straight afterwards.
    printer.end_job();
    EXPECT_EQ(qk::test::read_file(path), std::string("line 1\r\n\0\x0c", 10));
}

// A print command that stops reading must not end the program by SIGPIPE.
TEST(Printer, ACommandThatStopsReadingDoesNotEndTheProgram) {
    qk::Printer printer("|true", "");
    std::string page(4096, 'x');
    // 256 pages of 4096 bytes make 1 MiB, more than a pipe normally holds, so writing goes on
    // after the command has gone.
    for (int i = 0; i < 256; ++i) printer.write(page);
    printer.end_job();
    struct sigaction now {};
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);  // and the disposition is put back
}

TEST(File, NewFilesKeepTheirNameAndCanBeWritten) {
    qk::test::TempDir dir;
    ::mkdir((dir / "Data").c_str(), 0755);
    qk::test::write_file(dir / "Data/qkmkt.clr", "colours");
    // Every component is found without regard to case.
    auto found = qk::File::open(dir / "DATA/QKMKT.CLR", qk::File::Mode::update);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 7u);
    // Gives the name as it stands on disk, not as it was asked for.
    EXPECT_EQ(qk::resolve_case_insensitive(dir / "DATA/QKMKT.CLR"), dir / "Data/qkmkt.clr");
    // A new file in a folder found that way has the name as given.
    auto made = qk::File::open(dir / "DATA/NewFile.DAT", qk::File::Mode::create);
    ASSERT_TRUE(made);
    const std::uint8_t bytes[] = {1, 2};
    // Writing past the end extends the file: offset 70000 plus 2 bytes gives 70002, a size that
    // does not fit in 16 bits.
    EXPECT_TRUE(made->write_at(70000, bytes));
    EXPECT_EQ(made->size(), 70002u);
    struct stat st {};
    // Uses the folder's real spelling, which shows that the file went into Data and not into a new
    // folder DATA.
    ASSERT_EQ(::stat((dir / "Data/NewFile.DAT").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_FALSE(qk::File::open(dir.path(), qk::File::Mode::read));  // a folder is no file
}

TEST(AtomicRewrite, CreatesAMissingFileAndLeavesNoTemporaryFile) {
    qk::test::TempDir dir;
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_TRUE(qk::atomic_rewrite(dir / "QKACCFG.DAT", bytes));
    EXPECT_EQ(qk::test::read_file(dir / "QKACCFG.DAT"), "new");
    // The other spelling must replace the existing file under its existing name; a second file
    // would raise the count to 2 and fail the name check.
    ASSERT_TRUE(qk::atomic_rewrite(dir / "qkaccfg.dat", bytes));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "QKACCFG.DAT");
    }
    EXPECT_EQ(entries, 1);
}

TEST(AtomicRewrite, KeepsThePermissionsOfTheFile) {
    qk::test::TempDir dir;
    std::string path = dir / "QKMKT.CLR";
    qk::test::write_file(path, "old");
    ::chmod(path.c_str(), 0640);
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_TRUE(qk::atomic_rewrite(path, bytes));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving only the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(qk::test::read_file(path), "new");
}

TEST(AtomicRewrite, AFailedRenameLeavesTheOldStateAndNoTemporaryFile) {
    qk::test::TempDir dir;
    ::mkdir((dir / "QKCFG.BIN").c_str(), 0755);  // a folder where the file should be
    qk::test::write_file(dir / "QKCFG.BIN/keep", "x");
    const std::uint8_t bytes[] = {1};
    // A file cannot be renamed over a folder, so the last step of the rewrite fails.
    EXPECT_FALSE(qk::atomic_rewrite(dir / "QKCFG.BIN", bytes));
    EXPECT_EQ(qk::test::read_file(dir / "QKCFG.BIN/keep"), "x");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    // Only the folder itself is counted, as the iterator does not descend; a leftover temporary
    // file would make it 2.
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(qk::atomic_rewrite(dir / "no-folder/QKCFG.BIN", bytes));
}

}  // namespace
