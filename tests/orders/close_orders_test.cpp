// Closing completed orders: the history record built from the order, and
// the stops that leave an order whole when it cannot be closed whole.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "frame/data_lock_section.h"
#include "orders/close_orders.h"
#include "orders/history_file.h"
#include "platform/data_lock.h"
#include "platform/file_faults.h"
#include "records/customer.h"
#include "records/history.h"
#include "records/sales_tax.h"
#include "records/terms.h"
#include "tests/orders/order_files_fixture.h"

namespace qk::test {
namespace {

using namespace std::chrono_literals;

// The percentage is padded to four characters with one decimal and both day counts to two, so 2.0,
// 10 and 30 give " 2.0% 10 NET 30". A net of 120 is not cut but makes the text one character
// longer.
TEST(HistoryTermsText, WritesTheTermsOutOrZerosForNone) {
    const struct {
        float pct;
        std::int16_t days, net;
        const char* text;
    } cases[] = {
        {2.0f, 10, 30, " 2.0% 10 NET 30"},
        {0.0f, 0, 0, " 0.0%  0 NET  0"},
        {12.5f, 5, 120, "12.5%  5 NET 120"},
    };
    for (const auto& c : cases) {
        TermsRecord t;
        t.set_discount_pct(c.pct);
        t.set_discount_days(c.days);
        t.set_net_days(c.net);
        EXPECT_EQ(history_terms_text(t), c.text);
    }
}

TEST(HistoryRecordOf, TakesTheTaxRateOfTheCustomersCodeUnlessItIsExempt) {
    SalesOrderHeader h;
    h.set_so_no("A100");
    h.set_revision(3);
    SalesTaxRecord tax;
    tax.set_tax_rate(6.25f);
    CustomerRecord customer;
    // Just "Y" exempts a customer. An empty flag is taxed like "N", so a customer whose flag was
    // never filled in still gets the 6.25 rate.
    for (const auto& [exempt, rate] : {std::pair{"N", 6.25f}, std::pair{"Y", 0.0f}, std::pair{"", 6.25f}}) {
        customer.set_tax_exempt(exempt);
        const SalesOrderHistoryRecord r = history_record_of(h, TermsRecord{}, customer, tax);
        EXPECT_EQ(r.tax_rate(), rate) << "exempt '" << exempt << "'";
        EXPECT_EQ(r.so_no(), "A100");
        EXPECT_EQ(r.revision(), 3);
        // An empty terms record gives the text with zeros, not a blank one.
        EXPECT_EQ(r.terms_text(), " 0.0%  0 NET  0");
    }
}

// The order files with customer 1 (tax code 1, terms 1), terms 1, tax code
// 1 and an empty history; order A100 at record 1, completed, with a line
// for item 2 and a non-inventory line.
class CloseOrders : public OrderFiles {
protected:
    // Some tests call this again halfway to get undamaged files back, so it has to rebuild
    // everything it needs and not count on a fresh directory. The base set-up goes first because
    // the order and its lines are added to the files it makes.
    void SetUp() override {
        OrderFiles::SetUp();
        CustomerRecord customer;
        // Customer number 12 sits in record 1. The order links to the record number, so mixing up
        // the two would be noticed.
        customer.set_customer_no(12);
        customer.set_bill_to_name1("TWELVE INC");
        customer.set_tax_rec(1);
        customer.set_tax_exempt("N");
        create("QKCU.DAT", CustomerRecord::reserved());
        put("QKCU.DAT", 1, customer);
        TermsRecord terms;
        terms.set_terms_code("N");
        terms.set_net_days(30);
        create("QKTM.DAT", TermsRecord::reserved());
        put("QKTM.DAT", 1, terms);
        SalesTaxRecord tax;
        tax.set_tax_code("IL");
        tax.set_tax_rate(5.0f);
        create("QKST.DAT", SalesTaxRecord::reserved());
        put("QKST.DAT", 1, tax);
        create(SalesOrderHistoryRecord::file_name, SalesOrderHistoryRecord::reserved());

        put_completed(1, "A100");
        add_line(1, 2, 3);
        NonInventoryRecord text;
        text.set_item_no("FREIGHT");
        const std::int16_t nonstock = write_nonstock(m(), 0, text);
        // This is the order's second line and lands in record 2, the number the put below writes
        // back to. It names a text record in place of an item.
        SalesOrderLine l = line(add_line(1));
        l.set_nonstock_rec(nonstock);
        put(SalesOrderLine::file_name, 2, l);
    }
    void TearDown() override {
        // A test that stops early may leave a fault armed, and it would then hit writes that have
        // nothing to do with that test.
        file_faults::disarm();
        OrderFiles::TearDown();
    }

