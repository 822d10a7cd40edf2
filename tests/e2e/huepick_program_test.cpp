// The colour selection program as a program: its command line, exit codes
// and colour file, and the sales module starting it from the UTILITES menu
// and painting with the colours it stored.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "suite/installation.h"
#include "tests/support/case_name.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

using test::RunResult;
using test::Snapshot;

// The first line stands alone, then come ten slot lines of two numbers each, counted from 0. Tests
// compare the file byte for byte, line ends included.
const std::string default_file =
    "10\r\n30 112\r\n112 112\r\n7 124\r\n112 0\r\n27 0\r\n26 0\r\n0 0\r\n0 0\r\n0 0\r\n11 0\r\n";

// The directory becomes the program's working directory, and that is where a named run leaves its
// colour file.
RunResult run_huepick(const std::string& dir, const std::vector<std::string>& args, const std::string& keys) {
    test::RunOptions options;
    options.directory = dir;
    return test::run_script("huepick", args, keys, options);
}

TEST(HuepickProgram, NamedWithoutAFileExitWritesTheDefaults) {
    test::TempDir dir;
    const RunResult r = run_huepick(dir.path(), {"QKMKT"}, "E");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(test::read_file(dir / "QKMKT.clr"), default_file);
    ASSERT_FALSE(r.trace.snapshots.empty());
    EXPECT_TRUE(r.trace.snapshots[0].contains(" PROGRAM COLOR SELECTION "));
    EXPECT_EQ(r.trace.events.back(), "END 0");
}

// The keys leave out the closing E, which the test adds, and the line is given without its line
// end.
struct SlotCase {
    std::string name;
    std::string keys;
    int slot;               // the slot line that changes, 0-9
    std::string line;
};

class HuepickSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(HuepickSlots, StoresTheChosenColour) {
    test::TempDir dir;
    const RunResult r = run_huepick(dir.path(), {"QKMKT"}, GetParam().keys + "E");
    EXPECT_EQ(r.exit_code, 0);
    std::string expected = default_file;
    // Steps over the first line, then over one line per slot. For slot 2, at goes from 4 to 12 to
    // 21, the start of "7 124". Only the text up to the line end is replaced, so the new line may
    // be shorter or longer.
    std::size_t at = expected.find("\r\n") + 2;
    for (int i = 0; i < GetParam().slot; ++i) at = expected.find("\r\n", at) + 2;
    expected.replace(at, expected.find("\r\n", at) - at, GetParam().line);
    EXPECT_EQ(test::read_file(dir / "QKMKT.clr"), expected);
}

// A colour number is the PC text attribute, background times 16 plus foreground. Red main text
// turns 30 into 28 (1 * 16 + 12), and white on red is 79 (4 * 16 + 15). The input box case changes
// the second number of its line and leaves the first alone.
INSTANTIATE_TEST_SUITE_P(
    Choices, HuepickSlots,
    ::testing::Values(SlotCase{"red_main_text", "1<Down><Down><Down><Down><Down><Down><Down><Enter>N", 0, "28 112"},
                      SlotCase{"blue_input_box", "8N<Down><Down><Enter>", 0, "30 16"},
                      SlotCase{"box_title_ignores_backgrounds", "7<Down><Enter>RGN", 9, "0 0"},
                      SlotCase{"warning_box_white_on_red", "0W<Enter>R<Enter>", 2, "7 79"}),
    [](const auto& info) { return test::case_name(info.param.name); });

// A colour is changed before Ctrl-End, so the missing file shows that the change was dropped.
TEST(HuepickProgram, CtrlEndEndsWithExitCodeOneAndWritesNothing) {
    test::TempDir dir;
    const RunResult r = run_huepick(dir.path(), {"QKMKT"}, "1R<CtrlEnd>");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "QKMKT.clr"));
    EXPECT_EQ(r.trace.events.back(), "END 1");
}

