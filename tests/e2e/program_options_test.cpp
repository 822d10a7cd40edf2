// --help and --version on every program, the GNU way, before any console
// or file is touched; and the module's own command lines, which the suite
// uses, keep their meaning and exit codes with those words among them.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

const std::vector<std::string> programs = {"qkmkt",    "qksuite",     "qkprint",    "huepick",
                                           "qkmanual", "qkupgrade12", "qkupgrade13"};

TEST(ProgramOptions, EveryProgramShowsItsUsageAndVersionOnStandardOutput) {
    test::TempDir dir;
    test::RunOptions elsewhere;
    elsewhere.directory = dir.path();  // no installation here: nothing is read
    std::set<std::string> versions;
    for (const auto& program : programs) {
        SCOPED_TRACE(program);
        const test::RunResult help = test::run_script(program, {"--help"}, "", elsewhere);
        EXPECT_EQ(help.exit_code, 0);
        EXPECT_EQ(help.stdout_text.rfind("usage: " + program, 0), 0u) << help.stdout_text;
        EXPECT_EQ(help.stdout_text.back(), '\n');
        EXPECT_TRUE(help.stderr_text.empty()) << help.stderr_text;
        EXPECT_TRUE(help.trace.snapshots.empty()) << "the console was opened";

        const test::RunResult version = test::run_script(program, {"--version"}, "", elsewhere);
        EXPECT_EQ(version.exit_code, 0);
        EXPECT_TRUE(
            std::regex_match(version.stdout_text, std::regex(program + " \\(qk-sales\\) [0-9]+\\.[0-9]+\\.[0-9]+\n")))
            << version.stdout_text;
        EXPECT_TRUE(version.trace.snapshots.empty()) << "the console was opened";
        // One version for the whole package.
        versions.insert(version.stdout_text.substr(version.stdout_text.find(')')));
    }
    EXPECT_EQ(versions.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a file was written";
}

TEST(ProgramOptions, AFullStandardOutputIsAnErrorNotASilentSuccess) {
    for (const char* option : {"--help", "--version"}) {
        const test::RunResult r =
            test::run_script("/bin/sh", {"-c", test::program_path("qkmkt") + " " + option + " >/dev/full"}, "");
        EXPECT_EQ(r.exit_code, 1) << option;
        EXPECT_NE(r.stderr_text.find("qkmkt: write error"), std::string::npos) << r.stderr_text;
    }
}

// The module, started in an installation, with each command line: the two
// options count only as the one argument.
class ModuleCommandLines : public ::testing::Test {
protected:
    ModuleCommandLines() { suite::Installation(dir_.path()).calendar({1996, 1}, {1996, 12}).write(); }

    test::RunResult run(const std::vector<std::string>& args, const std::string& keys = "") {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-05-14"}};
        return test::run_script("qkmkt", args, keys, options);
    }

    test::TempDir dir_;
};

TEST_F(ModuleCommandLines, OtherListsWithTheOptionsKeepTheirMeaning) {
    struct Case {
        std::vector<std::string> args;
        int exit_code;
    } ends_at_once[] = {
        {{"--help", "0"}, 1},         {{"--version", "0", "QK", "x"}, 1}, {{"1", "0", "--help"}, 1},
        {{"1", "0", "--version"}, 1}, {{"--help", "--version"}, 1},       {{}, 1},
    };
    for (const auto& c : ends_at_once) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        const test::RunResult r = run(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << shown;
        EXPECT_TRUE(r.stdout_text.empty()) << shown << r.stdout_text;
        EXPECT_EQ(r.trace.first_with("ORVA MARKETING"), nullptr) << shown << "showed the menu";
    }
    // The first two arguments are not the module's: with "QK" third, the menu.
    const test::RunResult menu = run({"--version", "--help", "QK"}, "<CtrlEnd>");
    EXPECT_NE(menu.trace.first_with("ORVA MARKETING"), nullptr);
    EXPECT_TRUE(menu.stdout_text.empty());
}

}  // namespace
}  // namespace qk
