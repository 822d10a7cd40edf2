#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/dos_path.h"
#include "platform/key_script.h"
#include "platform/keys.h"
#include "platform/memory_budget.h"
#include "tests/support/program_run.h"

namespace {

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

TEST(KeyScript, UnknownNameIsAnError) {
    EXPECT_THROW(keys_of("<Bogus>"), qk::KeyScriptReader::UnknownName);
    EXPECT_THROW(keys_of("<Enter"), qk::KeyScriptReader::UnknownName);
}

TEST(ScriptConsole, TraceHasTheDocumentedFormatAndEndsWithExitCode3) {
    auto run = qk::test::run_script("../tests/tools/keyecho", {}, "a<F1>");
    EXPECT_EQ(run.exit_code, 3);
    ASSERT_EQ(run.trace.snapshots.size(), 3u);  // before each key, and the final one
    const auto& first = run.trace.snapshots[0];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.keys, 0);
    ASSERT_EQ(first.rows.size(), 25u);
    EXPECT_EQ(first.text(2, 2, 8), "╔══════╗");
    EXPECT_EQ(first.attribute(2, 2), 0x1E);
    EXPECT_EQ(first.attribute(11, 2), 0x70);
    for (const auto& a : first.attributes) EXPECT_EQ(a.size(), 160u);
    const auto& last = run.trace.last();
    EXPECT_EQ(last.keys, 2);
    EXPECT_TRUE(last.contains("key 315  ext 0x3B"));
    ASSERT_FALSE(run.trace.events.empty());
    EXPECT_EQ(run.trace.events.back(), "END 3");
}

TEST(ScriptConsole, EveryRowOfASnapshotIs80Characters) {
    auto run = qk::test::run_script("../tests/tools/keyecho", {}, "<Esc><Esc>");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.trace.events.back(), "END 0");
    for (const auto& s : run.trace.snapshots)
        for (const auto& row : s.rows) {
            std::size_t characters = 0;
            for (unsigned char c : row) characters += (c & 0xC0) != 0x80;
            EXPECT_EQ(characters, 80u);
        }
}

TEST(ScriptConsole, UnknownKeyNameEndsTheProgramNamingIt) {
    auto run = qk::test::run_script("../tests/tools/keyecho", {}, "a<Nope>");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.stderr_text.find("<Nope>"), std::string::npos);
}

TEST(DosPaths, DrivesSeparatorsAndRelativePaths) {
    setenv("QK_DRIVE_D", "/mnt/d", 1);
    unsetenv("QK_DRIVE_C");
    qk::DosPaths paths("/start");
    EXPECT_EQ(paths.to_host("DATA"), "/start/DATA");
    EXPECT_EQ(paths.to_host("D:\\QK\\DATA"), "/mnt/d/QK/DATA");
    EXPECT_EQ(paths.to_host("C:\\QK"), "/start/QK");
    EXPECT_EQ(paths.to_host("\\QK\\MKT"), "/start/QK/MKT");
    EXPECT_EQ(paths.join("D:\\QK\\MKT", "\\QKMKT.CLR"), "/mnt/d/QK/MKT/QKMKT.CLR");
    unsetenv("QK_DRIVE_D");
}

TEST(MemoryBudget, AllocationsAreGivenBackWhenTheirHandleGoes) {
    qk::MemoryBudget budget(1000);
    budget.record_start();
    {
        auto a = budget.allocate("ITEM STRUCTURE", 400);
        EXPECT_TRUE(a.ok());
        EXPECT_EQ(budget.free_now(), 600u);
        auto b = budget.allocate("TOO MUCH", 601);
        EXPECT_FALSE(b.ok());
        EXPECT_EQ(budget.free_now(), 600u);
    }
    EXPECT_EQ(budget.free_now(), 1000u);
    EXPECT_EQ(budget.start_value(), 1000u);
}

}  // namespace
