// The module's start-up, launch modes, main menu and the way back to the
// suite, run as the real program under the script console.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/config.h"
#include "records/free_list.h"
#include "records/sales_order.h"
#include "suite/installation.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

using test::RunResult;
using test::Snapshot;

// Kept as text because it is pasted into the shell script; expect_back_in_suite turns it into a
// number. The tests expect 0, 1 or 2 when the module ends by itself, so 7 can't be mistaken for
// one of those.
constexpr const char* suite_exit_code = "7";  // only the stand-in QK.EXE ends with it

// The body becomes a shell script whatever its name ends with: the #! line and mode 0755 let the
// system start it as a program, even as QK.EXE.
void write_program(const std::string& path, const std::string& body) {
    test::write_file(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// A glyph is a string of several UTF-8 bytes, so the fill constructor of std::string, which
// repeats one char, won't do. Twenty of the horizontal glyph fill 20 screen columns but take 60
// bytes.
std::string repeated(const std::string& glyph, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += glyph;
    return r;
}

const std::string top_left = "\u2554", top_right = "\u2557", bottom_left = "\u255A", bottom_right = "\u255D";
const std::string vertical = "\u2551", horizontal = "\u2550";

// An installation in a fresh folder: main directory with QKCFG.BIN and a
// stand-in QK.EXE that notes its arguments, DATA and MKT below it, and a
// calendar holding the day the runs take as today.
class ModuleRun : public ::testing::Test {
protected:
    ModuleRun() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").calendar({1996, 1}, {1996, 12});
    }

    // Settings made on install_ belong before this call, since it writes them to disk; a test that
    // changes one later has to write the file again itself. The script prints each argument on its
    // own line, so 1 0 QK is noted as "1\n0\nQK\n".
    void write_installation() {
        install_.write();
        write_program(install_.main_file("QK.EXE"),
                      std::string("printf '%s\\n' \"$@\" > qk_args.txt\nexit ") + suite_exit_code + "\n");
    }

    // The default arguments lead to the main menu. Both the day and the memory figure come from
    // the environment, so the screens don't depend on the machine; today_ is read here, and a test
    // must set it before the call.
    RunResult run(const std::string& script, std::vector<std::string> args = {"1", "0", "QK"}) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", today_}, {"QK_MEMORY", "500000"}};
        return test::run_script("qkmkt", args, script, options);
    }

    std::string main_file(const std::string& name) const { return install_.main_file(name); }
    std::string data_file(const std::string& name) const { return install_.data_file(name); }
    std::string suite_arguments() const { return test::read_file(main_file("qk_args.txt")); }

    // The exit code shows that the script really ran in the module's place, and the last event
    // shows the arguments it was given. The ASSERT guards back() on an empty list; it leaves this
    // helper, not the calling test.
    static void expect_back_in_suite(const RunResult& r) {
        EXPECT_EQ(r.exit_code, std::stoi(suite_exit_code));
        ASSERT_FALSE(r.trace.events.empty());
        EXPECT_EQ(r.trace.events.back(), "RUN replace QK.EXE 1 0 QK");
    }

    // Has to stay above install_: members are built in this order and the constructor hands
    // dir_.path() to install_. They are destroyed in reverse, so the folder object also outlives
    // the installation.
    test::TempDir dir_;
    suite::Installation install_;
    // Lies inside the 1996 calendar set in the constructor, so a plain run starts without the
    // calendar notice and its script needs no key for it.
    std::string today_ = "1996-03-15";
};