    // Turns a plain order into one the closing will take: the status has to be shipped_complete,
    // and the customer and terms links must lead to real records because the closing follows them.
    // It adds no lines.
    void put_completed(std::int16_t rec, const char* so_no) {
        put_order(rec, so_no);
        SalesOrderHeader h = header(rec);
        h.set_customer_rec(1);
        h.set_terms_rec(1);
        h.set_status(SalesOrderStatus::shipped_complete);
        put(SalesOrderHeader::file_name, rec, h);
    }
    // Reads a record, lets the caller edit it and writes it back, so a test can damage one field
    // and keep the rest. Callers must name Record themselves, since it cannot be deduced from a
    // lambda passed as a std::function.
    template <typename Record>
    void change(const std::string& name, std::int16_t rec, const std::function<void(Record&)>& edit) {
        Record r = get<Record>(name, rec);
        edit(r);
        put(name, rec, r);
    }

    // Joins the five files a closing could alter, so one comparison shows whether anything was
    // written. Customers, terms and tax codes are left out.
    std::string files() {
        return bytes(SalesOrderHeader::file_name) + bytes(SalesOrderLine::file_name) + bytes(NonInventoryRecord::file_name) + bytes(ItemRecord::file_name) +
               bytes(SalesOrderHistoryRecord::file_name);
    }
    std::string history() { return bytes(SalesOrderHistoryRecord::file_name); }
    static std::string reserved_history() {
        const auto r = SalesOrderHistoryRecord::reserved();
        return std::string(reinterpret_cast<const char*>(r.bytes().data()), r.size);
    }

