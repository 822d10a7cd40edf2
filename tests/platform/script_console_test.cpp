/*
 * Checks scripted runs, from the key notation to the trace a program leaves. The first tests feed
 * script text to KeyScriptReader and compare the key codes. The ScriptConsole tests then start the
 * separate keyecho program with a script as its input, and judge it by its exit code, its output
 * and the snapshots and events parsed from its trace. The last two tests cover the mapping of DOS
 * paths to host folders and the memory budget.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/key_script.h"
#include "platform/keys.h"
#include "platform/memory_budget.h"
#include "tests/support/program_run.h"

namespace {

// QK_BINARY_DIR comes from the build, and keyecho must be built there before these tests run.
std::string keyecho() { return std::string(QK_BINARY_DIR) + "/tests/tools/keyecho"; }

// Reads a script to its end and returns its key codes, with -1 standing for a snapshot. The reader
// pulls one byte per call and takes nullopt as the end of input. UnknownName passes through to the
// caller, which the error test relies on.
std::vector<int> keys_of(const std::string& script) {
    std::size_t at = 0;
    qk::KeyScriptReader reader([&]() -> std::optional<unsigned char> {
        if (at >= script.size()) return std::nullopt;
        return static_cast<unsigned char>(script[at++]);
    });
    std::vector<int> keys;
    for (;;) {
        auto t = reader.next();
        if (t.kind == qk::KeyScriptReader::Token::Kind::end) return keys;
        keys.push_back(t.kind == qk::KeyScriptReader::Token::Kind::snap ? -1 : t.key);
    }
}

TEST(KeyScript, NotationGivesTheKeyCodes) {
    using namespace qk::key;
    EXPECT_EQ(keys_of("aB\n1<Enter>"), (std::vector<int>{'a', 'B', '1', enter}));
    EXPECT_EQ(keys_of("<F1><F10><CtrlEnd><PgDn><lt><# a comment>x<Snap>"),
              (std::vector<int>{f1, f10, ctrl_end, page_down, '<', 'x', -1}));
    EXPECT_EQ(keys_of("<Up><Down><Left><Right><Home><End><Ins><Del><Bksp><Tab><Esc><CtrlC>"),
              (std::vector<int>{up, down, left, right, home, end, insert, del, backspace, tab, escape, ctrl_c}));
    EXPECT_EQ(keys_of("\xE2\x95\x94"), (std::vector<int>{201}));  // ╔ is CP437 201
}

TEST(KeyScript, CharactersLineBreaksAndCommentsAsTheNotationSays) {
    using namespace qk::key;
    struct Case {
        const char* script;
        std::vector<int> keys;
    };
    // A '>' outside a name is an ordinary character: in "<lt>lt>" the name ends at the first '>',
    // and the rest is typed text.
    const Case cases[] = {
        {"\t\x1b\x7f", {tab, escape, 127}},                 // control characters typed in are their keys
        {"a\r\nb\n", {'a', 'b'}},                             // line breaks are not keys
        {"<# a comment\nover two lines>z", {'z'}},             // nor inside a comment
        {"<Ent\ner>", {enter}},                                // nor inside a name
        {"<lt>lt>", {'<', 'l', 't', '>'}},                      // only <lt> is a '<'
        {"\xC3\xA9\xE2\x96\x91\xE2\x86\x90\xC2\xA0", {130, 176, 27, 255}},  // é ░ ← and the hard space
        {"<F2><F3><F4><F5><F6><F7><F8><F9>", {f2, f3, f4, f5, f6, f7, f8, f9}},
        {"<Snap><Snap>", {-1, -1}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(keys_of(c.script), c.keys) << c.script;
}

TEST(KeyScript, UnknownNameIsAnErrorNamingIt) {
    struct Case {
        const char* script;
        const char* named;
    };
    // The error carries the text as it was read: "<Enter" has no '>' because the input ended
    // first, and the euro sign comes back as its three UTF-8 bytes.
    const Case cases[] = {
        {"<Bogus>", "<Bogus>"},
        {"<Enter", "<Enter"},
        {"<enter>", "<enter>"},  // names are spelt exactly
        {"<F11>", "<F11>"},
        {"<>", "<>"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // the euro sign has no code page 437 key
    };
    for (const auto& c : cases) {
        try {
            keys_of(c.script);
            // Reached only when nothing was thrown, so a bad name that is quietly accepted fails
            // the test.
            ADD_FAILURE() << c.script << " was taken";
        } catch (const qk::KeyScriptReader::UnknownName& bad) {
            EXPECT_EQ(bad.name, c.named);
        }
    }
}

TEST(ScriptConsole, TraceHasTheDocumentedFormatAndEndsWithExitCode3) {
    // The script ends without leaving the program, and running out of keys is what gives exit code
    // 3.
    auto run = qk::test::run_script(keyecho(), {}, "a<F1>");
    EXPECT_EQ(run.exit_code, 3);
    ASSERT_EQ(run.trace.snapshots.size(), 3u);  // before each key, and the final one
    const auto& first = run.trace.snapshots[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.keys, 0);
    ASSERT_EQ(first.rows.size(), 25u);
    // Eight characters are eight cells, though each of these takes three bytes in the trace.
    EXPECT_EQ(first.text(2, 2, 8), "╔══════╗");
    EXPECT_EQ(first.attribute(2, 2), 0x1E);
    EXPECT_EQ(first.attribute(11, 2), 0x70);
    // Two hex digits for each of the 80 cells.
    for (const auto& a : first.attributes) EXPECT_EQ(a.size(), 160u);
    const auto& last = run.trace.last();
    EXPECT_EQ(last.keys, 2);
    // F1 has no character code, so its key is 256 plus the extended code: 256 + 0x3B (59) = 315.
    EXPECT_TRUE(last.contains("key 315  ext 0x3B"));
    ASSERT_FALSE(run.trace.events.empty());
    EXPECT_EQ(run.trace.events.back(), "END 3");
}

TEST(ScriptConsole, EveryRowOfASnapshotIs80Characters) {
    auto run = qk::test::run_script(keyecho(), {}, "<Esc><Esc>");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.trace.events.back(), "END 0");
    for (const auto& s : run.trace.snapshots)
        for (const auto& row : s.rows) {
            std::size_t characters = 0;
            // Counts the bytes that begin a UTF-8 character. Bytes of the form 10xxxxxx continue
            // one, so the three bytes of a box corner count once.
            for (unsigned char c : row) characters += (c & 0xC0) != 0x80;
            EXPECT_EQ(characters, 80u);
        }
}

TEST(ScriptConsole, UnknownKeyNameEndsTheProgramNamingIt) {
    // The key before the bad name is still taken; the error comes when the reader reaches the
    // name, not at the start.
    auto run = qk::test::run_script(keyecho(), {}, "a<Nope>");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.stderr_text.find("<Nope>"), std::string::npos);
    // The trace keeps to its format: a final snapshot and END, no message.
    EXPECT_EQ(run.trace.snapshots.size(), 2u);
    EXPECT_EQ(run.trace.lines, (std::vector<std::string>{"END 2"}));
}

TEST(ScriptConsole, SnapshotsAreNumberedFrom1AndCountTheKeysRead) {
    auto run = qk::test::run_script(keyecho(), {}, "a<Snap>\n<Snap>b");
    EXPECT_EQ(run.exit_code, 3);
    ASSERT_EQ(run.trace.snapshots.size(), 5u);
    // Before a no key has been read; the two snaps and the wait for b all see 1; the final
    // snapshot sees 2. The line break between the snaps counts for nothing.
    const int keys[] = {0, 1, 1, 1, 2};
    for (std::size_t i = 0; i < run.trace.snapshots.size(); ++i) {
        EXPECT_EQ(run.trace.snapshots[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(run.trace.snapshots[i].keys, keys[i]);
    }
    EXPECT_EQ(run.trace.events, (std::vector<std::string>{"BEEP 500 200", "END 3"}));  // b beeps
}

TEST(ScriptConsole, HeaderLineAndAttributeLinesAreExact) {
    qk::test::TempDir dir;
    qk::test::RunOptions options;
    // The trace goes to a file the test can read raw, since the parsed form would hide the exact
    // layout.
    options.env["QK_TRACE"] = dir / "trace.txt";
    auto run = qk::test::run_script(keyecho(), {}, "", options);
    EXPECT_EQ(run.exit_code, 3);
    std::string text = qk::test::read_file(dir / "trace.txt");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t nl = text.find('\n', at);
        // This must stop the test: npos + 1 is 0, so without it the loop would start again from
        // the first line forever.
        ASSERT_NE(nl, std::string::npos) << "the trace ends with a line break";
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    // With an empty script there is one snapshot: a header, 25 text rows and 25 attribute rows,
    // then the END line, 52 in all.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[0], "--- screen 1 key 0 cursor 53,22 shape 1");
    for (int i = 26; i <= 50; ++i) {
        // "attr " is 5 characters, and 80 cells of two hex digits are 160.
        ASSERT_EQ(lines[static_cast<std::size_t>(i)].size(), 165u) << i;
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].substr(0, 5), "attr ");
        EXPECT_EQ(lines[static_cast<std::size_t>(i)].find_first_not_of("0123456789ABCDEF", 5), std::string::npos);
    }
    EXPECT_EQ(lines[51], "END 3");
}

// The parent reads exactly the bytes of its keys: the child shell's "read"
// takes the next line of the same script, and the parent goes on after it.
TEST(ScriptConsole, AChildOnTheSameInputContinuesTheScript) {
    // The key s starts the child shell, whose read takes "nowhere" and its line break. The
    // literals are split to show whose input is whose.
    auto run = qk::test::run_script(keyecho(), {}, "s" "nowhere\n" "x<Esc><Esc>");
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_GE(run.trace.events.size(), 2u);
    EXPECT_EQ(run.trace.events.front(), "RUN wait /bin/sh -c echo 'A child shell. Press Enter.'; read x");
    EXPECT_EQ(run.trace.events.back(), "END 0");
    EXPECT_NE(run.stdout_text.find("A child shell."), std::string::npos);
    const auto& last = run.trace.last();
    EXPECT_EQ(last.keys, 4);  // s x Esc Esc: none of the child's line
    EXPECT_TRUE(last.contains("key 120      0x78 'x'"));
    // Had the parent read ahead, the child's line would have shown up here as keys.
    EXPECT_FALSE(last.contains("'n'"));
}

TEST(ScriptConsole, CtrlCRunsTheBreakHandlerAndReplaceIsLogged) {
    auto broken = qk::test::run_script(keyecho(), {}, "a<CtrlC>b");
    EXPECT_EQ(broken.exit_code, 1);
    EXPECT_TRUE(broken.trace.last().contains(" CTRL 'C' pressed.  Program aborted"));
    EXPECT_EQ(broken.trace.last().keys, 2);  // b is never read
    EXPECT_EQ(broken.trace.events, (std::vector<std::string>{"END 1"}));

    auto replaced = qk::test::run_script(keyecho(), {}, "e");
    EXPECT_EQ(replaced.exit_code, 0);
    // There is no END event: the shell has taken the program's place before it could write one,
    // and the exit code 0 is the shell's.
    EXPECT_EQ(replaced.trace.events,
              (std::vector<std::string>{"RUN replace /bin/sh -c echo 'keyecho replaced by a shell command'"}));
    EXPECT_EQ(replaced.trace.snapshots.size(), 2u);  // before the key, and as the program goes
    EXPECT_EQ(replaced.stdout_text, "keyecho replaced by a shell command\n");
}

TEST(ScriptConsole, ATraceThatCannotBeWrittenEndsTheProgram) {
    qk::test::RunOptions options;
    // The folder does not exist, so the trace cannot be created. The same keys with a trace that
    // works end with 0, so the 1 comes from the trace.
    options.env["QK_TRACE"] = "/nonexistent-folder/trace.txt";
    auto run = qk::test::run_script(keyecho(), {}, "<Esc><Esc>", options);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.stderr_text.find("/nonexistent-folder/trace.txt"), std::string::npos);
}

// A trace named without a folder lies in the folder the program started in.
TEST(ScriptConsole, ARelativeTraceNameIsTakenFromTheStartDirectory) {
    qk::test::TempDir dir;
    // The folder has to be there first, as a trace in a missing folder ends the program.
    ASSERT_EQ(::mkdir((dir / "run").c_str(), 0755), 0);
    qk::test::RunOptions options;
    options.directory = dir.path();
    options.env["QK_TRACE"] = "run/trace.txt";
    auto run = qk::test::run_script(keyecho(), {}, "<Esc><Esc>", options);
    EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
    auto trace = qk::test::parse_trace(qk::test::read_file(dir / "run/trace.txt"));
    EXPECT_EQ(trace.snapshots.size(), 3u);  // before each key and at the end
    EXPECT_EQ(trace.events, (std::vector<std::string>{"END 0"}));
}

TEST(DosPaths, DrivesSeparatorsAndRelativePaths) {
    qk::DriveFolders drives;
    // Folders are indexed by letter, so D is entry 3. The other drives stay empty and fall back to
    // the start folder, as C: does below.
    drives['D' - 'A'] = "/mnt/d";
    qk::DosPaths paths("/start", drives);
    EXPECT_EQ(paths.to_host("DATA"), "/start/DATA");
    EXPECT_EQ(paths.to_host("D:\\QK\\DATA"), "/mnt/d/QK/DATA");
    EXPECT_EQ(paths.to_host("C:\\QK"), "/start/QK");
    EXPECT_EQ(paths.to_host("\\QK\\MKT"), "/start/QK/MKT");
    // The second part's leading backslash does not send it back to the root, and the two parts are
    // joined with one separator.
    EXPECT_EQ(paths.join("D:\\QK\\MKT", "\\QKMKT.CLR"), "/mnt/d/QK/MKT/QKMKT.CLR");
    EXPECT_EQ(paths.to_host("d:DATA"), "/mnt/d/DATA") << "drive letters in either case";
}

TEST(MemoryBudget, AllocationsAreGivenBackWhenTheirHandleGoes) {
    qk::MemoryBudget budget(1000);
    // Keeps the amount free at this moment, 1000, which start_value still gives at the end.
    budget.record_start();
    {
        auto a = budget.allocate("ITEM STRUCTURE", 400);
        EXPECT_TRUE(a.ok());
        EXPECT_EQ(budget.free_now(), 600u);
        // One byte more than the 600 that are left. A refused request takes nothing from the
        // budget.
        auto b = budget.allocate("TOO MUCH", 601);
        EXPECT_FALSE(b.ok());
        EXPECT_EQ(budget.free_now(), 600u);
    }
    // Both handles went at the end of the block: the 400 bytes came back, and the refused handle
    // added nothing.
    EXPECT_EQ(budget.free_now(), 1000u);
    EXPECT_EQ(budget.start_value(), 1000u);
}

}  // namespace
