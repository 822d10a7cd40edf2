// Where the module finds the user's security record: the data directory it
// works in, or else the copy the suite keeps with the configuration.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

using test::RunResult;

constexpr int record_size = 134;
constexpr int user = 3;
// Counted from zero within the flags, which start at byte 32 of a record.
constexpr int free_memory_option = 70;

// QKSECU.DAT of four records, users 0-3, every flag set except, for user 3,
// the flag of "Free Memory" when it is not allowed.
std::string security_file(bool free_memory_allowed) {
    // The flags fill bytes 32 to 131 of each 134-byte record; the rest stay zero. User 3's flag 70
    // is at 3 * 134 + 32 + 70 = 504.
    std::string bytes(4 * record_size, '\0');
    for (int u = 0; u <= user; ++u)
        for (int option = 0; option < 100; ++option) bytes[u * record_size + 32 + option] = 1;
    // This must follow the loop, which sets every flag to 1. Users 0-2 keep theirs.
    if (!free_memory_allowed) bytes[user * record_size + 32 + free_memory_option] = 0;
    return bytes;
}

// With none no file is written; the other two write a file that differs only in user 3's Free
// Memory flag.
enum class Copy { none, allows, denies };

struct WhereCase {
    const char* name;
    Copy in_data;
    Copy in_main;
};

class SecurityFileLocation : public ::testing::TestWithParam<WhereCase> {};

// Each case places its own copies after the installation is written without QKSECU.DAT, then tells
// from the screens which copy was used.
TEST_P(SecurityFileLocation, DataDirectoryFirstThenTheMainDirectory) {
    const WhereCase& c = GetParam();
    test::TempDir dir;
    suite::Installation install(dir.path());
    install.company_name("ACME TOOLS").security_user(user).omit("QKSECU.DAT").calendar_around({2026, 12, 22});
    install.write();
    // This script takes the place of the program the module hands over to; its exit status 7 shows
    // that the hand-over took place.
    test::write_file(install.main_file("QK.EXE"), "#!/bin/sh\nexit 7\n");
    ::chmod(install.main_file("QK.EXE").c_str(), 0755);
    if (c.in_data != Copy::none) test::write_file(install.data_file("QKSECU.DAT"), security_file(c.in_data == Copy::allows));
    if (c.in_main != Copy::none) test::write_file(install.main_file("QKSECU.DAT"), security_file(c.in_main == Copy::allows));

    const bool found = c.in_data != Copy::none || c.in_main != Copy::none;
    // The main copy counts only when the data copy is absent: denies in data with allows in main
    // gives false.
    const bool allowed = c.in_data == Copy::allows || (c.in_data == Copy::none && c.in_main == Copy::allows);
    test::RunOptions options;
    options.directory = dir.path();
    options.env = {{"QK_TODAY", "2026-12-22"}};
    // Free Memory (its screen waits for a key when it runs), then leave.
    RunResult r = test::run_script("qkmkt", {"1", "0", "QK"}, found ? (allowed ? "UF <Left>M" : "UF<Left>M") : " ",
                                   options);
    // This holds without a security file too: after the message and one key the module still goes
    // back to QK.EXE.
    EXPECT_EQ(r.exit_code, 7);
    // Stops the test here if the trace is empty, since back() needs an element.
    ASSERT_FALSE(r.trace.events.empty());
    EXPECT_EQ(r.trace.events.back(), "RUN replace QK.EXE 1 0 QK");
    EXPECT_EQ(r.trace.first_with("Can't open QKSECU.DAT") != nullptr, !found);
    EXPECT_EQ(r.trace.first_with("ORVA MARKETING") != nullptr, found);
    EXPECT_EQ(r.trace.first_with("AVAILABLE MEMORY") != nullptr, found && allowed);
    // User 3 has a record in every file written, so this message must not appear in any case.
    EXPECT_EQ(r.trace.first_with("is not in the security file"), nullptr);
}

// Only data_copy_wins has both copies, and they disagree, so it alone proves the order of the
// search.
INSTANTIATE_TEST_SUITE_P(Copies, SecurityFileLocation,
                         ::testing::Values(WhereCase{"data_only", Copy::allows, Copy::none},
                                           WhereCase{"data_only_denying", Copy::denies, Copy::none},
                                           WhereCase{"main_only", Copy::none, Copy::allows},
                                           WhereCase{"main_only_denying", Copy::none, Copy::denies},
                                           WhereCase{"data_copy_wins", Copy::denies, Copy::allows},
                                           WhereCase{"neither", Copy::none, Copy::none}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qk
