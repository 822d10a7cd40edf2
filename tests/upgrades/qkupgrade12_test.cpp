// The release 1.2 upgrade run as the real program over files written in the
// old formats by the suite's stand-in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_lock.h"
#include "records/history.h"
#include "records/release_1_2.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/terms.h"
#include "suite/old_release_files.h"
#include "suite/record_io.h"
#include "tests/suite/bytes.h"
#include "tests/support/case_name.h"
#include "tests/support/record_files.h"
#include "tests/upgrades/release12_fixture.h"
#include "tests/upgrades/upgrade_run.h"

namespace qk {
namespace {

using test::bytes_of;
using test::release12_files;
using test::expect_screen;
using test::RunResult;

// Runs the upgrade program on a temporary data directory and compares its screens, its exit code
// and the bytes of its files. The tests write old order, line and history files, pass one key for
// each wait and read back the new order, history, sales tax and terms files. A complete run waits
// three times, hence "abc"; a refusal or an early error needs "ab". Exit code 0 covers both a
// finished run and a refusal to overwrite, 1 a failure, and 3 a key script that ran out. Because a
// run that does not finish must change nothing, many tests compare the directory before and after.
const std::string smiley = "\u263A";  // the byte 1 of a reserved key

// The files have no header of their own: record n starts at n times the record size, and the file
// length tells how many records there are, record 0 included.
constexpr std::size_t header_size = SalesOrderHeader::size;
constexpr std::size_t history_size = SalesOrderHistoryRecord::size;

class Upgrade12 : public test::UpgradeRun {
protected:
    // The two default arguments are the drive letter and the directory on it. Tests of other
    // drives pass their own, along with the environment variable that maps the drive to a folder.
    RunResult run(const std::string& keys, const std::vector<std::string>& args = {"C", "\\DATA"},
                  const std::map<std::string, std::string>& env = {}) {
        return UpgradeRun::run("qkupgrade12", keys, args, env);
    }
    // Reads the file afresh on each call, so it shows what is on disk now. Record 0 is the
    // reserved one and orders start at 1. A record past the end throws and fails the test rather
    // than reading stray memory.
    SalesOrderHeader header(std::int32_t n) const {
        return suite::read_records<SalesOrderHeader>(data_file("QKSON.DAT")).at(static_cast<std::size_t>(n));
    }
    SalesOrderHistoryRecord history(std::int32_t n) const {
        return suite::read_records<SalesOrderHistoryRecord>(data_file("QKSOHIN.DAT")).at(static_cast<std::size_t>(n));
    }
};

// The full run adds to this screen without clearing it, so the later expected screens are built by
// appending to these four rows. Refusals and errors appear on a cleared screen without them.
const std::vector<std::string> banner{"", " UPGRADE from 1.2 - Upgrade Sales Order & Sales Order History files with",
                                      " additional fields.", " Press any key"};

TEST_F(Upgrade12, ScreensOfACompleteRun) {
    release12_files().write(data_dir());
    const RunResult r = run("abc");
    EXPECT_EQ(r.exit_code, 0);
    // There is one snapshot for each of the three waits and one more at the end of the program.
    ASSERT_EQ(r.trace.snapshots.size(), 4u);
    expect_screen(r.trace.snapshots[0], banner);
    std::vector<std::string> orders = banner;
    // The reserved record is listed like an order. Its ten-character key starts with byte 1, which
    // the screen shows as the smiley, followed by the digits 2 to 0.
    orders.insert(orders.end(), {" Sales Ord.#", " " + smiley + "234567890", " A100", " B200", "",
                                 " New Sales Order file \"QKSON.DAT\" created.", " Press any key"});
    expect_screen(r.trace.snapshots[1], orders);
    std::vector<std::string> done = orders;
    done.insert(done.end(), {" S/O History #", " " + smiley + "234567890", " H1", "",
                             " New Sales Order History file \"QKSOHIN.DAT\" created.", " Sales Tax File Initialized ",
                             " Terms File Initialized ", " Press any key"});
    expect_screen(r.trace.snapshots[2], done);
    // Positions count from 1. The screen holds 4 + 7 + 8 = 19 rows, and the last one has 14
    // characters, which leaves the cursor in column 15 of row 19.
    EXPECT_EQ(r.trace.snapshots[2].cursor_x, 15);
    EXPECT_EQ(r.trace.snapshots[2].cursor_y, 19);
    EXPECT_EQ(r.trace.events.back(), "END 0");
}

TEST_F(Upgrade12, OrdersGetTheirTotalsFromTheirLinesAndNoneFromTheOrderBefore) {
    release12_files().write(data_dir());
    ASSERT_EQ(run("abc").exit_code, 0);
    const std::string bytes = file("QKSON.DAT");
    // The reserved record and two orders. An order that was dropped or written twice would change
    // the length.
    ASSERT_EQ(bytes.size(), 3 * header_size);
    EXPECT_EQ(header(0), SalesOrderHeader::reserved());

    const SalesOrderHeader a = header(1);
    EXPECT_EQ(a.so_no(), "A100");
    EXPECT_DOUBLE_EQ(a.price(), 25.00);
    EXPECT_DOUBLE_EQ(a.discount(), 2.00);
    EXPECT_DOUBLE_EQ(a.sales_tax(), 1.15);
    // 25 - 2 + 1.15 = 24.15, which leaves nothing for shipping on this order.
    EXPECT_DOUBLE_EQ(a.total(), 24.15);
    EXPECT_EQ(a.terms_rec(), 0);
    EXPECT_EQ(a.remarks(), "FIRST ORDER");
    EXPECT_DOUBLE_EQ(a.material_cost(), 4.5);

    const SalesOrderHeader b = header(2);
    EXPECT_EQ(b.so_no(), "B200");
    EXPECT_DOUBLE_EQ(b.price(), 7.00);
    // B200 is converted right after A100, so a discount or tax left over from A100 would show
    // here.
    EXPECT_DOUBLE_EQ(b.discount(), 0);
    EXPECT_DOUBLE_EQ(b.sales_tax(), 0);
    // The 3.25 above the price is the order's shipping, as discount and tax are both 0.
    EXPECT_DOUBLE_EQ(b.total(), 10.25);
}

// Compares raw bytes rather than fields, so a mistake made in both the writing and the reading of
// the new layout cannot hide itself.
TEST_F(Upgrade12, LinksMoveAndFlagBytesFollowByteForByte) {
    const suite::Release12Files old = release12_files();
    old.write(data_dir());
    ASSERT_EQ(run("abc").exit_code, 0);
    const std::string bytes = file("QKSON.DAT");
    const std::vector<Release12SalesOrderHeader> before = old.order_records();
    // Starts at 1 because record 0 is replaced by the reserved record of the new layout and not
    // converted.
    for (std::size_t n = 1; n < before.size(); ++n) {
        const std::size_t at = n * header_size;
        // 206 bytes reach just to the end of the flag block, which takes the 25 bytes from 181 to
        // 205.
        const std::string old_bytes(reinterpret_cast<const char*>(before[n].bytes().data()), 206);
        EXPECT_EQ(test::i16_at(bytes, at + 11), test::i16_at(old_bytes, 11)) << "own record, order " << n;
        // The two bytes at 19 are new. They push the order item link from 19 to 21 and the first
        // line link from 21 to 23.
        EXPECT_EQ(test::i16_at(bytes, at + 19), 0) << "terms, order " << n;
        EXPECT_EQ(test::i16_at(bytes, at + 21), test::i16_at(old_bytes, 19)) << "order item, order " << n;
        EXPECT_EQ(test::i16_at(bytes, at + 23), test::i16_at(old_bytes, 21)) << "first line, order " << n;
        // The flag block moves as a whole from byte 181 to byte 198, spare bytes included.
        EXPECT_EQ(bytes.substr(at + 198, 25), old_bytes.substr(181, 25)) << "flags, order " << n;
    }
    // The same record read by field this time, to tie the byte positions above to the accessors
    // and to known values.
    const SalesOrderHeader a = header(1);
    EXPECT_EQ(a.so_item_rec(), 9);
    EXPECT_EQ(a.first_line_link(), 1);
    EXPECT_EQ(a.inventory_so(), 'Y');
    EXPECT_EQ(a.printed(), 'Y');
    EXPECT_EQ(a.revision(), 2);
    EXPECT_EQ(a.status(), 20);
    // The lines of A100 are records 1 and 2, so the chain of B200 starts at record 3. Line numbers
    // stay valid because the line file is not rewritten.
    EXPECT_EQ(header(2).first_line_link(), 3);
}

TEST_F(Upgrade12, HistoryRecordsAreConverted) {
    release12_files().write(data_dir());
    ASSERT_EQ(run("abc").exit_code, 0);
    ASSERT_EQ(file("QKSOHIN.DAT").size(), 2 * history_size);
    EXPECT_EQ(history(0), SalesOrderHistoryRecord::reserved());
    const SalesOrderHistoryRecord h = history(1);
    EXPECT_EQ(h.so_no(), "H1");
    EXPECT_EQ(h.customer_rec(), 3);
    EXPECT_EQ(h.terms_text(), " 2.0% 10 NET 30");
    EXPECT_FLOAT_EQ(h.discount_pct(), 10);
    EXPECT_FLOAT_EQ(h.tax_rate(), 5);
    EXPECT_DOUBLE_EQ(h.price(), 100);
    EXPECT_DOUBLE_EQ(h.discount(), 0);
    // Five percent of the whole price of 100, although the record also has a discount rate of 10.
    // With 3 for shipping the total is 108.
    EXPECT_DOUBLE_EQ(h.sales_tax(), 5);
    EXPECT_DOUBLE_EQ(h.shipping(), 3);
    EXPECT_DOUBLE_EQ(h.total(), 108);
    EXPECT_DOUBLE_EQ(h.labor_cost(), 12.5);
    EXPECT_EQ(h.inventory_so(), 'Y');
    EXPECT_EQ(h.revision(), 1);
}

TEST_F(Upgrade12, SalesTaxAndTermsFilesHoldOnlyTheirRecordZero) {
    release12_files().write(data_dir());
    ASSERT_EQ(run("abc").exit_code, 0);
    std::string tax(SalesTaxRecord::size, '\0');
    // The octal escape takes three digits at most, so the A after it stays a letter. Written as a
    // hexadecimal escape, it would swallow the A and the B as further digits.
    tax.replace(0, 3, "\001AB");
    EXPECT_EQ(file("QKST.DAT"), tax);
    std::string terms(TermsRecord::size, '\0');
    terms[0] = '\x01';
    EXPECT_EQ(file("QKTM.DAT"), terms);
}

TEST_F(Upgrade12, TheOldFilesStayAsTheyWere) {
    release12_files().write(data_dir());
    const auto before = data_files();
    ASSERT_EQ(run("abc").exit_code, 0);
    // A copy to strike names from: each old file is compared and removed, and what remains is what
    // the run added.
    auto after = data_files();
    for (const auto& [name, bytes] : before) {
        EXPECT_EQ(after.at(name), bytes) << name;
        after.erase(name);
    }
    std::vector<std::string> added;
    for (const auto& entry : after) added.push_back(entry.first);
    // The list is exact, so a work file or lock file left behind in the directory fails the test
    // as well. The names are in the order in which the directory listing is walked.
    EXPECT_EQ(added, (std::vector<std::string>{"QKSOHIN.DAT", "QKSON.DAT", "QKST.DAT", "QKTM.DAT"}));
}

// Upgrade12 already derives from the test base class, so just the parameter interface is added.
// TestWithParam would bring in that base a second time.
class Upgrade12MissingInput : public Upgrade12, public ::testing::WithParamInterface<std::string> {};

TEST_P(Upgrade12MissingInput, ExitsOneAndChangesNothing) {
    release12_files().omit(GetParam()).write(data_dir());
    // A QKSON.DAT as the module's initialization leaves it may be replaced,
    // but not by a run that fails.
    suite::write_records(data_file("QKSON.DAT"), std::vector{SalesOrderHeader::reserved()});
    const auto before = data_files();
    const RunResult r = run("ab");
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(r.trace.snapshots.size(), 3u);
    // This is already the second screen, whichever file is missing. All three inputs are therefore
    // looked for before the first order is listed, the history file included.
    expect_screen(r.trace.snapshots[1], {"", "", " Can't locate file " + GetParam(), "", " Press any key"});
    EXPECT_EQ(r.trace.events.back(), "END 1");
    EXPECT_EQ(data_files(), before);
}

// Test names may not contain a dot, so the file name goes through case_name() first.
INSTANTIATE_TEST_SUITE_P(Files, Upgrade12MissingInput, ::testing::Values("QKSO.DAT", "QKSOLN.DAT", "QKSOHI.DAT"),
                         [](const auto& info) { return test::case_name(info.param); });

TEST_F(Upgrade12, ARunStoppedBeforeItsEndChangesNothing) {
    release12_files().write(data_dir());
    suite::write_records(data_file("QKSON.DAT"), std::vector{SalesOrderHeader::reserved()});
    const auto before = data_files();
    // The key script ends at the wait after the orders are listed.
    const RunResult r = run("a");
    // Exit code 3 comes from the script running out of keys at a wait, not from an error the
    // upgrade found.
    EXPECT_EQ(r.exit_code, 3);
    // The screen already says the order file was created, yet the checks below find the old one.
    // The message comes before the files are put in place, which happens after this wait.
    EXPECT_TRUE(r.trace.last().contains(" New Sales Order file \"QKSON.DAT\" created."));
    const auto after = data_files();
    for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
    for (const char* name : {"QKSOHIN.DAT", "QKST.DAT", "QKTM.DAT"}) EXPECT_FALSE(exists(name)) << name;
}

// The refusal counts as an orderly end with exit code 0. The order file is the one named because
// it now holds A100 and B200; the tax and terms files hold just their record 0 and would not stop
// a second run.
TEST_F(Upgrade12, ASecondRunRefusesAndChangesNothing) {
    release12_files().write(data_dir());
    ASSERT_EQ(run("abc").exit_code, 0);
    const auto before = data_files();
    const RunResult r = run("ab");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.trace.snapshots.size(), 3u);
    expect_screen(r.trace.snapshots[1],
                  {"", "", " The file QKSON.DAT already holds converted data.", "",
                   " Running this program a second time would overwrite it.", " Program aborted.", " Press any key."});
    EXPECT_EQ(data_files(), before);
}

// Each file the upgrade writes is refused once it holds something entered
// in the current release; only reserved and free records may be replaced.
struct EnteredFile {
    std::string name;
    std::string bytes;
};

// These helpers return a file as plain bytes, so that four different record types fit into one
// parameter type. The first three put one entered record behind the reserved one.
EnteredFile entered_tax_code() {
    SalesTaxRecord code;
    code.set_tax_code("NY");
    return {"QKST.DAT", bytes_of(SalesTaxRecord::reserved()) + bytes_of(code)};
}
EnteredFile entered_terms() {
    TermsRecord terms;
    terms.set_terms_code("A");
    return {"QKTM.DAT", bytes_of(TermsRecord::reserved()) + bytes_of(terms)};
}
EnteredFile entered_history() {
    SalesOrderHistoryRecord closed;
    closed.set_so_no("N1");
    return {"QKSOHIN.DAT", bytes_of(SalesOrderHistoryRecord::reserved()) + bytes_of(closed)};
}
// Here the order lies in record 0 itself, with no reserved record. The check has to look at what
// record 0 holds instead of skipping it as reserved.
EnteredFile entered_order_in_reserved() {
    SalesOrderHeader order;
    order.set_so_no("Z0");
    return {"QKSON.DAT", bytes_of(order)};
}

class Upgrade12EnteredData : public Upgrade12, public ::testing::WithParamInterface<EnteredFile> {};

// The other output files do not exist in these runs, so the refusal can come from nothing but the
// file under test. Naming it on the screen proves the right one was found.
TEST_P(Upgrade12EnteredData, IsNeverOverwritten) {
    release12_files().write(data_dir());
    test::write_file(data_file(GetParam().name), GetParam().bytes);
    const auto before = data_files();
    const RunResult r = run("ab");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.trace.last().contains(" The file " + GetParam().name + " already holds converted data."));
    EXPECT_EQ(data_files(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, Upgrade12EnteredData,
                         ::testing::Values(entered_tax_code(), entered_terms(), entered_history(),
                                           entered_order_in_reserved()),
                         [](const auto& info) { return test::case_name(info.param.name); });

// Covers the states that count as holding no data: the reserved record with a free one behind it,
// the reserved record alone, and a file of length zero.
TEST_F(Upgrade12, FilesHoldingOnlyReservedAndFreeRecordsAreReplaced) {
    release12_files().write(data_dir());
    suite::write_records(data_file("QKSON.DAT"), std::vector{SalesOrderHeader::reserved(), SalesOrderHeader{}});
    suite::write_records(data_file("QKSOHIN.DAT"), std::vector{SalesOrderHistoryRecord::reserved()});
    suite::write_records(data_file("QKST.DAT"), std::vector{SalesTaxRecord::reserved()});
    test::write_file(data_file("QKTM.DAT"), "");
    ASSERT_EQ(run("abc").exit_code, 0);
    EXPECT_EQ(header(1).so_no(), "A100");
    EXPECT_EQ(history(1).so_no(), "H1");
    // The length is given because the text ends in a zero byte, at which a plain C string would
    // stop.
    EXPECT_EQ(file("QKST.DAT").substr(0, 4), std::string("\001AB\0", 4));
    EXPECT_EQ(file("QKTM.DAT").size(), TermsRecord::size);
}

// Record 0 exists here but is blank. It is not taken for an order, so nothing is appended and the
// files keep their usual lengths of three and two records.
TEST_F(Upgrade12, AnEmptyOldRecordZeroBecomesTheReservedRecord) {
    release12_files().order_record_zero({}).history_record_zero({}).write(data_dir());
    const RunResult r = run("abc");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(header(0), SalesOrderHeader::reserved());
    EXPECT_EQ(history(0), SalesOrderHistoryRecord::reserved());
    EXPECT_EQ(file("QKSON.DAT").size(), 3 * header_size);
    EXPECT_EQ(file("QKSOHIN.DAT").size(), 2 * history_size);
}

// Record 0 of the new files is reserved, so an order stored there would be lost if it stayed. It
// goes behind the others, as record 3 after A100 and B200, and the history record likewise becomes
// record 2.
TEST_F(Upgrade12, AnOrderKeptInOldRecordZeroMovesToTheEnd) {
    suite::Release12OrderSpec zero;
    zero.so_no = "Z0";
    zero.shipping = 2;
    suite::Release12HistorySpec closed;
    closed.so_no = "ZH";
    closed.price = 10;
    release12_files()
        .order_record_zero(suite::make_release12_order(zero))
        .history_record_zero(suite::make_release12_history(closed))
        .write(data_dir());
    const RunResult r = run("abc");
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_EQ(file("QKSON.DAT").size(), 4 * header_size);
    EXPECT_EQ(header(0), SalesOrderHeader::reserved());
    const SalesOrderHeader moved = header(3);
    EXPECT_EQ(moved.so_no(), "Z0");
    // The order's own record number has to follow the move, or it would still point at the
    // reserved record.
    EXPECT_EQ(moved.self_rec(), 3);
    EXPECT_EQ(moved.first_line_link(), 0);
    // No lines, so the price is 0 and the total is the shipping alone.
    EXPECT_DOUBLE_EQ(moved.total(), 2);
    ASSERT_EQ(file("QKSOHIN.DAT").size(), 3 * history_size);
    EXPECT_EQ(history(0), SalesOrderHistoryRecord::reserved());
    EXPECT_EQ(history(2).so_no(), "ZH");
    EXPECT_DOUBLE_EQ(history(2).total(), 10);
    EXPECT_TRUE(r.trace.snapshots[1].contains(" Z0        "));
}

TEST_F(Upgrade12, EmptyOldFilesGiveFilesOfTheirReservedRecord) {
    // Files of length zero are valid input, unlike missing ones, and do not even need a record 0.
    for (const char* name : {"QKSO.DAT", "QKSOLN.DAT", "QKSOHI.DAT"}) test::write_file(data_file(name), "");
    ASSERT_EQ(run("abc").exit_code, 0);
    EXPECT_EQ(file("QKSON.DAT"), bytes_of(SalesOrderHeader::reserved()));
    EXPECT_EQ(file("QKSOHIN.DAT"), bytes_of(SalesOrderHistoryRecord::reserved()));
}

TEST_F(Upgrade12, ADamagedLineChainIsReportedAndItsLinesBeforeCount) {
    const suite::Release12Files old = release12_files();
    old.write(data_dir());
    // A100's second line points past the end of the line file.
    SalesOrderLine second = old.line_records()[2];
    second.set_next_line_link(500);
    // Overwrites record 2 in the finished file, which leaves the rest of the old data as the
    // fixture wrote it.
    suite::write_record_at(data_file("QKSOLN.DAT"), 2, second);
    const RunResult r = run("abc");
    ASSERT_EQ(r.exit_code, 0);
    const std::string note = "  Line chain damaged at record 500; totals of the lines before it";
    // Rows count from 1: four rows of banner, the heading and the reserved record come first, so
    // A100 stands in row 7. The order number is padded to ten characters before the note.
    EXPECT_EQ(r.trace.snapshots[1].row(7), test::screen_of({" A100      " + note})[0]);
    // The second line is read before its bad link is followed, so both lines count and the price
    // is still 25. Damage is reported but does not fail the run.
    EXPECT_DOUBLE_EQ(header(1).price(), 25);
}

TEST_F(Upgrade12, FilesLockedByAnotherProgramAreNotReplaced) {
    release12_files().write(data_dir());
    DataLock other_program;
    // Has to stay alive until the run is over, since it stands for the other program holding the
    // lock.
    const auto section = other_program.acquire(data_dir());
    ASSERT_TRUE(section);
    const auto before = data_files();
    const RunResult r = run("abc");
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(r.trace.snapshots.size(), 4u);
    // The error takes the place of the third screen. The lock is thus asked for after the second
    // key, so a user reading the earlier screens does not keep others out.
    expect_screen(r.trace.snapshots[2], {"", "", " File in use by another user - try again", "", " Press any key"});
    EXPECT_EQ(data_files(), before);
}

// Both the drive and the directory are needed. With fewer the program ends with code 0 before
// drawing a screen or writing any output.
TEST_F(Upgrade12, FewerThanTwoArgumentsDoNothing) {
    release12_files().write(data_dir());
    const auto before = data_files();
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"C"}}) {
        const RunResult r = run("abc", args);
        EXPECT_EQ(r.exit_code, 0) << args.size();
        EXPECT_TRUE(r.trace.snapshots.empty()) << args.size();
        EXPECT_EQ(r.stdout_text, "");
        EXPECT_EQ(r.stderr_text, "");
    }
    EXPECT_EQ(data_files(), before);
}