    // Answers Y, then the closing's own key (or the key of a stop).
    void close() {
        new_module("Yxxx");
        close_completed_orders(m());
    }
    // For stops that leave the module by throwing LeaveModule. A failed history write and a lock
    // held by another user return normally instead, so those tests call close_completed_orders
    // directly.
    void close_expecting_leave() {
        new_module("Yxxx");
        EXPECT_THROW(close_completed_orders(m()), LeaveModule);
    }
};

TEST_F(CloseOrders, ClosesTheOrderIntoOneRecordAndFreesItsLinesAndText) {
    close();
    // The reserved record and the one new record, 240 bytes each.
    ASSERT_EQ(history().size(), 2u * 240);
    const SalesOrderHistoryRecord r = get<SalesOrderHistoryRecord>(SalesOrderHistoryRecord::file_name, 1);
    EXPECT_EQ(r.so_no(), "A100");
    EXPECT_EQ(r.tax_rate(), 5.0f);
    EXPECT_EQ(r.terms_text(), " 0.0%  0 NET 30");
    EXPECT_TRUE(header(1).is_free());
    EXPECT_TRUE(line(1).is_free());
    EXPECT_TRUE(line(2).is_free());
    EXPECT_TRUE(get<NonInventoryRecord>(NonInventoryRecord::file_name, 1).is_free());
    EXPECT_FALSE(screen_showed(no_completed_orders_text));
    // Memory and the data lock must be given back after a normal closing too, not just after a
    // stop.
    EXPECT_EQ(m().memory.held(), 0u);
    EXPECT_FALSE(m().data_lock.held());
}

// The history record is written before the order goes: when the append
// fails or does not reach the file, the order stays as it was, and so does
// the history.
TEST_F(CloseOrders, AFailedHistoryWriteKeepsTheOrderWhole) {
    // The fault hits one write only. If the closing went on after it, this second order would be
    // closed successfully and the comparison of the files would fail.
    put_completed(3, "C300");
    for (const auto fault :
         {file_faults::Fault::disk_full, file_faults::Fault::short_write, file_faults::Fault::io_error}) {
        const std::string before = files();
        new_module("Yxxx");
        // Armed after new_module, so that write 1 is the closing's first write, the append to the
        // history. The short write leaves part of a record behind, which has to be removed for the
        // files to compare equal.
        file_faults::arm({.fail_write = 1, .write_fault = fault});
        close_completed_orders(m());
        file_faults::disarm();
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(screen_showed(history_not_written_text));
        EXPECT_FALSE(screen_showed(no_completed_orders_text));
        EXPECT_FALSE(screen_showed("deleted"));
    }
}

// A crash in the middle of the append leaves part of a record at the end
// of the history and the order in place; the next closing writes the
// record over that part, and the order is in the history once.
TEST_F(CloseOrders, ACrashDuringTheAppendLeavesTheOrderForTheNextClosing) {
    // The crash fault ends the whole process, so the closing runs in a child. The parent then
    // looks at the files the child left behind.
    const pid_t pid = ::fork();
    if (pid == 0) {
        new_module("Yxxx");
        file_faults::arm({.fail_write = 1, .write_fault = file_faults::Fault::crash});
        close_completed_orders(m());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that got through the closing would exit with 0, so this code proves that the crash
    // really happened.
    ASSERT_EQ(WEXITSTATUS(status), file_faults::crash_exit_code);
    // The reserved record plus half of the 240-byte history record.
    EXPECT_EQ(history().size(), 240u + 120u);
    EXPECT_EQ(header(1).so_no(), "A100");
    close();
    // The new record starts at 240, over the torn half. Appending at the end of the file would
    // have given 360 + 240 = 600 bytes.
    EXPECT_EQ(history().size(), 2u * 240);
    EXPECT_EQ(get<SalesOrderHistoryRecord>(SalesOrderHistoryRecord::file_name, 1).so_no(), "A100");
    EXPECT_TRUE(header(1).is_free());
}

TEST_F(CloseOrders, AHeaderThatCannotBeFreedStopsTheClosingWithItsMessage) {
    // The writes of closing A100 alone; the last one frees its header.
    new_module("Yxxx");
    // Arms no fault; it is there so that writes_done counts from the start of this closing.
    file_faults::arm({});
    close_completed_orders(m());
    const std::uint64_t writes = file_faults::writes_done();
    // The trial run closed A100, so the files are built again for the run that is to fail.
    SetUp();
    put_completed(3, "C300");
    new_module("Yxxx");
    // The count from the trial run is also the number of its last write. A100 comes first and is
    // closed in the same way, so this write is again the one that frees its header.
    file_faults::arm({.fail_write = writes, .write_fault = file_faults::Fault::io_error});
    // A plain try instead of EXPECT_THROW, because the exception carries the notice that is shown
    // below.
    try {
        close_completed_orders(m());
        ADD_FAILURE() << "the closing went on";
    } catch (const LeaveModule& leave) {
        // Shown on the way out, once the lock is back.
        show_leaving_notice(leave);
    }
    file_faults::disarm();
    EXPECT_TRUE(screen_showed("CAN'T WRITE QKSON.DAT - RECORD NOT SAVED"));
    EXPECT_EQ(header(1).so_no(), "A100");
    EXPECT_EQ(header(3).so_no(), "C300") << "the closing stops at the order";
    // The order stays open, so its history record is taken back with its
    // deletion: a second closing would otherwise put it in twice.
    EXPECT_EQ(history().size(), 240u);
}

TEST_F(CloseOrders, AFullHistoryRefusesWithTheFullFileMessage) {
    // Fills the history by length alone: records 0 to 32766, 7864080 bytes. No order has to be
    // closed to get there.
    std::filesystem::resize_file(dir_ / SalesOrderHistoryRecord::file_name, 32767u * 240);
    // The history is left out of this comparison because of its size; its length is checked
    // instead.
    const std::string before = bytes(SalesOrderHeader::file_name) + bytes(SalesOrderLine::file_name);
    close_expecting_leave();
    EXPECT_TRUE(screen_showed("QKSOHIN.DAT is full (32767 records); the new record was not written."));
    EXPECT_EQ(bytes(SalesOrderHeader::file_name) + bytes(SalesOrderLine::file_name), before);
    EXPECT_EQ(std::filesystem::file_size(dir_ / SalesOrderHistoryRecord::file_name), 32767u * 240);
    EXPECT_FALSE(m().data_lock.held());
}

// Every link the closing follows is checked before the order's history
// record is written; a bad one is told with the damaged-chain message.
TEST_F(CloseOrders, ABadLinkOfTheOrderStopsItBeforeAnythingIsWritten) {
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* message;
    } cases[] = {
        {"customer past the end",
         [this] { change<SalesOrderHeader>(SalesOrderHeader::file_name, 1, [](auto& h) { h.set_customer_rec(9); }); },
         "Damaged record chain in QKCU.DAT at record 9"},
        {"free customer", [this] { put("QKCU.DAT", 1, CustomerRecord{}); },
         "Damaged record chain in QKCU.DAT at record 1"},
        {"terms past the end",
         [this] { change<SalesOrderHeader>(SalesOrderHeader::file_name, 1, [](auto& h) { h.set_terms_rec(-3); }); },
         "Damaged record chain in QKTM.DAT at record -3"},
        {"tax code past the end", [this] { change<CustomerRecord>("QKCU.DAT", 1, [](auto& c) { c.set_tax_rec(4); }); },
         "Damaged record chain in QKST.DAT at record 4"},
        {"another order's line",
         [this] {
             put_order(2, "B200");
             change<SalesOrderLine>(SalesOrderLine::file_name, 2, [](auto& l) { l.set_so_rec(2); });
         },
         "Damaged record chain in QKSOLN.DAT at record 2"},
        {"line past the end",
         [this] { change<SalesOrderLine>(SalesOrderLine::file_name, 1, [](auto& l) { l.set_next_line_link(50); }); },
         "Damaged record chain in QKSOLN.DAT at record 50"},
        {"item past the end", [this] { change<SalesOrderLine>(SalesOrderLine::file_name, 1, [](auto& l) { l.set_item_rec(77); }); },
         "Damaged record chain in QKITEM.DAT at record 77"},
        {"a line chain in a ring",
         [this] { change<SalesOrderLine>(SalesOrderLine::file_name, 2, [](auto& l) { l.set_next_line_link(1); }); },
         "Damaged record chain in QKSOLN.DAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the files so that the damage of one case does not carry over into the next.
        SetUp();
        c.damage();
        // Taken after the damage, which itself changes the files; what must stay the same is the
        // damaged state.
        const std::string before = files();
        close_expecting_leave();
        EXPECT_TRUE(screen_showed(c.message));
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(m().data_lock.held());
    }
}

TEST_F(CloseOrders, AnotherUsersLockIsToldAfterTheQuestionAndNothingIsWritten) {
    // The child writes a byte to this pipe once it has asked for the lock, so the parent does not
    // start its closing too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        DataLock other(0ms);
        auto section = other.acquire(dir_.path());
        (void)!::write(ready[1], "1", 1);
        // Keeps the lock held far longer than the closing waits. The parent kills the child when
        // it is done and does not sit out the five seconds.
        std::this_thread::sleep_for(5s);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const std::string before = files();
    new_module("Yx");
    // A short wait keeps the test quick and still runs out well before the child would let go.
    m().data_lock.set_wait(50ms);
    close_completed_orders(m());
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The lock is asked for after the user has answered Y, so the question is on screen before the
    // refusal.
    EXPECT_TRUE(screen_showed(close_orders_question));
    EXPECT_TRUE(screen_showed("File in use by another user - try again"));
    EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace qk::test
