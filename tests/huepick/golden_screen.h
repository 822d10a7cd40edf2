#pragma once

// Golden files of whole screens and printed streams. A screen golden holds
// the cursor line and the 25 rows and 25 attribute rows of one snapshot of
// a trace, as the trace writes them. With QK_UPDATE_GOLDEN set the files
// are written from the run instead (review the difference before keeping
// it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/program_run.h"

namespace qk::test {

inline std::string screen_text(const Snapshot& s) {
    std::string text = "cursor " + std::to_string(s.cursor_x) + "," + std::to_string(s.cursor_y) + " shape " +
                       std::to_string(s.shape) + "\n";
    for (const auto& row : s.rows) text += row + "\n";
    for (const auto& row : s.attributes) text += "attr " + row + "\n";
    return text;
}

// The first line where two texts differ, for a readable failure.
inline std::string first_difference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool more_e = static_cast<bool>(std::getline(e, le));
        const bool more_a = static_cast<bool>(std::getline(a, la));
        if (!more_e && !more_a) return "no difference in lines (line ends?)";
        if (le != la || more_e != more_a)
            return "line " + std::to_string(line) + "\n  golden: " + (more_e ? le : "<end>") +
                   "\n  actual: " + (more_a ? la : "<end>");
    }
}

// Compares the bytes with the golden file dir/name.
inline void expect_golden(const std::filesystem::path& dir, const std::string& name, const std::string& actual) {
    const std::filesystem::path path = dir / name;
    if (std::getenv("QK_UPDATE_GOLDEN")) {
        write_file(path.string(), actual);
        ADD_FAILURE() << "golden file written: " << path << " (unset QK_UPDATE_GOLDEN to compare)";
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden file " << path;
    const std::string expected = read_file(path.string());
    EXPECT_TRUE(expected == actual) << name << ": " << first_difference(expected, actual);
}

inline void expect_golden_screen(const std::filesystem::path& dir, const std::string& name, const Snapshot& s) {
    expect_golden(dir, name, screen_text(s));
}

}  // namespace qk::test
