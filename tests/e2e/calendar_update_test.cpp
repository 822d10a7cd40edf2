// When today has run past the corporate calendar the module says that the
// calendar must be updated; qksuite calendar extends it, and the module
// then starts without the message.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace qk {
namespace {

test::RunOptions in(const std::string& directory, const char* today) {
    test::RunOptions options;
    options.directory = directory;
    options.env = {{"QK_TODAY", today}};
    return options;
}

TEST(CalendarUpdate, AfterTheExtensionTheModuleFindsToday) {
    test::TempDir dir;
    const std::string x = dir / "x";
    ASSERT_EQ(test::run_script("qksuite", {"new", x, "--company", "ACME", "--from", "2026-01", "--to", "2026-12"}, "",
                               in("", "2026-05-14"))
                  .exit_code,
              0);

    // A key for the message's pause, then out through the last column.
    const char* const keys = " MQ";
    const test::RunResult outdated = test::run_script("qkmkt", {"1", "0", "QK"}, keys, in(x, "2027-02-10"));
    const test::Snapshot* said = outdated.trace.first_with("The Corp calender must be updated.");
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->contains("CALENDER STATUS"));

    const test::RunResult extended =
        test::run_script("qksuite", {"calendar", x, "--to", "2027-12"}, "", in("", "2027-02-10"));
    ASSERT_EQ(extended.exit_code, 0) << extended.stderr_text;

    const test::RunResult current = test::run_script("qkmkt", {"1", "0", "QK"}, "MQ", in(x, "2027-02-10"));
    EXPECT_EQ(current.exit_code, 0) << current.stderr_text;
    EXPECT_EQ(current.trace.first_with("CALENDER STATUS"), nullptr);
    EXPECT_NE(current.trace.first_with("ORVA MARKETING"), nullptr);
    EXPECT_EQ(current.trace.count_events("RUN replace QK.EXE 1 0 QK"), 1);
}

}  // namespace
}  // namespace qk
