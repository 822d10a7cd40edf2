// The installed programs: the build's install step (what make install runs)
// into a folder of its own, the tree then moved elsewhere, and a new
// installation made and run with those programs alone, the source and build
// trees out of the path. The programs find each other and their shared
// files from their own folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace qk {
namespace {

namespace fs = std::filesystem;

const char* const today = "2026-05-14";
const std::vector<std::string> programs = {"qkmkt",    "qksuite",     "qkprint",    "huepick",
                                           "qkmanual", "qkupgrade12", "qkupgrade13"};

// A run with nothing of the build on the path.
test::RunOptions outside(const std::string& directory = "") {
    test::RunOptions options;
    options.directory = directory;
    options.env = {{"PATH", "/usr/bin:/bin"}, {"QK_TODAY", today}};
    return options;
}

class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDir;
        install_ = new test::RunResult;
        test::RunOptions install = outside();
        install.env["DESTDIR"] = dir_->path() + "/stage";
        *install_ =
            test::run_script(QK_CMAKE_COMMAND, {"--install", QK_BINARY_DIR, "--prefix", "/usr/local"}, "", install);
        // Wherever the tree is put, it works from there.
        std::error_code ignored;
        fs::rename(dir_->path() + "/stage/usr/local", prefix(), ignored);
    }
    static void TearDownTestSuite() {
        delete install_;
        delete dir_;
    }

    static std::string prefix() { return dir_->path() + "/moved"; }
    static std::string bin(const std::string& program) { return prefix() + "/bin/" + program; }

    static test::TempDir* dir_;
    static test::RunResult* install_;
};

test::TempDir* InstalledTree::dir_ = nullptr;
test::RunResult* InstalledTree::install_ = nullptr;

TEST_F(InstalledTree, HoldsTheProgramsManPagesAndSharedFiles) {
    ASSERT_EQ(install_->exit_code, 0) << install_->stdout_text << install_->stderr_text;
    for (const auto& program : programs) {
        EXPECT_TRUE(fs::is_regular_file(bin(program))) << program;
        EXPECT_NE(fs::status(bin(program)).permissions() & fs::perms::others_exec, fs::perms::none) << program;
        EXPECT_TRUE(fs::is_regular_file(prefix() + "/share/man/man1/" + program + ".1.gz")) << program;
    }
    EXPECT_EQ(test::read_file(prefix() + "/share/qk-sales/QKMKT.CLR").rfind("10\r\n30 112\r\n", 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(prefix() + "/share/doc/qk-sales/manual/1-01-title-page.txt"));
    EXPECT_TRUE(fs::is_regular_file(prefix() + "/share/doc/qk-sales/copyright"));
    // The build's helpers stay in the build.
    EXPECT_FALSE(fs::exists(bin("qk_default_colours")));
    EXPECT_FALSE(fs::exists(bin("keyecho")));
}

TEST_F(InstalledTree, EveryProgramAnswersHelpAndVersion) {
    for (const auto& program : programs) {
        const test::RunResult help = test::run_script(bin(program), {"--help"}, "", outside());
        EXPECT_EQ(help.exit_code, 0) << program;
        EXPECT_EQ(help.stdout_text.rfind("usage: " + program, 0), 0u) << program << ": " << help.stdout_text;
        const test::RunResult version = test::run_script(bin(program), {"--version"}, "", outside());
        EXPECT_EQ(version.exit_code, 0) << program;
        EXPECT_EQ(version.stdout_text, program + " (qk-sales) " + QK_PROJECT_VERSION + "\n") << program;
        EXPECT_TRUE(version.trace.snapshots.empty()) << program << " opened its console";
    }
}

TEST_F(InstalledTree, MakesAnInstallationThatRunsTheInstalledModule) {
    const std::string company = dir_->path() + "/acme";
    const test::RunResult made =
        test::run_script(bin("qksuite"), {"new", company, "--company", "ACME TOOLS"}, "", outside());
    ASSERT_EQ(made.exit_code, 0) << made.stderr_text;
    // What the installation starts is the installed tree, found from the
    // folder qksuite ran in.
    const std::string launcher = test::read_file(company + "/QK.EXE");
    EXPECT_NE(launcher.find("'" + bin("qksuite") + "' 'mainmenu' '--module' '" + bin("qkmkt") + "'"), std::string::npos)
        << launcher;
    EXPECT_EQ(launcher.find(QK_BINARY_DIR), std::string::npos) << launcher;
    EXPECT_EQ(fs::read_symlink(company + "/MKT/HUEPICK.EXE"), bin("huepick"));
    EXPECT_EQ(test::read_file(company + "/MKT/QKMKT.CLR"), test::read_file(prefix() + "/share/qk-sales/QKMKT.CLR"));

    // The module's menu; its colour program and back; out through the
    // suite's main menu, which quits.
    const test::RunResult run = test::run_script(bin("qkmkt"), {"1", "0", "QK"}, "UCE<Left>MQ", outside(company));
    EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_EQ(run.trace.count_events("BEEP"), 0);
    ASSERT_NE(run.trace.first_with("ORVA MARKETING"), nullptr);
    EXPECT_TRUE(run.trace.first_with("ORVA MARKETING")->contains("ACME TOOLS"));
    EXPECT_NE(run.trace.first_with("PROGRAM COLOR SELECTION"), nullptr);
    EXPECT_NE(run.trace.first_with("Marketing module"), nullptr);
    EXPECT_EQ(run.trace.count_events("RUN wait HUEPICK.EXE QKMKT"), 1);
    EXPECT_EQ(run.trace.count_events("RUN replace QK.EXE 1 0 QK"), 1);
    ASSERT_FALSE(run.trace.events.empty());
    EXPECT_EQ(run.trace.events.back(), "END 0");
}

}  // namespace
}  // namespace qk
