// The commands of qksuite that set up a company's own installation and keep
// it: new, items import and calendar, as the program runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/calendar.h"
#include "suite/new_installation.h"
#include "suite/record_io.h"
#include "tests/suite/bytes.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

using namespace qk::test;
namespace fs = std::filesystem;

// The fixed date makes the default calendar predictable: with 2026-05-14 it runs from 2026-05 to
// 2029-04, 36 months, as the holiday case below expects. Without it the messages would change with
// the day of the run.
RunResult qksuite(const std::vector<std::string>& args) {
    RunOptions options;
    options.env = {{"QK_TODAY", "2026-05-14"}};
    return run_script("qksuite", args, "", options);
}

// Counts newline characters, so a message counts as a line only when it ends with one.
int lines_of(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(QksuiteNew, TakesTheCalendarAndTheInventoryAccountAsAsked) {
    TempDir dir;
    const RunResult r = qksuite({"new", dir / "x", "--company", "Acme Tools", "--from", "2026-01", "--to", "2026-12",
                                 "--inventory-account", "0"});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_NE(
        r.stdout_text.find("installation of Acme Tools written to " + dir / "x" + ", calendar 2026-01 to 2026-12"),
        std::string::npos)
        << r.stdout_text;
    // Account 0 means there is no inventory account, so the output must not speak of a marketing
    // account, and the number stored at byte 77 of the configuration is 0.
    EXPECT_EQ(r.stdout_text.find("marketing account"), std::string::npos) << "no inventory account to add";
    const std::string config = read_file(dir / "x/QKCFG.BIN");
    EXPECT_EQ(text_at(config, 0, 18), "Acme Tools");
    EXPECT_EQ(i16_at(config, 77), 0);
    // A calendar record is 107 bytes and holds one month, so January to December takes 12 of them,
    // 1284 bytes.
    EXPECT_EQ(read_file(dir / "x/DATA/QKCAL.DAT").size(), 12u * 107);
}

// Nearly all cases aim at the same folder n, which none may create, so one look after the loop
// covers them together. The other two aim at a folder that holds a file and at a plain file,
// neither of which may be taken over.
TEST(QksuiteNew, RefusesBadInputWithOneLineAndWritesNothing) {
    TempDir dir;
    const std::string full = dir / "full";
    fs::create_directories(full);
    write_file(full + "/KEEP.TXT", "mine");
    write_file(dir / "file", "a file");
    // says is a part of the one expected line, so the rest of its wording is free to change.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"new", dir / "n"}, "DIR and --company are needed"},
        {{"new", "--company", "ACME"}, "DIR and --company are needed"},
        {{"new", dir / "n", "--company", ""}, "DIR and --company are needed"},
        {{"new", dir / "n", "--company", "A NAME OF EIGHTEEN"}, "is longer than 17 characters"},
        {{"new", dir / "n", "--company", "CAF\xC3\x89"}, "other than plain ASCII"},
        {{"new", dir / "n", "--company", "ACME", "--inventory-account", "1000"}, "is not a number from 0 to 999"},
        {{"new", dir / "n", "--company", "ACME", "--inventory-account", "-5"}, "is not a number from 0 to 999"},
        {{"new", dir / "n", "--company", "ACME", "--from", "2026-01", "--to", "2029-01"}, "37 months of calendar"},
        {{"new", dir / "n", "--company", "ACME", "--to", "2026-01"}, "--to comes before --from"},
        {{"new", dir / "n", "--company", "ACME", "--holiday", "2030-01-01"},
         "holiday 2030-01-01 is outside the months of the calendar, 2026-05 to 2029-04"},
        {{"new", dir / "n", "--company", "ACME", "--holiday", "2026-02-30"}, "is not a date YYYY-MM-DD"},
        {{"new", dir / "n", "--company", "ACME", "--street", "A STREET NAME OF TWENTY-SIX"}, "longer than 25"},
        {{"new", dir / "n", "--company", "ACME", "--colour"}, "unknown option --colour"},
        {{"new", dir / "n", dir / "m", "--company", "ACME"}, "more than one directory"},
        {{"new", dir / "n", "--company"}, "--company needs a value"},
        {{"new", full, "--company", "ACME"}, "holds files; nothing written"},
        {{"new", dir / "file", "--company", "ACME"}, "exists and is not a directory"},
    };
    // The last argument serves as the label of a failure. Each refusal must give exit code 2,
    // exactly one line on the error output and nothing on the standard output. The limits are
    // tried one step past their end: 18 letters for a name of at most 17, and 37 months where 36
    // are allowed. The case that gives --to without --from depends on the fixed date, as 2026-01
    // comes before the default start 2026-05.
    for (const auto& c : cases) {
        const RunResult r = qksuite(c.args);
        const std::string shown = c.args.back();
        EXPECT_EQ(r.exit_code, 2) << shown;
        EXPECT_EQ(lines_of(r.stderr_text), 1) << shown << ": " << r.stderr_text;
        EXPECT_NE(r.stderr_text.find(c.says), std::string::npos) << shown << ": " << r.stderr_text;
        EXPECT_TRUE(r.stdout_text.empty()) << shown;
    }
    EXPECT_FALSE(fs::exists(dir / "n"));
    EXPECT_FALSE(fs::exists(dir / "m"));
    EXPECT_EQ(read_file(full + "/KEEP.TXT"), "mine");
    // KEEP.TXT still being the single entry shows that nothing was written beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(full), fs::directory_iterator()), 1);
}