TEST_F(ModuleRun, BarBoxesJoinAndTheLastEndsOnColumn80) {
    write_installation();
    RunResult r = run("M");
    ASSERT_GE(r.trace.snapshots.size(), 1u);
    const Snapshot& bar = r.trace.snapshots[0];
    EXPECT_EQ(bar.text(8, 1, 8), "03/15/96");
    EXPECT_NE(bar.row(1).find("ORVA MARKETING"), std::string::npos);
    EXPECT_NE(bar.row(1).find("ACME TOOLS"), std::string::npos);
    // Left edges of the seven boxes. Neighbours share an edge, so the box at 1 ends on column 13,
    // where the next one starts.
    const int x[] = {1, 13, 23, 35, 45, 57, 67};
    for (int i = 0; i < 7; ++i) {
        // Column 1 has a true corner; the other six edges belong to two boxes and need a joining
        // piece, here and on the bottom row.
        EXPECT_EQ(bar.text(x[i], 3, 1), i == 0 ? top_left : "\u2566") << x[i];
        EXPECT_EQ(bar.text(x[i], 4, 1), vertical) << x[i];
        EXPECT_EQ(bar.text(x[i], 5, 1), i == 0 ? bottom_left : "\u2569") << x[i];
    }
    // Columns 68 to 79 take the 12 horizontals and the corner lands on 80, the last column of the
    // screen.
    EXPECT_EQ(bar.text(68, 3, 13), repeated(horizontal, 12) + top_right);
    EXPECT_EQ(bar.text(68, 4, 13), "MAIN MENU   " + vertical);
    EXPECT_EQ(bar.text(80, 5, 1), bottom_right);
    EXPECT_EQ(bar.text(2, 4, 11), "ORDER ENTRY");
    EXPECT_EQ(bar.text(58, 4, 9), "UTILITES ");
    EXPECT_EQ(bar.text(10, 25, 57), "   \u2191  \u2193  \u2500\u2192  \u2190\u2500  Press \"ENTER\" or First letter to select ");
    // The first column is lit, hot letters in the box title colour.
    EXPECT_EQ(bar.attribute(2, 4), 0x0B);
    // An attribute holds the background in its high four bits and the letter colour in the low
    // four. The hot letter keeps colour B on both grounds, 0x0B lit and 0x7B unlit, while the rest
    // of the word changes from 7 on 0 to 0 on 7.
    EXPECT_EQ(bar.attribute(3, 4), 0x07);
    EXPECT_EQ(bar.attribute(14, 4), 0x7B);
    EXPECT_EQ(bar.attribute(15, 4), 0x70);
    EXPECT_EQ(bar.shape, 0);
    expect_back_in_suite(r);
}

// A snapshot is taken when a key is asked for, so index 0 is the bar before U, 1 the open list
// before Left, and 2 the screen before M.
TEST_F(ModuleRun, UtilitiesColumnShowsThreeEntriesInItsShiftedFrame) {
    write_installation();
    RunResult r = run("U<Left>M");
    ASSERT_GE(r.trace.snapshots.size(), 2u);
    const Snapshot& list = r.trace.snapshots[1];
    // One corner, 20 horizontals and one corner make 22 columns, 58 to 79. The frame thus starts
    // one column to the right of its box on the bar, which begins at 57.
    EXPECT_EQ(list.text(58, 7, 22), top_left + repeated(horizontal, 20) + top_right);
    EXPECT_EQ(list.text(58, 8, 22), vertical + "Free Memory         " + vertical);
    EXPECT_EQ(list.text(58, 9, 22), vertical + "Color Selection     " + vertical);
    EXPECT_EQ(list.text(58, 10, 22), vertical + "Initialize Marketing" + vertical);
    EXPECT_EQ(list.text(58, 11, 22), bottom_left + repeated(horizontal, 20) + bottom_right);
    // Blank columns on both sides prove that the frame neither starts at 57 nor runs on to 80.
    EXPECT_EQ(list.text(57, 8, 1), " ");
    EXPECT_EQ(list.text(80, 8, 1), " ");
    EXPECT_FALSE(list.contains("Special Utilites"));
    EXPECT_EQ(list.attribute(59, 8), 0x0B);  // the first row lit
    EXPECT_EQ(list.attribute(60, 8), 0x07);
    EXPECT_EQ(list.attribute(59, 9), 0x7B);
    // Left closed it: the area is blank again in the main text colour.
    const Snapshot& closed = r.trace.snapshots[2];
    // Rows 7 to 11 are the whole height of the list, both borders included, so a border left
    // behind would show here.
    for (int y = 7; y <= 11; ++y) EXPECT_EQ(closed.text(58, y, 22), std::string(22, ' ')) << y;
    EXPECT_EQ(closed.attribute(60, 9), 0x1E);
    expect_back_in_suite(r);
}

