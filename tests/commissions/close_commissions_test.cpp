// Closing the commissions: the history records, the salespersons set back
// to zero, the date of the close, and what happens when the close cannot
// be done or a write fails.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "commissions/close_commissions.h"
#include "platform/file_faults.h"
#include "platform/leave.h"
#include "tests/commissions/commission_fixture.h"
#include "tests/frame/item_test_rig.h"
#include "tests/reports/report_rig.h"

namespace qk {
namespace {

using test::ReportRig;

// Continue, no hard copy.
constexpr const char* close_keys = "YN";

class CloseCommissions : public ::testing::Test {
protected:
    // Runs even when a failed assertion ends a test early, so an armed fault cannot reach the next
    // test.
    void TearDown() override { file_faults::disarm(); }

    static void write_files(const ReportRig& rig) {
        test::write_salespersons(rig.dir());
        test::write_history(rig.dir());
    }
    static std::string file(const ReportRig& rig, const std::string& name) { return test::read_file(rig.path(name)); }

    // The salesperson as the close leaves it: the period back to zero, the
    // rest as it was, its own record number stored.
    static SalespersonRecord zeroed(SalespersonRecord s, std::int16_t rec) {
        s.set_bookings(0);
        s.set_shipments(0);
        s.set_commission(0);
        s.set_self_rec(rec);
        return s;
    }
    // The history record expected for a salesperson: the figures as they stood before they were
    // set to zero, the rates they were earned at, and the same date the configuration is expected
    // to hold after the close.
    static CommissionHistoryRecord closed(const SalespersonRecord& s, std::int16_t rec) {
        CommissionHistoryRecord r;
        r.set_salesperson_rec(rec);
        r.set_bookings(s.bookings());
        r.set_shipments(s.shipments());
        r.set_booking_rate(s.booking_rate());
        r.set_shipping_rate(s.shipping_rate());
        r.set_commission(s.commission());
        r.set_last_activity_day(s.last_activity_day());
        r.set_closed_day(test::fixture_day("05/14/96"));
        return r;
    }
};

TEST_F(CloseCommissions, OneHistoryRecordPerSalespersonInLastNameOrderAndTheFiguresZeroed) {
    ReportRig rig(close_keys);
    write_files(rig);
    const std::string history_before = file(rig, "QKCH.DAT");
    close_commissions(rig.m());

    // ADAMS (record 4), JONES (2), SMITH (1) after the periods already there.
    const std::string history = file(rig, "QKCH.DAT");
    // Stops the test on a wrong size, because substr below would throw if the file had become
    // shorter than it was. The 3 is one record for each salesperson on file.
    ASSERT_EQ(history.size(), history_before.size() + 3 * CommissionHistoryRecord::size);
    EXPECT_EQ(history.substr(0, history_before.size()), history_before);
    EXPECT_EQ(history.substr(history_before.size()), test::bytes_of(closed(test::adams(), 4)) +
                                                         test::bytes_of(closed(test::jones(), 2)) +
                                                         test::bytes_of(closed(test::smith(), 1)));

    const std::string salespersons = file(rig, "QKSP.DAT");
    EXPECT_EQ(test::record_in<SalespersonRecord>(salespersons, 1), zeroed(test::smith(), 1));
    EXPECT_EQ(test::record_in<SalespersonRecord>(salespersons, 2), zeroed(test::jones(), 2));
    // Record 3 is a blank one between the salespersons. It has to stay equal to a default record,
    // so the close may not store a record number in it, and it has no history record above.
    EXPECT_EQ(test::record_in<SalespersonRecord>(salespersons, 3), SalespersonRecord());
    EXPECT_EQ(test::record_in<SalespersonRecord>(salespersons, 4), zeroed(test::adams(), 4));
    EXPECT_EQ(rig.m().config.last_commission_close(), "05/14/96");
}

TEST_F(CloseCommissions, TheQuestionsAndTheHardCopyComeFirst) {
    // Continue, a hard copy: the printer's questions, then the close.
    ReportRig rig(std::string("YY") + "<Enter><Enter>");
    write_files(rig);
    close_commissions(rig.m());
    const test::Trace trace = rig.trace();
    // Two snapshots are indexed below, so fewer must end the test here.
    ASSERT_GE(trace.snapshots.size(), 2u);
    EXPECT_TRUE(trace.snapshots[0].contains("This transfers Current Commissions to History, Continue? (Y/n)"));
    EXPECT_NE(trace.snapshots[0].row(1).find("CLOSE SALESPERSON COMMISSIONS"), std::string::npos);
    EXPECT_TRUE(trace.snapshots[1].contains("Do you want a hard copy of Current Commissions (Y/n)"));
    // The copy shows the figures before the close.
    const std::string printed = rig.printed();
    EXPECT_NE(printed.find("CURRENT COMMISSIONS"), std::string::npos);
    // The 13.00 agrees with the other figures of the row: 5 percent of 200.00 is 10.00, and 3
    // percent of 100.00 is 3.00.
    EXPECT_NE(printed.find(" SMITH             ANN             3    200.00    100.00   5.0   3.0     13.00"),
              std::string::npos);
    // The file holds zero although the copy shows 200.00, which proves that the printing came
    // before the close.
    EXPECT_EQ(test::record_in<SalespersonRecord>(file(rig, "QKSP.DAT"), 1).bookings(), 0);
}

TEST_F(CloseCommissions, NoAtTheFirstQuestionChangesNothing) {
    ReportRig rig("N");
    write_files(rig);
    // The files are kept as whole byte strings, so a change in any field of any record shows up in
    // the comparison.
    const std::string salespersons = file(rig, "QKSP.DAT");
    const std::string history = file(rig, "QKCH.DAT");
    close_commissions(rig.m());
    EXPECT_EQ(file(rig, "QKSP.DAT"), salespersons);
    EXPECT_EQ(file(rig, "QKCH.DAT"), history);
    EXPECT_EQ(rig.m().config.last_commission_close(), "");
}

TEST_F(CloseCommissions, WithAccountingInstalledOnlyTheMessageIsShown) {
    ReportRig rig("<Enter>");
    write_files(rig);
    // Set after the rig is built and before the close runs, which has to look at the flag before
    // it asks anything: the script holds a single key, for the message.
    rig.m().config.set_accounting_installed('Y');
    const std::string salespersons = file(rig, "QKSP.DAT");
    const std::string history = file(rig, "QKCH.DAT");
    close_commissions(rig.m());
    const test::Trace trace = rig.trace();
    // Exactly one screen means that neither question followed the message.
    ASSERT_EQ(trace.snapshots.size(), 1u);
    const test::Snapshot& shown = trace.snapshots[0];
    EXPECT_TRUE(shown.contains(" CLOSING IS NOW CONTROLLED BY ACCOUNTING CLOSINGS "));
    EXPECT_FALSE(shown.contains("Continue?"));
    EXPECT_EQ(file(rig, "QKSP.DAT"), salespersons);
    EXPECT_EQ(file(rig, "QKCH.DAT"), history);
    EXPECT_EQ(rig.m().config.last_commission_close(), "");
}

TEST_F(CloseCommissions, AnEmptyHistoryFileGetsItsReservedRecordFirst) {
    ReportRig rig(close_keys);
    test::write_salespersons(rig.dir());
    // The file exists with no bytes in it, which the close accepts; a missing file is a different
    // case, tested next.
    test::write_file(rig.path("QKCH.DAT"), "");
    close_commissions(rig.m());
    const std::string history = file(rig, "QKCH.DAT");
    // Four records: the reserved one, then one for each of the three salespersons. Without the
    // reserved record, ADAMS would land at record 0.
    ASSERT_EQ(history.size(), 4 * CommissionHistoryRecord::size);
    EXPECT_EQ(test::record_in<CommissionHistoryRecord>(history, 0), CommissionHistoryRecord::reserved());
    EXPECT_EQ(test::record_in<CommissionHistoryRecord>(history, 1), closed(test::adams(), 4));
}

TEST_F(CloseCommissions, AMissingHistoryFileLeavesTheModuleWithNothingChanged) {
    ReportRig rig(std::string(close_keys) + "<Enter>");
    test::write_salespersons(rig.dir());
    const std::string salespersons = file(rig, "QKSP.DAT");
    // The message is shown first and the exception follows, so the screen can still be checked
    // after the throw.
    EXPECT_THROW(close_commissions(rig.m()), LeaveModule);
    EXPECT_TRUE(rig.trace().last().contains("Can't open QKCH.DAT"));
    EXPECT_EQ(file(rig, "QKSP.DAT"), salespersons);
}

// One case of the failed write test: the suffix of the test's name, the number of the write that
// fails, and the message the user must then see.
struct FailedWrite {
    const char* name;
    std::uint64_t write;  // the write that fails: 1 the history, 2 on the salespersons
    const char* message;
};

// Takes the helpers and the disarming TearDown from the fixture and adds the parameter that TEST_P
// needs.
class CloseWriteFails : public CloseCommissions, public ::testing::WithParamInterface<FailedWrite> {};

// The close writes the history first and the salespersons after it. When write 2 fails the new
// history records are already in the file, and when write 4 fails two salespersons have been
// written as well. Both files must still end as they began; otherwise a second close would count
// the period twice or find its figures gone.
TEST_P(CloseWriteFails, NothingOfThePeriodIsLostOrCountedTwice) {
    ReportRig rig(std::string(close_keys) + "<Enter>");
    write_files(rig);
    const std::string salespersons = file(rig, "QKSP.DAT");
    const std::string history = file(rig, "QKCH.DAT");
    // Armed after the files are set up, so that write 1 is the first write of the close and not
    // one of the test's own.
    file_faults::arm({.fail_write = GetParam().write, .write_fault = file_faults::Fault::disk_full});
    close_commissions(rig.m());
    file_faults::disarm();
    EXPECT_EQ(file(rig, "QKSP.DAT"), salespersons);
    EXPECT_EQ(file(rig, "QKCH.DAT"), history);
    EXPECT_EQ(rig.m().config.last_commission_close(), "");
    EXPECT_TRUE(rig.trace().last().contains(GetParam().message));
}

// With three salespersons the writes are 1 for the history and 2 to 4 for the salespersons, so 4
// is the last chance to fail. The lambda turns the name into the test's suffix, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Writes, CloseWriteFails,
    ::testing::Values(FailedWrite{"History", 1, "CAN'T WRITE QKCH.DAT - COMMISSIONS NOT CLOSED"},
                      FailedWrite{"FirstSalesperson", 2, "CAN'T WRITE QKSP.DAT - COMMISSIONS NOT CLOSED"},
                      FailedWrite{"LastSalesperson", 4, "CAN'T WRITE QKSP.DAT - COMMISSIONS NOT CLOSED"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloseCommissions, AFullHistoryFileIsRefusedWithNothingWritten) {
    ReportRig rig(std::string(close_keys) + "<Enter>");
    test::write_salespersons(rig.dir());
    // 32765 records: three more would pass the most a file can hold.
    std::vector<CommissionHistoryRecord> periods(32764, test::period(1, 1, 1, "05/10/96", "05/13/96"));
    // The reserved record and 32764 periods make 32765; three more would make 32768.
    test::write_module_file(rig.path("QKCH.DAT"), CommissionHistoryRecord::reserved(), periods);
    const std::string salespersons = file(rig, "QKSP.DAT");
    const std::uint64_t size = file(rig, "QKCH.DAT").size();
    close_commissions(rig.m());
    EXPECT_EQ(file(rig, "QKSP.DAT"), salespersons);
    EXPECT_EQ(file(rig, "QKCH.DAT").size(), size);
    EXPECT_TRUE(rig.trace().last().contains("QKCH.DAT IS FULL - COMMISSIONS NOT CLOSED"));
}

TEST_F(CloseCommissions, ALockHeldElsewhereChangesNothing) {
    using namespace std::chrono_literals;
    ReportRig rig(std::string(close_keys) + "<Enter>");
    write_files(rig);
    // Must stay well below the 5 seconds the child holds the lock, or the close could get it after
    // all and go through.
    rig.m().data_lock.set_wait(100ms);
    const std::string salespersons = file(rig, "QKSP.DAT");
    const std::string history = file(rig, "QKCH.DAT");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The lock is held by a second process, as another user's would be. The pipe is made before
    // the fork so that both sides share it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        DataLock other(0ms);
        // `section` has to stay alive, since the lock is held through it; it is taken before the
        // byte is written to the pipe.
        auto section = other.acquire(rig.dir());
        (void)!::write(ready[1], "1", 1);
        // Keeps the lock until the parent kills the child, and lets the child end by itself if the
        // parent stops early.
        std::this_thread::sleep_for(5s);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has passed its acquire. Without this wait the close could run first
    // and find the lock free.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    close_commissions(rig.m());
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(rig.trace().last().contains("File in use by another user - try again"));
    EXPECT_EQ(file(rig, "QKSP.DAT"), salespersons);
    EXPECT_EQ(file(rig, "QKCH.DAT"), history);
    EXPECT_EQ(rig.m().config.last_commission_close(), "");
}

TEST_F(CloseCommissions, TodayOutsideTheCalendarClosesNothing) {
    // The calendar's message waits for a key.
    ReportRig rig(std::string(close_keys) + "<Enter>");
    write_files(rig);
    // Moved after the files are written, so their own dates stay in 1996 and just the day of the
    // close falls outside the calendar.
    rig.m().clock().set_today({2001, 5, 14});
    const std::string salespersons = file(rig, "QKSP.DAT");
    const std::string history = file(rig, "QKCH.DAT");
    close_commissions(rig.m());
    EXPECT_TRUE(rig.trace().last().contains("Todays date is not within the corp calender."));
    EXPECT_EQ(file(rig, "QKSP.DAT"), salespersons);
    EXPECT_EQ(file(rig, "QKCH.DAT"), history);
}

}  // namespace
}  // namespace qk
