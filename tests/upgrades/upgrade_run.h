#pragma once

// Runs of the upgrade programs under the script console over a data
// directory on drive C, and whole-screen comparisons of their traces.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/data_lock.h"
#include "tests/support/program_run.h"

namespace qk::test {

// The screen of a snapshot as 25 rows: the rows given, then blank ones;
// each row is filled with spaces to 80 characters.
inline std::vector<std::string> screen_of(const std::vector<std::string>& rows) {
    std::vector<std::string> screen;
    for (std::size_t y = 0; y < 25; ++y) {
        std::string row = y < rows.size() ? rows[y] : "";
        std::size_t characters = 0;
        for (unsigned char c : row)
            if ((c & 0xC0) != 0x80) ++characters;
        screen.push_back(row + std::string(characters < 80 ? 80 - characters : 0, ' '));
    }
    return screen;
}

inline void expect_screen(const Snapshot& snapshot, const std::vector<std::string>& rows) {
    const std::vector<std::string> expected = screen_of(rows);
    ASSERT_EQ(snapshot.rows.size(), 25u);
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(snapshot.row(y), expected[static_cast<std::size_t>(y - 1)]) << "row " << y;
}

// Drive C stands for a fresh folder holding the data directory DATA; the
// programs start in that folder.
class UpgradeRun : public ::testing::Test {
protected:
    UpgradeRun() { std::filesystem::create_directory(data_dir()); }

    RunResult run(const std::string& program, const std::string& keys,
                  const std::vector<std::string>& args = {"C", "\\DATA"},
                  const std::map<std::string, std::string>& env = {}) {
        RunOptions options;
        options.directory = drive_.path();
        options.env = env;
        options.env["QK_DRIVE_C"] = drive_.path();
        return run_script(program, args, keys, options);
    }

    std::string data_dir() const { return drive_ / "DATA"; }
    std::string data_file(const std::string& name) const { return data_dir() + "/" + name; }
    std::string file(const std::string& name) const { return read_file(data_file(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(data_file(name)); }

    // Every data file of the data directory with its bytes. The lock file
    // holds no data, and reading it would give back a lock the test holds.
    std::map<std::string, std::string> data_files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
            const std::string name = entry.path().filename().string();
            if (name != DataLock::file_name) files[name] = read_file(entry.path().string());
        }
        return files;
    }

    TempDir drive_;
};

}  // namespace qk::test
