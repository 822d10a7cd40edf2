/*
 * Runs qksuite, the module and the launchers as programs and judges them by exit code, output,
 * screen trace and the bytes of the files they leave. Several tests first make a demo installation
 * in a temporary directory and then dump it, reindex it or start its menu, so the demo command has
 * to succeed before the rest means anything. Records are read at fixed offsets, record number
 * times record size plus the place of the field: 107 bytes for a calendar month, 200 for an item
 * and 20 for an index entry.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/clock.h"
#include "suite/config_files.h"
#include "suite/demo.h"
#include "suite/installation.h"
#include "suite/item_files.h"
#include "suite/record_io.h"
#include "tests/suite/bytes.h"
#include "tests/support/program_run.h"

namespace {

using namespace qk;
using namespace qk::test;
namespace fs = std::filesystem;

// Gives the program no keys, which suits commands that print and end. The menu tests call
// run_script themselves because they need keys.
RunResult qksuite(const std::vector<std::string>& args, const RunOptions& options = {}) {
    return run_script("qksuite", args, "", options);
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Builds the text that a dump shows for a month, with two digits for the year: 1996 and 2 give
// "month 02/96,".
std::string month_text(int year, int month) {
    char text[16];
    std::snprintf(text, sizeof text, "month %02d/%02d,", month, year % 100);
    return text;
}

TEST(QksuiteDemo, DemoCalendarListsThirtySixMonthsAroundToday) {
    TempDir dir;
    std::string x = dir / "x";
    RunOptions on_the_system_date;
    // QK_TODAY is removed so that the demo takes its date from the system, as Clock does below in
    // this process.
    on_the_system_date.unset_env = {"QK_TODAY"};
    RunResult made = qksuite({"demo", x}, on_the_system_date);
    ASSERT_EQ(made.exit_code, 0) << made.stderr_text;
    RunResult listed = qksuite({"dump", x + "/DATA/QKCAL.DAT"});
    ASSERT_EQ(listed.exit_code, 0) << listed.stderr_text;
    // The newline in front counts records at the start of a line only, so the word elsewhere in
    // the listing does not add to the 36.
    EXPECT_EQ(count_of(listed.stdout_text, "\nrecord "), 36);
    EXPECT_NE(listed.stdout_text.find("36 records\n"), std::string::npos);
    CalendarDate now = Clock().today();
    EXPECT_EQ(count_of(listed.stdout_text, month_text(now.year, now.month)), 1) << listed.stdout_text.substr(0, 400);
    // Centred: 18 months before today's month and 17 after.
    int before = (now.month - 1 + 12 * 100 - 18) % 12 + 1;
    // Checks that the first record is 18 months back. For May the sum is 5 - 1 + 1200 - 18 = 1186,
    // which leaves 10 on division by 12 and gives month 11, November. The 1200 keeps the sum
    // positive, since % gives a negative result for a negative number. The zero is added by hand
    // because to_string does not pad.
    EXPECT_NE(listed.stdout_text.find("record 0 at byte 0: month " + std::string(before < 10 ? "0" : "") +
                                      std::to_string(before) + "/"),
              std::string::npos);
}

// With the date fixed in February 1996 the contents can be checked by offset. The current month is
// record 18, and record 0 lies 18 months earlier, in August 1994. Each record starts with the year
// in two digits and then the month, two bytes each.
TEST(QksuiteDemo, DemoFollowsQkTodayAndMakesACompleteInstallation) {
    TempDir dir;
    std::string x = dir / "demo";
    RunOptions at_1996;
    at_1996.env["QK_TODAY"] = "1996-02-29";
    ASSERT_EQ(qksuite({"demo", x}, at_1996).exit_code, 0);
    std::string calendar = read_file(x + "/DATA/QKCAL.DAT");
    ASSERT_EQ(calendar.size(), 36u * 107);
    EXPECT_EQ(i16_at(calendar, 18 * 107), 96);
    EXPECT_EQ(i16_at(calendar, 18 * 107 + 2), 2);
    EXPECT_EQ(i16_at(calendar, 0), 94);
    EXPECT_EQ(i16_at(calendar, 2), 8);

    std::string config = read_file(x + "/QKCFG.BIN");
    EXPECT_EQ(text_at(config, 0, 18), "MAPLE RIDGE MFG");
    EXPECT_EQ(text_at(config, 18, 16), ".");
    EXPECT_EQ(text_at(config, 34, 16), "DATA");
    EXPECT_EQ(text_at(config, 50, 27), "MKT");
    EXPECT_EQ(config[92], 0);  // security off
    EXPECT_NE(i16_at(config, 77), 0);

    std::string items = read_file(x + "/DATA/QKITEM.DAT");
    // Record 0 is no item, so a file of 200 * (n + 1) bytes holds n items, and item n begins at
    // byte n * 200.
    int count = static_cast<int>(items.size() / 200) - 1;
    EXPECT_GE(count, 25);
    EXPECT_LE(count, 40);
    int priced = 0, costed = 0, stocked = 0;
    for (int n = 1; n <= count; ++n) {
        // Each comparison adds 1 or 0. The costs at 125 and 133 are summed before the comparison,
        // so an item with either of them counts as costed.
        priced += f32_at(items, n * 200 + 109) > 0;
        costed += f32_at(items, n * 200 + 125) + f32_at(items, n * 200 + 133) > 0;
        stocked += i32_at(items, n * 200 + 69) > 0;
    }
    EXPECT_GE(priced, count / 2);
    EXPECT_GE(costed, count / 2);
    EXPECT_GE(stocked, count / 2);
    // The index has one entry of 20 bytes for each item and none for record 0.
    EXPECT_EQ(read_file(x + "/DATA/QKIDX1.DAT").size(), static_cast<std::size_t>(count) * 20);

    std::string locations = read_file(x + "/DATA/QKRL.DAT");
    ASSERT_GE(locations.size(), 2u * 168);
    // Locations also begin with a record 0, so the first real one starts at byte 168.
    EXPECT_EQ(i16_at(locations, 168 + 125), 1);
    EXPECT_EQ(text_at(locations, 168, 26), "MAPLE RIDGE MFG CO.");

    auto perms = fs::status(x + "/QK.EXE").permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(read_file(x + "/QK.EXE").rfind("#!/bin/sh\n", 0), 0u);
    // HUEPICK.EXE links to the built colour program, wherever it will be.
    ASSERT_TRUE(fs::is_symlink(x + "/MKT/HUEPICK.EXE"));
    // read_symlink gives the path stored in the link. It has to be absolute, because a relative
    // one would be resolved from the MKT folder.
    EXPECT_EQ(fs::read_symlink(x + "/MKT/HUEPICK.EXE"), fs::absolute(program_path("huepick")));
}

TEST(QksuiteDemo, ModuleFindsItsOwnFilesInTheDemo) {
    TempDir dir;
    std::string x = dir / "demo";
    RunResult made = qksuite({"demo", x});
    ASSERT_EQ(made.exit_code, 0) << made.stderr_text;
    EXPECT_EQ(made.stdout_text.find("note:"), std::string::npos) << made.stdout_text;
    // The module's initialization made its files, each holding its record 0.
    for (const auto& name : suite::module_file_names())
        EXPECT_FALSE(read_file(x + "/DATA/" + name).empty()) << name;
    // The length is given because the bytes end in a zero, where a plain C string would stop. The
    // first two bytes are -1 with the low byte first, the record_no that the dump shows below.
    EXPECT_EQ(read_file(x + "/DATA/QKSLNPTR.DAT"), std::string("\xff\xff\x01\x00", 4));
    EXPECT_EQ(text_at(read_file(x + "/QKCFG.BIN"), 0, 18), "MAPLE RIDGE MFG");
    // The demo's item file comes through the item sweep as the suite wrote it.
    std::vector<ItemRecord> items;
    // Builds the records again from the same specifications, to compare all 200 bytes of each and
    // not just chosen fields.
    for (const auto& s : suite::demo_items()) items.push_back(suite::make_item(s));
    std::string item_file = read_file(x + "/DATA/QKITEM.DAT");
    // The size must be right before the loop, because substr throws when it starts past the end.
    // One record more than there are items allows for record 0.
    ASSERT_EQ(item_file.size(), (items.size() + 1) * 200);
    for (std::size_t n = 0; n < items.size(); ++n)
        EXPECT_EQ(item_file.substr((n + 1) * 200, 200),
                  std::string(reinterpret_cast<const char*>(items[n].bytes().data()), 200)) << n;

    // Each is listed field by field; record 0 as the module wrote it.
    for (const auto& name : suite::module_file_names()) {
        RunResult d = qksuite({"dump", x + "/DATA/" + name});
        EXPECT_EQ(d.exit_code, 0) << name << d.stderr_text;
        EXPECT_NE(d.stdout_text.find("record 0 at byte 0"), std::string::npos) << name;
    }
    struct Shown {
        const char* file;
        const char* field;
        const char* value;
    } shown[] = {{"QKSOLN.DAT", "@0    so_rec", "32767"},        {"QKSOLN.DAT", "@16   unit_price", "123456.78"},
                 {"QKSOLN.DAT", "@24   qty_shipped", "12345.67"}, {"QKCU.DAT", "@250  customer_no", "10000"},
                 {"QKSP.DAT", "@29   clock_no", "9999"},          {"QKSAC.DAT", "@0    account_no", "9999"},
                 {"QKCH.DAT", "@14   shipping_rate", "99.9"},     {"QKSON.DAT", "@0    so_no", "\"\\x01234567890\""},
                 {"QKSLNPTR.DAT", "@0    record_no", "-1"}};
    for (const auto& e : shown) {
        std::string listing = qksuite({"dump", x + "/DATA/" + e.file}).stdout_text;
        // The space after the name keeps a field from matching a longer one that begins alike. The
        // value is what follows the last space of the line, so an expected value in this table
        // cannot contain a space.
        auto at = listing.find(std::string("  ") + e.field + " ");
        ASSERT_NE(at, std::string::npos) << e.file << " " << e.field;
        std::string line = listing.substr(at, listing.find('\n', at) - at);
        EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), e.value) << line;
    }

    // Today is in the calendar, and the customer list opens its file.
    RunOptions in_main;
    // The module is started in the main directory, from which it has to find its configuration and
    // data.
    in_main.directory = x;
    RunResult run = run_script("qkmkt", {"1", "0", "QK"}, "IISF", in_main);
    EXPECT_EQ(run.trace.first_with("CALENDER STATUS"), nullptr);
    EXPECT_EQ(run.trace.first_with("Can't open"), nullptr);
    // back() needs at least one snapshot, so the test stops here when the module showed nothing.
    ASSERT_FALSE(run.trace.snapshots.empty());
    EXPECT_TRUE(run.trace.snapshots.back().contains("NO RECORDS FOUND"));
}

// The exit code cannot tell success from failure, as the idle script ends just like the real
// module, so the result rests on the files found afterwards. The real module runs last: its files
// stay in the data directory and would be there when the idle script is judged.
TEST(QksuiteDemo, ModuleInitializationIsCheckedByItsFiles) {
    TempDir dir;
    suite::Installation install(dir.path());
    // Writes the installation that the module starts from, without the module's own files.
    install.write();
    // A stand-in that ends as the launch mode does but makes nothing.
    std::string idle = dir / "idle";
    write_file(idle, "#!/bin/sh\nexit 1\n");
    fs::permissions(idle, fs::perms::owner_all);
    EXPECT_EQ(suite::initialize_module_files(dir.path(), install.data_path(), dir / "absent"),
              suite::ModuleFilesResult::module_missing);
    EXPECT_EQ(suite::initialize_module_files(dir.path(), install.data_path(), idle),
              suite::ModuleFilesResult::failed);
    EXPECT_EQ(suite::initialize_module_files(dir.path(), install.data_path(), program_path("qkmkt")),
              suite::ModuleFilesResult::made);
    EXPECT_TRUE(fs::exists(install.data_file("QKTM.DAT")));
}

TEST(QksuiteMainMenu, OffersTheModuleAgainOrQuits) {
    TempDir dir;
    std::string x = dir / "demo";
    ASSERT_EQ(qksuite({"demo", x}).exit_code, 0);
    RunOptions in_main;
    in_main.directory = x;

    // Starts the menu through the demo's own QK.EXE, so the launcher is tested along with it. The
    // arguments 1 0 QK are the ones that the module must receive in the end.
    RunResult quit = run_script(x + "/QK.EXE", {"1", "0", "QK"}, "q", in_main);
    EXPECT_EQ(quit.exit_code, 0) << quit.stderr_text;
    ASSERT_FALSE(quit.trace.snapshots.empty());
    const Snapshot& menu = quit.trace.snapshots.front();
    EXPECT_TRUE(menu.contains("Marketing module"));
    EXPECT_TRUE(menu.contains("Quit"));
    EXPECT_TRUE(menu.contains("MAPLE RIDGE MFG"));
    // Quitting must not start a program, and the trace would show one as a RUN event.
    EXPECT_EQ(quit.trace.count_events("RUN "), 0);

    // Other keys are ignored; 1 hands over to the module as the suite does.
    RunResult start = run_script(x + "/QK.EXE", {"1", "0", "QK"}, "x<F1>1", in_main);
    // front() below needs an event to look at, so the test stops here if the module was never
    // started.
    ASSERT_GE(start.trace.count_events("RUN "), 1) << start.stderr_text;
    EXPECT_EQ(start.trace.events.front(), "RUN replace " + program_path("qkmkt") + " 1 0 QK");
    // The first screen is drawn before a key is read, so its count of keys is 0.
    EXPECT_EQ(start.trace.snapshots.front().keys, 0);
}

// The key 1 fails to start the module and q then ends the menu, so the exit code is 0 all the
// same. The message has to appear over the menu after that one key, with a single beep, and not
// end the program.
TEST(QksuiteMainMenu, SaysSoWhenTheModuleIsMissing) {
    TempDir dir;
    RunOptions in_dir;
    in_dir.directory = dir.path();
    RunResult r = run_script("qksuite", {"mainmenu", "--module", dir / "nothing-here"}, "1q", in_dir);
    EXPECT_EQ(r.exit_code, 0);
    const Snapshot* said = r.trace.first_with("Cannot find " + dir / "nothing-here" + " to run.");
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->keys, 1);
    EXPECT_TRUE(said->contains("Marketing module"));  // still the menu, waiting for the next key
    EXPECT_EQ(r.trace.count_events("BEEP"), 1);
}

// December 1989 to November 1992 is 36 months, with the last in record 35. The shop day at byte 37
// of the first record must be the 100 asked for, not 1.
TEST(QksuiteCalendar, WritesTheMonthsAsked) {
    TempDir dir;
    RunResult r = qksuite({"calendar", dir / "QKCAL.DAT", "--from", "1989-12", "--to", "1992-11", "--holiday",
                           "1989-12-25", "--holiday", "1990-01-01", "--first-shop-day", "100"});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    std::string f = read_file(dir / "QKCAL.DAT");
    ASSERT_EQ(f.size(), 36u * 107);
    EXPECT_EQ(i16_at(f, 37), 100);
    // The number at byte 101 says how many work days the month has, and their dates stand one byte
    // each from byte 4. The 25th was named as a holiday, so it must not be among them.
    for (int i = 0; i < i16_at(f, 101); ++i) EXPECT_NE(byte_at(f, 4 + i), 25);
    EXPECT_EQ(byte_at(f, 107 + 4), 2);  // January 1990 starts on the 2nd
    EXPECT_EQ(i16_at(f, 35 * 107), 92);
    EXPECT_EQ(i16_at(f, 35 * 107 + 2), 11);
}

TEST(QksuiteReindex, RebuildsTheSortedIndexAndClearsTheStaleFlag) {
    TempDir dir;
    std::string x = dir / "demo";
    ASSERT_EQ(qksuite({"demo", x}).exit_code, 0);
    std::string item_file = x + "/DATA/QKITEM.DAT";
    // Record 0 is counted as well, so this is also the number of the next free record, and writing
    // at count appends. With the new item the file then holds count items.
    auto count = static_cast<std::int32_t>(read_file(item_file).size() / 200);
    suite::ItemSpec added;
    added.item_no = "SO-1001";
    added.class_no = 980;
    suite::write_record_at(item_file, count, suite::make_item(added));
    ConfigRecord config = suite::read_config(x);
    // The item was written straight to the file, past the index, so the flags are set by hand to
    // the state that reindex has to clear.
    config.set_item_sort_stale(1);
    config.set_items_added(1);
    suite::write_config(x, config);

    RunResult r = qksuite({"reindex", x});
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    std::string index = read_file(x + "/DATA/QKIDX1.DAT");
    ASSERT_EQ(index.size(), static_cast<std::size_t>(count) * 20);
    bool found = false;
    // An entry holds the item number at its start and the record number at byte 18. found becomes
    // true only if the entry for SO-1001 points to the appended record, so a right name with a
    // wrong number fails.
    for (std::size_t e = 0; e < index.size() / 20; ++e)
        if (text_at(index, e * 20, 16) == "SO-1001") found = i16_at(index, e * 20 + 18) == count;
    EXPECT_TRUE(found);
    std::string cfg = read_file(x + "/QKCFG.BIN");
    EXPECT_EQ(cfg[139], 0);
    EXPECT_EQ(cfg[140], 0);
}

// A file's format goes by its name: NOTES.TXT has none, while QKCAL.DAT is known and fails because
// it does not exist. "+199-01" and "1990- 2" have the seven characters of a month, so the length
// alone does not rule them out, and a number parser that accepts a sign or a space would let them
// pass.
TEST(QksuiteBadInput, IsRefusedWithOneLineAndExitCode2) {
    TempDir dir;
    std::string full = dir / "full";
    fs::create_directories(full);
    write_file(full + "/KEEP.TXT", "mine");
    write_file(dir / "NOTES.TXT", "text");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"demo", full}, "not empty"},
        {{"demo"}, "demo"},
        {{"dump", dir / "NOTES.TXT"}, "no record format"},
        {{"dump", dir / "QKCAL.DAT"}, "cannot open"},
        {{"calendar", dir / "C.DAT", "--from", "1990-01", "--to", "1993-01"}, "37 months"},
        {{"calendar", dir / "C.DAT", "--from", "1990-05", "--to", "1990-04"}, "before"},
        {{"calendar", dir / "C.DAT", "--from", "1990-13", "--to", "1991-01"}, "1990-13"},
        {{"calendar", dir / "C.DAT", "--from", "+199-01", "--to", "1991-01"}, "+199-01"},
        {{"calendar", dir / "C.DAT", "--from", "1990-01", "--to", "1990- 2"}, "1990- 2"},
        {{"calendar", dir / "C.DAT", "--from", "1990-01", "--to", "1990-12", "--holiday", "1991-01-01"}, "holiday 1991-01-01 is outside"},
        {{"calendar", dir / "C.DAT", "--from", "1990-01", "--to", "1990-12", "--holiday", "1990-02-30"}, "1990-02-30"},
        {{"calendar", dir / "C.DAT", "--from", "1990-01"}, "--to"},
        {{"reindex", dir / "nowhere"}, "not a directory"},
        {{"reindex", full}, "neither"},
        {{"frobnicate"}, "unknown command"},
    };
    for (const auto& c : cases) {
        RunResult r = qksuite(c.args);
        // The label is the command with its last argument, or the command alone when nothing
        // follows it.
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args.back() : "");
        EXPECT_EQ(r.exit_code, 2) << shown;
        EXPECT_EQ(count_of(r.stderr_text, "\n"), 1) << shown << ": " << r.stderr_text;
        EXPECT_NE(r.stderr_text.find(c.says), std::string::npos) << shown << ": " << r.stderr_text;
        EXPECT_TRUE(r.stdout_text.empty()) << shown;
    }
    EXPECT_EQ(read_file(full + "/KEEP.TXT"), "mine");
    EXPECT_EQ(fs::directory_iterator(full)->path().filename(), "KEEP.TXT");
    // All calendar cases name this one file, so its absence shows that each was refused before
    // writing.
    EXPECT_FALSE(fs::exists(dir / "C.DAT"));
}

// mainmenu answers --help like the others but is not looked for in the overview below. Running
// qksuite without a command is an error with exit code 2, while asking for help gives 0.
TEST(QksuiteHelp, EveryCommandDescribesItself) {
    for (std::string command : {"demo", "calendar", "reindex", "dump", "mainmenu"}) {
        RunResult r = qksuite({command, "--help"});
        EXPECT_EQ(r.exit_code, 0) << command;
        EXPECT_EQ(r.stdout_text.rfind("usage: qksuite " + command, 0), 0u) << r.stdout_text;
    }
    RunResult overview = qksuite({"--help"});
    EXPECT_EQ(overview.exit_code, 0);
    for (const char* command : {"demo", "calendar", "reindex", "dump"})
        EXPECT_NE(overview.stdout_text.find(std::string("  ") + command + " "), std::string::npos);
    EXPECT_NE(qksuite({"dump", "--help"}).stdout_text.find("QKCAL.DAT  CalendarRecord"), std::string::npos);
    EXPECT_EQ(qksuite({}).exit_code, 2);
}

}  // namespace

namespace {

// A launcher is a shell script, so the path and the arguments in it must be quoted to survive as
// written. The path here holds an apostrophe, spaces and a dollar sign, and one argument holds a
// variable and backquotes that the shell would otherwise expand.
TEST(SuiteLaunchers, PassTheirArgumentsThroughWhateverThePathHolds) {
    TempDir dir;
    std::string odd = dir / "it's a $dir";
    fs::create_directories(odd);
    std::string target = odd + "/show args";
    // Prints each argument in brackets on its own line, so one that was split at a space or
    // expanded shows at once.
    write_file(target, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done\n");
    fs::permissions(target, fs::perms::owner_all);
    std::string launcher = dir / "QK.EXE";
    suite::write_launcher(launcher, target, {"mainmenu", "--module", "$HOME `x`"});
    RunResult r = run_script(launcher, {"1", "0", "QK"}, "");
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    // The arguments stored in the launcher come first and those of the call after them, in order,
    // with "$HOME `x`" still one piece.
    EXPECT_EQ(r.stdout_text, "[mainmenu]\n[--module]\n[$HOME `x`]\n[1]\n[0]\n[QK]\n");
}

}  // namespace