// Colours are changed here too, yet without a name there is no file to store them in; the
// directory must stay empty.
TEST(HuepickProgram, WithoutANameExitWritesNothing) {
    test::TempDir dir;
    const RunResult r = run_huepick(dir.path(), {}, "1RNNE");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(HuepickProgram, EmptyArgumentsAfterTheNameChangeNothing) {
    test::TempDir dir;
    const RunResult r = run_huepick(dir.path(), {"QKMKT", "", ""}, "E");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(test::read_file(dir / "QKMKT.clr"), default_file);
}

// The module on an installation whose HUEPICK.EXE is the built program.
class ModuleColours : public ::testing::Test {
protected:
    ModuleColours() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").calendar_around({1996, 3, 15}).write();
        // The stand-in for the suite's main menu only ends.
        const std::string qk = install_.main_file("QK.EXE");
        // Exit code 7 is the sign that the module was left through this script. The script must be
        // made executable or it could not be started.
        test::write_file(qk, "#!/bin/sh\nexit 7\n");
        ::chmod(qk.c_str(), 0755);
        // Lets the module find the built program under the name it starts, in its own directory.
        std::filesystem::create_symlink(test::program_path("huepick"), install_.module_path() + "/HUEPICK.EXE");
    }

    RunResult run_module(const std::string& keys) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        return test::run_script("qkmkt", {"1", "0", "QK"}, keys, options);
    }

    test::TempDir dir_;
    suite::Installation install_;
};

TEST_F(ModuleColours, TheModulePaintsWithTheColoursChosen) {
    // UTILITES, Color Selection; in the colour program red main text, then
    // input text white on red; Exit; back in the module, leave.
    const RunResult r = run_module("UC" "1RNN" "2WNRN" "E" "<Left>M");
    // The 7 comes from the QK.EXE script, so M really left the module after the colour program had
    // returned.
    EXPECT_EQ(r.exit_code, 7);
    EXPECT_EQ(r.trace.count_events("RUN wait HUEPICK.EXE QKMKT"), 1);
    EXPECT_EQ(r.trace.count_events("END 0"), 1) << "the colour program ended with Exit";
    std::string expected = default_file;
    // The 15 characters replaced are the first two slot lines without the last line end: 6 + 2 +
    // 7.
    expected.replace(expected.find("30 112\r\n112 112"), 15, "28 112\r\n79 112");
    EXPECT_EQ(test::read_file(install_.module_path() + "/QKMKT.clr"), expected);

    // The menu comes back at once in the new colours.
    const Snapshot* back = nullptr;
    // Keeps the last match, because the same menu was already on screen in the old colours before
    // the colour program ran.
    for (const Snapshot& s : r.trace.snapshots)
        if (s.contains("ORVA MARKETING") && s.contains("Color Selection")) back = &s;
    ASSERT_NE(back, nullptr);
    // The stored numbers in hexadecimal: 28 is 0x1C and 79 is 0x4F.
    EXPECT_EQ(back->attribute(1, 20), 0x1C) << "main text";
    EXPECT_EQ(back->attribute(1, 1), 0x4F) << "the title line in input text";

    // So does the next run of the module.
    const RunResult next = run_module("M");
    ASSERT_FALSE(next.trace.snapshots.empty());
    // The very first screen is checked, so the colours must have been read from the file before
    // anything was painted.
    const Snapshot& bar = next.trace.snapshots[0];
    EXPECT_EQ(bar.attribute(1, 10), 0x1C);
    EXPECT_EQ(bar.attribute(1, 1), 0x4F);
    EXPECT_EQ(bar.attribute(3, 4), 0x07) << "the lit heading keeps the reverse text colour";
}

TEST_F(ModuleColours, CtrlEndInTheColourProgramKeepsTheModulesColours) {
    const RunResult r = run_module("UC" "1R<CtrlEnd>" "<Left>M");
    EXPECT_EQ(r.exit_code, 7);
    EXPECT_EQ(r.trace.count_events("END 1"), 1);
    EXPECT_FALSE(std::filesystem::exists(install_.module_path() + "/QKMKT.clr"));
    const Snapshot& last = r.trace.last();
    // 0x1E is 30, the default main text, although red had been picked before Ctrl-End.
    EXPECT_EQ(last.attribute(1, 20), 0x1E);
}

}  // namespace
}  // namespace qk