// A module that makes none of its files: the installation fails as a whole.
class FailedInstallation : public ::testing::Test {
protected:
    // Only the module is replaced, by a script that exits with 1 and writes nothing. The suite,
    // the colour program and the colour file are the built ones, so a failure in the first two
    // tests comes from the module step, after the installation has begun.
    FailedInstallation() {
        write_file(dir_ / "qkmkt", "#!/bin/sh\nexit 1\n");
        // The script has to be executable, or the run would fail for another reason than the
        // missing files.
        fs::permissions(dir_ / "qkmkt", fs::perms::owner_all);
        programs_ = suite::programs_beside_this_one();
        programs_.suite = program_path("qksuite");
        programs_.module = dir_ / "qkmkt";
        programs_.colour = program_path("huepick");
        programs_.default_colour_file = std::string(QK_BINARY_DIR) + "/share/qk-sales/QKMKT.CLR";
        company_.name = "ACME";
        company_.calendar = suite::calendar_around({2026, 5, 14}, 36);
    }

    TempDir dir_;
    suite::InstalledPrograms programs_;
    suite::CompanySpec company_;
};

// The folder did not exist before the call, so the clean-up has to take away the folder itself and
// not just what is in it.
TEST_F(FailedInstallation, RemovesTheFolderItMade) {
    const std::string x = dir_ / "x";
    EXPECT_THROW(suite::write_company_installation(x, company_, programs_), suite::SuiteError);
    EXPECT_FALSE(fs::exists(x));
}

// Here the caller made the folder, so it must outlive the failure, but with nothing left inside.
TEST_F(FailedInstallation, EmptiesAFolderThatWasThereEmpty) {
    const std::string x = dir_ / "x";
    fs::create_directories(x);
    EXPECT_THROW(suite::write_company_installation(x, company_, programs_), suite::SuiteError);
    // is_empty throws for a path that does not exist, so the test has to stop here if the folder
    // was removed.
    ASSERT_TRUE(fs::is_directory(x));
    EXPECT_TRUE(fs::is_empty(x));
}

// The programs are looked for before anything is written, so x must not exist after either
// attempt.
TEST_F(FailedInstallation, WritesNothingWithoutItsPrograms) {
    const std::string x = dir_ / "x";
    programs_.colour = dir_ / "no-huepick";
    EXPECT_THROW(suite::write_company_installation(x, company_, programs_), suite::SuiteError);
    // Puts the real colour program back, so that the second attempt can fail for the missing
    // colour file alone.
    programs_.colour = program_path("huepick");
    programs_.default_colour_file = dir_ / "no-colours.clr";
    EXPECT_THROW(suite::write_company_installation(x, company_, programs_), suite::SuiteError);
    EXPECT_FALSE(fs::exists(x));
}

