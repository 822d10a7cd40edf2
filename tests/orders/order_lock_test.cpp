// The order entries write in a locked section: with the data directory's
// lock held by another program they show the busy message and write
// nothing; under the lock a new header's number and record are taken afresh.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "entry/record_entry.h"
#include "orders/order_entry_screens.h"
#include "orders/sales_order_files.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "suite/calendar_file.h"
#include "tests/frame/item_test_rig.h"

namespace qk {
namespace {

using namespace std::chrono_literals;
using test::ModuleRig;
using test::write_records_file;

// Another program holding the lock of a folder while the object lives.
class LockHolder {
public:
    // Forks a child that takes the folder's lock through a DataLock of its own. The parent waits
    // in read() for one byte, which the child writes after its acquire, so the child has been
    // through acquire by the time the constructor returns.
    explicit LockHolder(const std::string& folder) {
        int ready[2];
        // With no pipe nothing is forked, pid_ stays -1 and the destructor has nothing to end.
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            DataLock other(0ms);
            // The section has to stay a named local: it must live through the sleep below for the
            // lock to stay held.
            auto section = other.acquire(folder);
            (void)!::write(ready[1], "1", 1);
            // The destructor normally kills the child long before this runs out. The limit makes
            // the child go away by itself if the test program dies first.
            std::this_thread::sleep_for(20s);
            ::_exit(0);
        }
        // The byte's value is not used; only its arrival counts.
        char c = 0;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() {
        // kill() with 0 or -1 would signal a whole group of processes, so only a real child's id
        // may get past this line.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

// Each file starts with its reserved record, so the one record added after it is record 1, the
// number that links such as the customer's terms record use. The order file gets the reserved
// record alone: record 1 lies just past its end and is free to be claimed.
void write_masters(ModuleRig& rig) {
    rig.m().clock().set_today({1996, 3, 15});
    suite::write_calendar(rig.path("QKCAL.DAT"), suite::build_calendar({{1996, 1}, {1996, 12}, {}, 1}));
    rig.m().display.calendar_path = rig.path("QKCAL.DAT");
    CustomerRecord c;
    c.set_customer_no(15);
    c.set_salesperson_no(7);
    c.set_terms_rec(1);
    c.set_credit_limit(1000);
    write_records_file<CustomerRecord>(rig.path("QKCU.DAT"), {CustomerRecord::reserved(), c});
    SalespersonRecord s;
    s.set_salesperson_no(7);
    write_records_file<SalespersonRecord>(rig.path("QKSP.DAT"), {SalespersonRecord::reserved(), s});
    MarketingAccountRecord a;
    a.set_account_no(100);
    write_records_file<MarketingAccountRecord>(rig.path("QKSAC.DAT"), {MarketingAccountRecord::reserved(), a});
    TermsRecord t;
    t.set_terms_code("N");
    write_records_file<TermsRecord>(rig.path("QKTM.DAT"), {TermsRecord::reserved(), t});
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved()});
    rig.m().config.set_inventory_account_no(100);
}

// Customer 15 is the one in write_masters, and F1 ends the form. Where the header is refused, the
// test appends an "x" for the pause at the message, because the rig needs a key for each pause.
const std::string header_keys = "15<Enter><Enter>VAN<Down><Down><Down><Down><Down><Down>04/01/96<F1>";

TEST(OrderEntryLock, ANewHeaderIsNotWrittenWhileAnotherProgramHoldsTheLock) {
    ModuleRig rig(header_keys + "x");
    write_masters(rig);
    // The holder keeps the lock for up to 20 s, so a wait of 100 ms is sure to run out and keeps
    // the test short.
    rig.m().data_lock.set_wait(100ms);
    LockHolder holder(rig.dir().path());
    SalesOrderHeader header;
    header.set_so_no("A1");
    OrderHeaderEntry e = OrderHeaderEntry::for_new_order(1, header);
    // The result is 1 when the header was not stored and 0 when it was.
    EXPECT_EQ(entry::enter_record(rig.m(), e), 1);
    EXPECT_TRUE(rig.was_shown("File in use by another user - try again"));
    // One record's length means that only the reserved record is there.
    EXPECT_EQ(test::read_file(rig.path("QKSON.DAT")).size(), SalesOrderHeader::size);
}

TEST(OrderEntryLock, ANumberOpenedMeanwhileByAnotherClerkIsRefusedWhenTheHeaderIsStored) {
    ModuleRig rig(header_keys + "x");
    write_masters(rig);
    SalesOrderHeader header;
    header.set_so_no("A1");
    // The entry is made while record 1 and number A1 are both free. What it found then is out of
    // date once the other clerk's header is written below.
    OrderHeaderEntry e = OrderHeaderEntry::for_new_order(1, header);
    // While the form is typed, another clerk stores order A1 in record 1.
    SalesOrderHeader other;
    other.set_so_no("A1");
    other.set_status(SalesOrderStatus::open);
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved(), other});
    // Taken after the other clerk's write, so the comparison at the end shows that this header was
    // not overwritten and nothing was appended.
    const std::string before = test::read_file(rig.path("QKSON.DAT"));
    EXPECT_EQ(entry::enter_record(rig.m(), e), 1);
    EXPECT_TRUE(rig.was_shown(" This Sales Order number is already in use."));
    EXPECT_EQ(test::read_file(rig.path("QKSON.DAT")), before);
}