// F opens the column, Enter the sub-list of its first entry, and each Left closes one level.
// Snapshots 0 to 3 are therefore the bar, the column, the sub-list over it, and the column again.
TEST_F(ModuleRun, FileMaintenanceSubListOpensBelowItsEntryAndLeftReturns) {
    write_installation();
    RunResult r = run("F<Enter><Left><Left>M");
    ASSERT_GE(r.trace.snapshots.size(), 4u);
    const Snapshot& column = r.trace.snapshots[1];
    const char* entries[] = {"1 Customer Number", "2 Sales Person", "3 Volume Discount",
                             "4 Account Number", "5 Sales Tax", "6 Terms"};
    EXPECT_EQ(column.text(24, 7, 1), top_left);
    for (int i = 0; i < 6; ++i) {
        std::string text = entries[i];
        // Pads the entry to the inner width; with the two borders that makes the 21 columns
        // compared. The entries are plain ASCII, so bytes and columns agree here.
        text.resize(19, ' ');
        EXPECT_EQ(column.text(24, 8 + i, 21), vertical + text + vertical) << i;
    }
    EXPECT_EQ(column.text(24, 14, 21), bottom_left + repeated(horizontal, 19) + bottom_right);
    EXPECT_FALSE(column.contains("Add    Cust No."));

    const Snapshot& sub = r.trace.snapshots[2];
    // The entry stands on row 8, so the sub-list's top border on row 9 is directly below it, and
    // column 25 leaves the outer border at 24 in view.
    EXPECT_EQ(sub.text(25, 9, 17), top_left + repeated(horizontal, 15) + top_right);
    EXPECT_EQ(sub.text(25, 10, 17), vertical + "Add    Cust No." + vertical);
    EXPECT_EQ(sub.text(25, 11, 17), vertical + "Change Cust No." + vertical);
    EXPECT_EQ(sub.text(25, 12, 17), vertical + "Delete Cust No." + vertical);
    EXPECT_EQ(sub.text(25, 13, 17), bottom_left + repeated(horizontal, 15) + bottom_right);
    EXPECT_EQ(sub.text(24, 8, 18), vertical + "1 Customer Number");  // the column stays behind
    EXPECT_EQ(sub.attribute(26, 10), 0x0B);

    // Comparing all rows checks that the text the sub-list had covered is put back, not just that
    // its frame is gone.
    EXPECT_EQ(r.trace.snapshots[3].rows, column.rows);
    expect_back_in_suite(r);
}

// One start-up day with the calendar it meets. The flag in_calendar steers both the keys sent and
// the results expected, so it has to agree with the two dates.
struct TodayCase {
    const char* name;
    const char* today;            // QK_TODAY
    CalendarDate calendar_about;  // the middle of a 36-month calendar
    const char* title_date;
    bool in_calendar;
};

class TodayAtStartUp : public ModuleRun, public ::testing::WithParamInterface<TodayCase> {};

// Years 00-88 of the calendar's two digits are 2000-2088: a calendar around
// this year holds today, one of the last century does not.
TEST_P(TodayAtStartUp, IsCheckedAgainstTheCalendar) {
    const TodayCase& c = GetParam();
    today_ = c.today;
    install_.calendar_around(c.calendar_about);
    write_installation();
    // The notice waits for a key of its own, so a day outside the calendar needs a space before
    // the M that leaves the menu.
    RunResult r = run(c.in_calendar ? "M" : " M");
    ASSERT_GE(r.trace.snapshots.size(), 1u);
    const Snapshot& first = r.trace.snapshots[0];
    EXPECT_EQ(first.text(8, 1, 8), c.title_date);
    // Comparing the two truth values tests both directions: the notice must appear for a day
    // outside and must be absent for a day inside.
    EXPECT_EQ(r.trace.first_with("CALENDER STATUS") != nullptr, !c.in_calendar);
    EXPECT_EQ(r.trace.first_with("Todays date is not within the corp calender.") != nullptr, !c.in_calendar);
    EXPECT_EQ(r.trace.count_events("BEEP 500 200"), c.in_calendar ? 0 : 1);
    // Either way the menu follows.
    const Snapshot& menu = r.trace.snapshots[c.in_calendar ? 0 : 1];
    EXPECT_TRUE(menu.contains("ORVA MARKETING"));
    EXPECT_TRUE(menu.contains("ORDER ENTRY"));
    expect_back_in_suite(r);
}

