// The configuration the module writes back when it is left, where the
// installation keeps QKCFG.BIN somewhere else and links to it from the main
// directory (one configuration shared by several main directories, or kept
// on a mounted disk). The write must go to the file the link names: the
// link stays, and the shared file is the one that holds the record.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

namespace fs = std::filesystem;

class LinkedConfiguration : public ::testing::Test {
protected:
    LinkedConfiguration() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").calendar_around({1996, 3, 15});
    }

    void SetUp() override {
        install_.write();
        const std::string qk = install_.main_file("QK.EXE");
        test::write_file(qk, "#!/bin/sh\nexit 7\n");
        ::chmod(qk.c_str(), 0755);
        // The record itself lives in a folder of its own; the main
        // directory only links to it.
        shared_ = shared_dir_ / "QKCFG.BIN";
        record_ = test::read_file(install_.main_file("QKCFG.BIN"));
        test::write_file(shared_, record_);
        fs::remove(install_.main_file("QKCFG.BIN"));
        fs::create_symlink(shared_, install_.main_file("QKCFG.BIN"));
    }

    test::RunResult run(const std::string& script) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        return test::run_script("qkmkt", {"1", "0", "QK"}, script, options);
    }

    test::TempDir dir_;
    test::TempDir shared_dir_;
    suite::Installation install_;
    std::string shared_;
    std::string record_;
};

TEST_F(LinkedConfiguration, LeavingWritesThroughTheLinkAndKeepsIt) {
    // Through the menu and out by the last column, and out by Ctrl-End.
    for (const char* script : {"UF <Left>M", "IJ<CtrlEnd>"}) {
        const test::RunResult r = run(script);
        ASSERT_FALSE(r.trace.events.empty()) << script;
        EXPECT_EQ(r.trace.events.back(), "RUN replace QK.EXE 1 0 QK") << script;
        const std::string link = install_.main_file("QKCFG.BIN");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << script << ": the link was replaced by a copy";
        EXPECT_EQ(test::read_file(shared_), record_) << script;
        // Whatever the module read is what the suite reads next.
        EXPECT_EQ(test::read_file(link), record_) << script;
    }
}

}  // namespace
}  // namespace qk