TEST(QksuiteItems, RefusesBadCommandLinesAndNamesEveryBadRow) {
    TempDir dir;
    ASSERT_EQ(qksuite({"new", dir / "x", "--company", "ACME"}).exit_code, 0);
    write_file(dir / "two-bad.csv", "item_no,description\nA,ONE\n,NONE\nB,TWO\nA,AGAIN\n");
    write_file(dir / "header-only.csv", "item_no,description\n");
    // Kept for the comparison after the loop, which shows that none of the refused commands
    // touched the item file.
    const std::string items_before = read_file(dir / "x/DATA/QKITEM.DAT");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> says;  // one line each
    } cases[] = {
        {{"items"}, {"expected: items import FILE.csv DIR"}},
        {{"items", "export", dir / "two-bad.csv", dir / "x"}, {"expected: items import FILE.csv DIR"}},
        {{"items", "import", dir / "two-bad.csv"}, {"expected a CSV file and a directory"}},
        {{"items", "import", dir / "none.csv", dir / "x"}, {"cannot read " + dir / "none.csv"}},
        {{"items", "import", dir / "two-bad.csv", dir / "nowhere"}, {"nowhere is not a directory"}},
        {{"items", "import", dir / "header-only.csv", dir / "x"}, {"holds no items below the line naming its columns"}},
        {{"items", "import", dir / "two-bad.csv", dir / "x"},
         {"qksuite: items: " + dir / "two-bad.csv" + " line 3: item_no \"\" is empty",
          "qksuite: items: " + dir / "two-bad.csv" + " line 5: item A is also on line 2",
          "qksuite: items: nothing written"}},
    };
    for (const auto& c : cases) {
        const RunResult r = qksuite(c.args);
        const std::string shown = c.args.back();
        EXPECT_EQ(r.exit_code, 2) << shown;
        // The number of lines catches a message too many, and the search below catches one that is
        // missing or worded otherwise. For two-bad.csv that makes three lines, two for the rows
        // and one for the result.
        EXPECT_EQ(lines_of(r.stderr_text), static_cast<int>(c.says.size())) << shown << ": " << r.stderr_text;
        for (const auto& s : c.says)
            EXPECT_NE(r.stderr_text.find(s), std::string::npos) << shown << ": " << r.stderr_text;
        EXPECT_TRUE(r.stdout_text.empty()) << shown;
    }
    EXPECT_EQ(read_file(dir / "x/DATA/QKITEM.DAT"), items_before);
}

// Both flags are set by hand first, because a new installation might hold zeros there already and
// the test would then prove nothing.
TEST(QksuiteItems, ClearsTheConfigurationsStaleIndexFlagsOfAMainDirectory) {
    TempDir dir;
    ASSERT_EQ(qksuite({"new", dir / "x", "--company", "ACME"}).exit_code, 0);
    ConfigRecord config = suite::read_config(dir / "x");
    config.set_item_sort_stale(1);
    config.set_items_added(1);
    suite::write_config(dir / "x", config);
    write_file(dir / "items.csv", "item_no,description\nA,ONE\n");
    const RunResult r = qksuite({"items", "import", dir / "items.csv", dir / "x"});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const std::string bytes = read_file(dir / "x/QKCFG.BIN");
    // Bytes 139 and 140 of the configuration file hold the two flags set above, and the import
    // must leave both at 0.
    EXPECT_EQ(bytes[139], 0);
    EXPECT_EQ(bytes[140], 0);
    // A data directory given itself takes the items too.
    write_file(dir / "more.csv", "item_no,description\nB,TWO\n");
    ASSERT_EQ(qksuite({"items", "import", dir / "more.csv", dir / "x/DATA"}).exit_code, 0);
    // Three records of 200 bytes: record 0, which is no item, then A from the first import and B
    // from the second. The second import therefore adds to the file and does not replace it.
    EXPECT_EQ(read_file(dir / "x/DATA/QKITEM.DAT").size(), 3u * 200);
}