TEST_F(Upgrade12, ADirectoryThatCannotBeEnteredIsNotReplacedByAnother) {
    // The old files lie in the start directory too: they must not be used.
    release12_files().write(drive_.path());
    const RunResult r = run("ab", {"C", "\\NODATA"});
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(r.trace.snapshots.size(), 3u);
    expect_screen(r.trace.snapshots[1], {"", "", " Can't locate directory C:\\NODATA", "", " Press any key"});
    // Falling back to the start directory would have found usable old files there and created this
    // one.
    EXPECT_FALSE(std::filesystem::exists(drive_ / "QKSON.DAT"));
}

TEST_F(Upgrade12, TheDriveLetterSelectsTheDrivesFolder) {
    test::TempDir drive_d;
    std::filesystem::create_directory(drive_d / "SALES");
    release12_files().write(drive_d / "SALES");
    // Both arguments are in lower case while the folder and the variable are in upper case, so
    // neither the drive letter nor the directory depends on case.
    const RunResult r = run("abc", {"d", "\\sales"}, {{"QK_DRIVE_D", drive_d.path()}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(drive_d / "SALES/QKSON.DAT"));
    // The default directory on drive C must stay without output; otherwise the drive argument
    // would have been ignored.
    EXPECT_FALSE(exists("QKSON.DAT"));
}

}  // namespace
}  // namespace qk