TEST(OrderEntryLock, ARecordTakenMeanwhileSendsTheNewHeaderToTheNextFreeOne) {
    // No "x" here: the header is stored, so there is no message to answer.
    ModuleRig rig(header_keys);
    write_masters(rig);
    SalesOrderHeader header;
    header.set_so_no("A2");
    OrderHeaderEntry e = OrderHeaderEntry::for_new_order(1, header);
    SalesOrderHeader other;
    other.set_so_no("B7");
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved(), other});
    EXPECT_EQ(entry::enter_record(rig.m(), e), 0);
    // Record 1 was asked for but holds B7 by now. The file ends after record 1, so the header goes
    // to record 2 and the file grows to three records.
    EXPECT_EQ(e.header_rec(), 2);
    const std::string son = test::read_file(rig.path("QKSON.DAT"));
    ASSERT_EQ(son.size(), 3 * SalesOrderHeader::size);
    EXPECT_EQ(test::record_in<SalesOrderHeader>(son, 1).so_no(), "B7");
    EXPECT_EQ(test::record_in<SalesOrderHeader>(son, 2).so_no(), "A2");
}

TEST(OrderEntryLock, TheNewHeadersRecordIsTheOneAskedForWhileItIsFree) {
    ModuleRig rig;
    write_masters(rig);
    SalesOrderHeader live, free;
    live.set_so_no("X1");
    write_records_file<SalesOrderHeader>(rig.path("QKSON.DAT"), {SalesOrderHeader::reserved(), live, free, free});
    // The file holds X1 in record 1 and free records 2 and 3. Asking for 3 gives 3, asking for the
    // taken 1 gives the first free one, 2, and 4 is accepted as the record just past the end.
    EXPECT_EQ(claim_new_header(rig.m(), "Y1", 3), 3);
    EXPECT_EQ(claim_new_header(rig.m(), "Y1", 1), 2);
    EXPECT_EQ(claim_new_header(rig.m(), "Y1", 4), 4);
    // The number is checked as well as the record: X1 is in use, so the answer is 0 although
    // record 2 is free.
    EXPECT_EQ(claim_new_header(rig.m(), "X1", 2), 0);
    // Once a search of the run found no free record, new headers go to the end.
    rig.m().flags.no_free_so_header = true;
    // Records 2 and 3 are still free but are not searched for. The answer 4 also shows that the
    // earlier claims wrote nothing: the file still has four records.
    EXPECT_EQ(claim_new_header(rig.m(), "Y1", 1), 4);
}

}  // namespace
}  // namespace qk