// Months already in the file keep their bytes, since their shop days are numbered in sequence and
// new months carry the numbering on. Extending 12 months to 2027-06 appends six records, so the
// old file must be the exact beginning of the new one.
TEST(QksuiteCalendar, ExtendsTheCalendarOfAnInstallationKeepingItsMonths) {
    TempDir dir;
    ASSERT_EQ(qksuite({"new", dir / "x", "--company", "ACME", "--from", "2026-01", "--to", "2026-12"}).exit_code, 0);
    const std::string before = read_file(dir / "x/DATA/QKCAL.DAT");
    const RunResult r = qksuite({"calendar", dir / "x", "--to", "2027-06", "--holiday", "2027-01-01"});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_NE(r.stdout_text.find("18 months, 2026-01 to 2027-06, shop days 1-"), std::string::npos) << r.stdout_text;
    const std::string after = read_file(dir / "x/DATA/QKCAL.DAT");
    ASSERT_EQ(after.size(), 18u * 107);
    EXPECT_EQ(after.substr(0, before.size()), before);
    const auto months = suite::read_records<CalendarRecord>(dir / "x/DATA/QKCAL.DAT");
    // Record 12 is January 2027, the first new month. Its first shop day follows directly on the
    // last one of December 2026, with no gap and no restart at 1.
    EXPECT_EQ(months[12].shop_day(0), months[11].last_shop_day() + 1);
    EXPECT_EQ(months[12].work_day(0), 4);  // the 1st a holiday, then the weekend

    // The same by the file's own name, dropping the oldest months.
    const RunResult dropped = qksuite({"calendar", dir / "x/DATA/QKCAL.DAT", "--from", "2026-07", "--to", "2029-06"});
    ASSERT_EQ(dropped.exit_code, 0) << dropped.stderr_text;
    const std::string kept = read_file(dir / "x/DATA/QKCAL.DAT");
    ASSERT_EQ(kept.size(), 36u * 107);
    // Starting at 2026-07 drops six records, so old record 6 becomes record 0. The 12 months left,
    // 2026-07 to 2027-06, must be unchanged, shop days included, and 24 new ones follow to make
    // 36.
    EXPECT_EQ(kept.substr(0, 12 * 107), after.substr(6 * 107));
}

// A calendar in use can grow at its end, but its numbering cannot start anew and its old months
// take no new holidays: 2026-12-25 lies in a month already written, while the only new month would
// be 2027-01. short.dat has 100 bytes, less than one record of 107, and so cannot be a calendar.
TEST(QksuiteCalendar, RefusesWhatWouldRenumberAnExistingCalendar) {
    TempDir dir;
    ASSERT_EQ(qksuite({"new", dir / "x", "--company", "ACME", "--from", "2026-01", "--to", "2026-12"}).exit_code, 0);
    write_file(dir / "short.dat", std::string(100, '\0'));
    const std::string before = read_file(dir / "x/DATA/QKCAL.DAT");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"calendar", dir / "x", "--from", "2026-01"}, "--to is needed to extend"},
        {{"calendar", dir / "x", "--to", "2027-06", "--first-shop-day", "5"}, "--first-shop-day is for a new calendar"},
        {{"calendar", dir / "x", "--to", "2029-01"}, "37 months from 2026-01 to 2029-01"},
        {{"calendar", dir / "x", "--to", "2027-01", "--holiday", "2026-12-25"},
         "holiday 2026-12-25 is not in a new month"},
        {{"calendar", dir / "short.dat", "--to", "2027-01"}, "is not a calendar"},
        {{"calendar", "--to", "2027-01"}, "a FILE or DIR is needed"},
    };
    for (const auto& c : cases) {
        const RunResult r = qksuite(c.args);
        const std::string shown = c.args.back();
        EXPECT_EQ(r.exit_code, 2) << shown;
        EXPECT_EQ(lines_of(r.stderr_text), 1) << shown << ": " << r.stderr_text;
        EXPECT_NE(r.stderr_text.find(c.says), std::string::npos) << shown << ": " << r.stderr_text;
    }
    // Compared once after all cases, so a change made by any of them shows here.
    EXPECT_EQ(read_file(dir / "x/DATA/QKCAL.DAT"), before);
}

// The usage line must be the very start of the output, hence rfind with position 0. In the
// overview a command is looked for with two spaces before it, which tells its entry from a mention
// within a sentence.
TEST(QksuiteHelp, TheSetUpCommandsDescribeThemselves) {
    for (std::string command : {"new", "items", "calendar"}) {
        const RunResult r = qksuite({command, "--help"});
        EXPECT_EQ(r.exit_code, 0) << command;
        EXPECT_EQ(r.stdout_text.rfind("usage: qksuite " + command, 0), 0u) << r.stdout_text;
    }
    const RunResult overview = qksuite({"--help"});
    for (const char* command : {"new DIR", "items import", "calendar FILE|DIR"})
        EXPECT_NE(overview.stdout_text.find(std::string("  ") + command), std::string::npos) << command;
    // What to run when the module says the calendar must be updated.
    EXPECT_NE(qksuite({"calendar", "--help"}).stdout_text.find("The Corp calender must be updated"), std::string::npos);
}

}  // namespace
}  // namespace qk