// The case across the century is the delicate one: the calendar around December 1999 runs on into
// 2000, so the two-digit year 00 has to count as later than 99. The last two cases miss the
// calendar in opposite directions, today being after it in one and before it in the other.
INSTANTIATE_TEST_SUITE_P(
    Days, TodayAtStartUp,
    ::testing::Values(TodayCase{"this_year", "2026-12-22", {2026, 12, 22}, "12/22/26", true},
                      TodayCase{"this_spring", "2026-03-02", {2026, 6, 15}, "03/02/26", true},
                      TodayCase{"a_saturday", "2026-12-26", {2026, 12, 22}, "12/26/26", true},
                      TodayCase{"across_the_century", "2000-01-03", {1999, 12, 15}, "01/03/00", true},
                      TodayCase{"calendar_of_1996", "2026-12-22", {1996, 3, 15}, "12/22/26", false},
                      TodayCase{"calendar_ahead", "1996-03-15", {2026, 12, 22}, "03/15/96", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag runs has to fit the denied options: it adds the key that closes the entry's screen and
// moves the index of the snapshot compared.
struct SecurityCase {
    const char* name;
    std::vector<int> denied;
    const char* keys;  // a column letter and an entry letter
    bool runs;         // the entry's operation shows its screen
};

class SecurityOfEntries : public ModuleRun, public ::testing::WithParamInterface<SecurityCase> {};

TEST_P(SecurityOfEntries, AnEntryWithoutItsOptionDoesNothing) {
    const SecurityCase& c = GetParam();
    // The user number of the configuration and the number of the record must be the same, here 2,
    // or the denied options would not be those of the user running the module.
    install_.security_user(2).user(2, suite::SecurityUser::all_but("CLERK", c.denied));
    write_installation();
    // The chosen entry; its screen (if any) waits for a key; the column is open again; leave.
    RunResult r = run(std::string(c.keys) + (c.runs ? " " : "") + "<Left>M");
    const auto& s = r.trace.snapshots;
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(r.trace.first_with("AVAILABLE MEMORY") != nullptr, c.runs);
    // Nothing between the choice and the column shown again.
    const Snapshot& chosen_from = s[1];
    // When the entry runs, the snapshots are bar, column, its screen, column, which puts the
    // second column at 3. When it is refused, no screen comes between and the column is at 2.
    const Snapshot& after = s[c.runs ? 3 : 2];
    EXPECT_EQ(after.rows, chosen_from.rows);
    EXPECT_EQ(r.trace.count_events("BEEP"), 0);
    expect_back_in_suite(r);
}

// The keys UF are tried with option 70 denied and with nothing denied, so the difference in
// outcome comes from the option and not from the keys.
INSTANTIATE_TEST_SUITE_P(Users, SecurityOfEntries,
                         ::testing::Values(SecurityCase{"no74", {74}, "IM", false},
                                           SecurityCase{"no70", {70}, "UF", false},
                                           SecurityCase{"all", {}, "UF", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// UF opens the column and picks the entry, the space closes its screen, and the second F and space
// do it again from the column that is still open.
TEST_F(ModuleRun, FreeMemoryShowsTheSameNumberEveryTime) {
    write_installation();
    RunResult r = run("UF F <Left>M");
    // The pointers lead into r.trace.snapshots and hold as long as r lives and its list is not
    // changed.
    std::vector<const Snapshot*> shown;
    for (const auto& s : r.trace.snapshots)
        if (s.contains("AVAILABLE MEMORY")) shown.push_back(&s);
    ASSERT_EQ(shown.size(), 2u);
    for (const Snapshot* s : shown) {
        // The figure is the QK_MEMORY that run() sets, which makes it the same on any machine.
        EXPECT_TRUE(s->contains("Free memory is 500000"));
        EXPECT_TRUE(s->contains("  PRESS ANY KEY TO CONTINUE "));
    }
    expect_back_in_suite(r);
}

TEST_F(ModuleRun, LeavingWritesTheConfigurationBackAndStartsTheSuite) {
    // Bytes the module does not know, in every gap of the record.
    install_.adjust_config([](ConfigRecord& c) {
        // Each byte gets its own position as its value, so a byte that moved to another gap would
        // be noticed as well as one that was cleared.
        for (int i : {48, 76, 79, 85, 89, 96, 98, 110, 129, 141, 148}) c.bytes()[i] = static_cast<std::uint8_t>(i);
    });
    write_installation();
    const std::string before = test::read_file(main_file("QKCFG.BIN"));
    ASSERT_EQ(before.size(), ConfigRecord::size);
    // The upper-case file goes first, so that the lower-case one is the sole configuration the
    // module can find, also where the file system tells the two names apart.
    std::filesystem::remove(main_file("QKCFG.BIN"));
    test::write_file(main_file("qkcfg.bin"), before);  // found whatever its case

    RunResult r = run("O<Left><Left>M");
    expect_back_in_suite(r);
    EXPECT_EQ(suite_arguments(), "1\n0\nQK\n");
    EXPECT_EQ(test::read_file(main_file("qkcfg.bin")), before);
    // Where case matters, a second file under the upper-case name would mean the module wrote
    // beside the one it read. Where it doesn't, both names lead to one file, and equivalent()
    // keeps that from counting as a failure.
    EXPECT_FALSE(std::filesystem::exists(main_file("QKCFG.BIN")) &&
                 !std::filesystem::equivalent(main_file("QKCFG.BIN"), main_file("qkcfg.bin")));
}

TEST_F(ModuleRun, CtrlEndInAListLeavesButTheBarIgnoresIt) {
    write_installation();
    // The bar ignores Ctrl-End; in the SHIPPING and FILE MAINT. lists and
    // a sub-list it leaves.
    for (const char* script : {"<CtrlEnd>S<Down><CtrlEnd>", "<CtrlEnd>F<Enter><CtrlEnd>"}) {
        // Both scripts use the same installation, so the second run starts from the configuration
        // that the first one wrote back.
        RunResult r = run(script);
        ASSERT_GE(r.trace.snapshots.size(), 2u) << script;
        // Snapshot 0 is the bar before Ctrl-End and 1 the bar after it; equal rows mean the key
        // changed nothing.
        EXPECT_EQ(r.trace.snapshots[1].rows, r.trace.snapshots[0].rows) << script;
        EXPECT_TRUE(r.trace.snapshots[0].contains("ORVA MARKETING"));
        expect_back_in_suite(r);
        EXPECT_EQ(suite_arguments(), "1\n0\nQK\n");
    }
}

TEST_F(ModuleRun, UpdateRunRebuildsTheLineListAndShowsTheVersion) {
    write_installation();
    std::string lines;
    for (int n = 0; n < 6; ++n) {
        SalesOrderLine line;
        // Records 0, 1 and 3 get an order record; 2, 4 and 5 stay as constructed and are the ones
        // that have to turn up in the rebuilt list.
        if (n == 0 || n == 1 || n == 3) line.set_so_rec(static_cast<std::int16_t>(n == 0 ? 0x7FFF : n));
        lines.append(reinterpret_cast<const char*>(line.bytes().data()), line.bytes().size());
    }
    test::write_file(data_file("QKSOLN.DAT"), lines);
    // Filler that the run has to replace completely: the later comparison covers the whole file,
    // so old bytes left at its end would fail it too.
    test::write_file(data_file("QKSLNPTR.DAT"), std::string(64, '\x55'));

    RunResult r = run("", {"1", "0", "UD"});
    EXPECT_EQ(r.exit_code, 1);
    std::string expected;
    // The reserved entry comes first, then the free records 2, 4 and 5 in rising order.
    for (auto e : {FreeRecordEntry::reserved(), FreeRecordEntry::make(2, 0), FreeRecordEntry::make(4, 0),
                   FreeRecordEntry::make(5, 0)})
        expected.append(reinterpret_cast<const char*>(e.bytes().data()), e.bytes().size());
    EXPECT_EQ(test::read_file(data_file("QKSLNPTR.DAT")), expected);
    // No key is asked for in this mode, so the one snapshot is the screen at the end.
    ASSERT_EQ(r.trace.snapshots.size(), 1u);
    const Snapshot& end = r.trace.last();
    EXPECT_EQ(end.text(23, 21, 33), " Marketing Module Version 1.4 !A ");
    EXPECT_EQ(end.attribute(24, 21), 0x70);
    EXPECT_FALSE(end.contains("ORVA MARKETING"));
    // This mode ends by itself with code 1 and does not go back to the suite.
    EXPECT_EQ(r.trace.count_events("RUN"), 0);
    EXPECT_EQ(r.trace.events.back(), "END 1");
}

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> args;
};

class OtherCommandLines : public ModuleRun, public ::testing::WithParamInterface<ArgumentsCase> {};

// The script still offers an M, but the run has to end before it asks for any key. The
// configuration is compared byte for byte, since a refused command line must leave it alone.
TEST_P(OtherCommandLines, EndWithExitCode1AndNoMenu) {
    write_installation();
    const std::string before = test::read_file(main_file("QKCFG.BIN"));
    RunResult r = run("M", GetParam().args);
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(r.trace.snapshots.size(), 1u);  // the end, no key asked for
    EXPECT_FALSE(r.trace.last().contains("ORVA MARKETING"));
    EXPECT_EQ(r.trace.count_events("RUN"), 0);
    EXPECT_EQ(test::read_file(main_file("QKCFG.BIN")), before);
}

// The case with four arguments has a valid mode in third place, so the count alone must refuse it.
// The mode "qk" shows that case matters, and an empty mode is tested apart from a missing one.
INSTANTIATE_TEST_SUITE_P(Arguments, OtherCommandLines,
                         ::testing::Values(ArgumentsCase{"none", {}}, ArgumentsCase{"two", {"1", "0"}},
                                           ArgumentsCase{"four", {"1", "0", "QK", "X"}},
                                           ArgumentsCase{"unknown_mode", {"1", "0", "qk"}},
                                           ArgumentsCase{"empty_mode", {"1", "0", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text has the right form, but February 1996 had 29 days, so the day itself has to be checked.
// The run stops with code 2 and a line on stderr before any snapshot is taken, and the
// configuration stays as it was.
TEST_F(ModuleRun, ATodayThatIsNoDateIsNamedAndNothingRuns) {
    write_installation();
    const std::string before = test::read_file(main_file("QKCFG.BIN"));
    today_ = "1996-02-30";
    RunResult r = run("M");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.stderr_text, "qkmkt: QK_TODAY is \"1996-02-30\", not a date written YYYY-MM-DD\n");
    EXPECT_TRUE(r.trace.snapshots.empty());
    EXPECT_EQ(test::read_file(main_file("QKCFG.BIN")), before);
}

TEST_F(ModuleRun, InitializationRunAsksNothingAndEnds) {
    write_installation();
    RunResult r = run("", {"1", "0", "ZZ"});
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(r.trace.snapshots.size(), 1u);  // no key asked for
    EXPECT_EQ(r.trace.last().text(1, 3, 29), " Marketing Files Initializing");
    EXPECT_EQ(r.trace.count_events("RUN"), 0);
    for (const char* name : {"QKSON.DAT", "QKSOLN.DAT", "QKCU.DAT", "QKTM.DAT", "QKSLNPTR.DAT"})
        EXPECT_TRUE(std::filesystem::exists(data_file(name))) << name;
}

TEST_F(ModuleRun, WithoutTheSuiteProgramTheRunSaysSoAndEnds) {
    write_installation();
    // Has to follow write_installation(), which puts the program there.
    std::filesystem::remove(main_file("QK.EXE"));
    // M leaves the menu and the space answers the message that the suite can't be found.
    RunResult r = run("M ");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.trace.first_with(" Cannot find QK.EXE to run."));
    EXPECT_EQ(r.trace.events.back(), "END 0");
    // The failed start must not leave a shortened configuration behind; its size is checked here,
    // not its content.
    EXPECT_EQ(test::read_file(main_file("QKCFG.BIN")).size(), ConfigRecord::size);
}

TEST_F(ModuleRun, MissingConfigurationIsToldAndNothingIsWritten) {
    install_.omit("QKCFG.BIN");
    write_installation();
    // The single space answers the message; no menu follows, so there is no M to send.
    RunResult r = run(" ");
    const Snapshot* told = r.trace.first_with(" Cannot find configuration file 'QKCFG.BIN'.");
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->contains(" In order to run this program the current directory must be the 'maindir'"));
    EXPECT_TRUE(told->contains(" in the 'AUTOEXEC.BAT' file."));
    EXPECT_TRUE(told->contains("  PRESS ANY KEY TO CONTINUE "));
    EXPECT_EQ(told->text(1, 3, 45), " Cannot find configuration file 'QKCFG.BIN'. ");
    expect_back_in_suite(r);
    // Going back to the suite normally writes the configuration, but with none read there is
    // nothing to write and no file may appear.
    EXPECT_FALSE(std::filesystem::exists(main_file("QKCFG.BIN")));
}

TEST_F(ModuleRun, ShortConfigurationIsUsedAndWrittenBackWhole) {
    write_installation();
    const std::string whole = test::read_file(main_file("QKCFG.BIN"));
    const std::string head = whole.substr(0, 50);  // name, main and data directories
    test::write_file(main_file("QKCFG.BIN"), head);
    RunResult r = run("M");
    ASSERT_FALSE(r.trace.snapshots.empty());
    EXPECT_TRUE(r.trace.snapshots[0].contains("ACME TOOLS"));
    EXPECT_TRUE(r.trace.snapshots[0].contains("ORVA MARKETING"));
    expect_back_in_suite(r);
    // The bytes missing from the file count as zeros, so the 50 that were there come back
    // unchanged, followed by zeros up to the full record size.
    EXPECT_EQ(test::read_file(main_file("QKCFG.BIN")), head + std::string(ConfigRecord::size - 50, '\0'));
}

TEST_F(ModuleRun, MissingDataDirectoryIsToldAndTheRunGoesBack) {
    install_.data_dir("DATA");
    write_installation();
    // The installation is written with DATA first and then only the configuration is replaced. The
    // folder DATA exists, but the name the module reads leads nowhere.
    install_.adjust_config([](ConfigRecord& c) { c.set_data_dir("NOWHERE"); });
    suite::write_config(dir_.path(), install_.config_record());
    const std::string before = test::read_file(main_file("QKCFG.BIN"));
    RunResult r = run(" ");
    EXPECT_TRUE(r.trace.first_with(" Cannot find the data directory 'NOWHERE' of the configuration file 'QKCFG.BIN'."));
    EXPECT_FALSE(r.trace.first_with("ORVA MARKETING"));
    expect_back_in_suite(r);
    EXPECT_EQ(test::read_file(main_file("QKCFG.BIN")), before);
}

// The security file is left out while the configuration names user 4. The module has to tell it
// with one beep and return to the suite without showing the menu.
TEST_F(ModuleRun, MissingSecurityFileWithAUserLeavesThroughCantOpen) {
    install_.security_user(4).omit("QKSECU.DAT");
    write_installation();
    RunResult r = run(" ");
    const Snapshot* told = r.trace.first_with("Can't open QKSECU.DAT");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(r.trace.count_events("BEEP 500 200"), 1);
    EXPECT_FALSE(r.trace.first_with("ORVA MARKETING"));
    expect_back_in_suite(r);
}

TEST_F(ModuleRun, SecurityUserPastTheEndAllowsNothingAndIsToldOnce) {
    // User 1 may do everything, so if Free Memory opened for user 9, rights would have been taken
    // from a record that isn't his.
    install_.security_user(9).user(1, suite::SecurityUser::all("OWNER"));
    write_installation();
    // The notice, then Free Memory does nothing, then leave.
    RunResult r = run(" UF<Left>M");
    int notices = 0;
    // contains() gives a bool, which adds 0 or 1, so the sum is the number of snapshots that show
    // the notice.
    for (const auto& s : r.trace.snapshots) notices += s.contains("User 9 is not in the security file 'QKSECU.DAT'.");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(r.trace.first_with("AVAILABLE MEMORY"), nullptr);
    EXPECT_TRUE(r.trace.first_with("ORVA MARKETING"));
    expect_back_in_suite(r);
}

// The two attributes expected are taken from the first and the second slot, which is enough to see
// how far the file was read.
struct ColourFileCase {
    const char* name;
    std::string content;  // empty: a folder stands where the file should be
    int main_text;        // the attribute the screen is cleared in
    int input_text;
};

class ColourFiles : public ModuleRun, public ::testing::WithParamInterface<ColourFileCase> {};

TEST_P(ColourFiles, SlotsReadSoFarApplyAndFaultsKeepTheRest) {
    write_installation();
    const std::string path = install_.module_path() + "/QKMKT.CLR";
    if (GetParam().content.empty())
        std::filesystem::create_directory(path);
    else
        test::write_file(path, GetParam().content);
    RunResult r = run("M");
    ASSERT_FALSE(r.trace.snapshots.empty());
    const Snapshot& bar = r.trace.snapshots[0];
    EXPECT_TRUE(bar.contains("ORVA MARKETING"));
    // Column 10 of row 1 is drawn in the main text colour, or column 1 of row 10 in a y-first
    // view; the constructor order is x, y.
    EXPECT_EQ(bar.attribute(1, 10), GetParam().main_text);
    EXPECT_EQ(bar.attribute(1, 1), GetParam().input_text);
    expect_back_in_suite(r);
}

// The first line is a count and each later line a slot. In "23 112" the 23 is 0x17, the main text,
// and the 48 of the second slot is 0x30, the input text. With junk after the first slot 0x17
// applies and input text keeps 0x70; with a bad count both keep 0x1E and 0x70. Ten slots are
// announced but two are enough.
INSTANTIATE_TEST_SUITE_P(
    Files, ColourFiles,
    ::testing::Values(ColourFileCase{"unreadable", "", 0x1E, 0x70},
                      ColourFileCase{"two_slots_crlf", "10\r\n23 112\r\n48 112\r\n", 0x17, 0x30},
                      ColourFileCase{"junk_after_the_first_slot", "10\n23 112\nblue on green\n48 112\n", 0x17, 0x70},
                      ColourFileCase{"junk_count", "ten\n23 112\n", 0x1E, 0x70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleRun, ColourSelectionWithoutTheProgramEndsTheRun) {
    // A marked byte makes the later comparison sensitive to a configuration rebuilt from known
    // fields.
    install_.adjust_config([](ConfigRecord& c) { c.bytes()[100] = 0xA5; });
    write_installation();
    const std::string before = test::read_file(main_file("QKCFG.BIN"));
    RunResult r = run("UC ");
    EXPECT_EQ(r.exit_code, 0);
    const Snapshot* told = r.trace.first_with(" Cannot find HUEPICK.EXE to run.");
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->contains("  PRESS ANY KEY TO CONTINUE "));
    // Neither the colour program nor the suite is started: after the message is answered, the run
    // ends with code 0.
    EXPECT_EQ(r.trace.count_events("RUN"), 0);
    EXPECT_EQ(r.trace.events.back(), "END 0");
    EXPECT_EQ(test::read_file(main_file("QKCFG.BIN")), before);
}

TEST_F(ModuleRun, ColourSelectionRunsTheProgramInTheModuleFolderAndTakesItsColours) {
    write_installation();
    // The colour program writes the file in the folder it runs in, under a
    // name of its own case.
    write_program(install_.module_path() + "/HUEPICK.EXE",
                  "pwd > started_in.txt\nprintf '10\\n23 112\\n' > QKMKT.clr\n");
    RunResult r = run("UC<Left>M");
    // The event says wait, not replace: the module stays alive while the colour program runs and
    // takes over again afterwards.
    EXPECT_EQ(r.trace.count_events("RUN wait HUEPICK.EXE QKMKT"), 1);
    // canonical() resolves symbolic links, so the folder is compared by its real path.
    EXPECT_EQ(test::read_file(install_.module_path() + "/started_in.txt"),
              std::filesystem::canonical(install_.module_path()).string() + "\n");
    const auto& s = r.trace.snapshots;
    ASSERT_GE(s.size(), 3u);
    // Snapshot 1 is the open column before C is pressed, still in the old colour; 0x17 in snapshot
    // 2 is the 23 that the colour program wrote.
    EXPECT_EQ(s[1].attribute(1, 20), 0x1E);
    // Back on the menu in the new colours, the same column open again.
    EXPECT_EQ(s[2].attribute(1, 20), 0x17);
    EXPECT_TRUE(s[2].contains("Color Selection"));
    expect_back_in_suite(r);
}

// The colour program runs in the module folder, yet it appends to the trace
// and prints to the file that were named from the start directory.
TEST_F(ModuleRun, ProgramsStartedElsewhereGetTheTraceAndPrinterFileOfTheStart) {
    write_installation();
    // The script notes the two variables as it receives them, so the test sees what the module
    // passed on.
    write_program(install_.module_path() + "/HUEPICK.EXE", "printf '%s\\n' \"$QK_TRACE\" \"$QK_PRINTER\" > seen.txt\n");
    test::RunOptions options;
    options.directory = dir_.path();
    // Both names are relative on purpose: started in the module folder, a program would resolve
    // them there unless the module first made them absolute. The options are built here because
    // run() has no place for these two variables.
    options.env = {{"QK_TODAY", today_}, {"QK_TRACE", "run.trace"}, {"QK_PRINTER", "OUT.PRN"}};
    test::run_script("qkmkt", {"1", "0", "QK"}, "UC<Left>M", options);
    const std::string start = std::filesystem::canonical(dir_.path()).string();
    EXPECT_EQ(test::read_file(install_.module_path() + "/seen.txt"), start + "/run.trace\n" + start + "/OUT.PRN\n");
    // The trace is read from the file in the start directory, since QK_TRACE was set by hand. It
    // has to hold the events from before and after the colour program, down to the return to the
    // suite.
    const test::Trace t = test::parse_trace(test::read_file(dir_ / "run.trace"));
    EXPECT_EQ(t.count_events("RUN wait HUEPICK.EXE QKMKT"), 1);
    ASSERT_FALSE(t.events.empty());
    EXPECT_EQ(t.events.back(), "RUN replace QK.EXE 1 0 QK");
}

}  // namespace
}  // namespace qk
