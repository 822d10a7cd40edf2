// Printing sales orders: which orders "Changed/new" takes, the printed mark
// in the header, the refusals and messages, and what the user is told when
// the mark or the printer fails.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "orders/print_sales_orders.h"
#include "platform/file_faults.h"
#include "suite/record_io.h"
#include "tests/masters/listing_rig.h"
#include "tests/orders/order_module_rig.h"

namespace qk {
namespace {

using namespace std::chrono_literals;
using test::OrderInstallation;
using test::OrderModuleRig;

// Orders are collected in install_, and write() puts them on disk, so it must be called before a
// rig runs the printing. header() then reads the file itself and sees what the run left there.
class PrintSalesOrders : public ::testing::Test {
protected:
    // A (open), B (open, printed), C (partially shipped), D (open), E
    // (shipped complete, printed), F (shipped complete), each with one line.
    void add_orders() {
        // The order of these calls fixes the record numbers the tests use: A is record 1, B 2, up
        // to F in record 6.
        add("A", 10, 'N');
        add("B", 10, 'Y');
        add("C", 20, 'N');
        add("D", 10, 'N');
        add("E", 60, 'Y');
        add("F", 60, 'N');
    }
    void add(const std::string& so_no, std::int8_t status, char printed) {
        SalesOrderHeader h = install_.header(so_no, test::twelve_inc, status, {1996, 5, 20});
        h.set_printed(printed);
        install_.orders().order(h, {test::item_line(test::bolt, 2, 1.50f)});
    }

    SalesOrderHeader header(int rec) const {
        return suite::read_records<SalesOrderHeader>(install_.suite().data_file("QKSON.DAT"))
            .at(static_cast<std::size_t>(rec));
    }
    // The order numbers of the documents, in the order printed.
    static std::string documents(const std::string& printed) {
        std::string numbers;
        const std::string mark = "SALES ORDER#: ";
        // Takes the one character after each mark, which is enough because the order numbers here
        // are single letters. "AD" means two documents, A before D.
        for (std::size_t at = printed.find(mark); at != std::string::npos; at = printed.find(mark, at + 1))
            numbers += printed.substr(at + mark.size(), 1);
        return numbers;
    }

    // Declared before install_, which is built from its path.
    test::TempDir dir_;
    OrderInstallation install_{dir_.path()};
};

TEST_F(PrintSalesOrders, ChangedAndNewTakeTheUnprintedOrdersOfTheirKind) {
    add_orders();
    install_.write();
    {
        // The printer keys come first, then C picks "Changed/new".
        OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "C");
        print_sales_orders(rig.m(), false);
        // The false entry takes open orders: B is left out because it is printed already, C, E and
        // F because they are shipped in part or in full.
        EXPECT_EQ(documents(rig.printed()), "AD");
    }
    // Read as a raw byte, so the test also fixes the mark's place in the record.
    EXPECT_EQ(header(1).bytes()[199], 'Y');
    EXPECT_EQ(header(4).bytes()[199], 'Y');
    EXPECT_EQ(header(3).printed(), 'N');
    {
        OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "C");
        print_sales_orders(rig.m(), true);
        // The true entry takes the shipped kinds, 20 and 60. E is left out by its printed mark.
        EXPECT_EQ(documents(rig.printed()), "CF");
    }
    EXPECT_EQ(header(3).printed(), 'Y');
    EXPECT_EQ(header(6).printed(), 'Y');
    // Everything has been printed now: nothing comes out again.
    OrderModuleRig again(install_, std::string(test::printer_ready_keys) + "C");
    print_sales_orders(again.m(), false);
    EXPECT_EQ(documents(again.printed()), "");
}

TEST_F(PrintSalesOrders, ByNumberPrintsAnyOpenOrderAndMarksItEveryTime) {
    add_orders();
    install_.write();
    // N asks for orders by number, and the empty entry at the end leaves the prompt.
    OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "NB<Enter>F<Enter>B<Enter><Enter>");
    print_sales_orders(rig.m(), false);
    // B was marked before the run and is still printed, twice. F is complete and is accepted by
    // this entry too.
    EXPECT_EQ(documents(rig.printed()), "BFB");
    EXPECT_EQ(header(2).printed(), 'Y');
    EXPECT_EQ(header(6).printed(), 'Y');
    // The header is otherwise written back as it was.
    SalesOrderHeader expected = install_.header("F", test::twelve_inc, 60, {1996, 5, 20});
    expected.set_printed('Y');
    // F's only line is the sixth one written, after one line for each of A to E. With this link
    // and the mark set, the whole record must compare equal.
    expected.set_first_line_link(6);
    EXPECT_EQ(header(6), expected);
}

TEST_F(PrintSalesOrders, TheShippedEntryRefusesAnOrderNotShipped) {
    add_orders();
    install_.write();
    // A is open and not shipped, X does not exist, and C is partially shipped. Each refusal goes
    // back to the prompt, so C is still reached.
    OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "NA<Enter>X<Enter>C<Enter><Enter>");
    print_sales_orders(rig.m(), true);
    EXPECT_EQ(documents(rig.printed()), "C");
    EXPECT_EQ(header(1).printed(), 'N');
    const test::Trace trace = rig.trace();
    const test::Snapshot* refused = trace.first_with("This S/O has not been shipped.");
    ASSERT_NE(refused, nullptr);
    // The message is written where the entry ended.
    EXPECT_EQ(refused->row(3), test::padded(" S/O number <A   This S/O has not been shipped."));
    EXPECT_EQ(refused->row(4), test::padded(" S/O number <          >"));
    EXPECT_TRUE(rig.showed(" This is not a valid Sales Order number."));
}

TEST_F(PrintSalesOrders, WithoutBillingLocationNothingIsPrinted) {
    add_orders();
    install_.no_location().write();
    // The script has only the key for the message. The refusal therefore has to come before the
    // printer questions, or the run would be out of keys.
    OrderModuleRig rig(install_, "x");
    print_sales_orders(rig.m(), false);
    const test::Trace trace = rig.trace();
    const test::Snapshot& s = trace.last();
    EXPECT_EQ(s.row(4), test::padded(" There isn't a \"Receiving Location\" Number \"1\", it must be the Corporate"));
    EXPECT_EQ(s.row(5), test::padded(" Billing address. It is used to address S/O's, Invoices and Statements if"));
    EXPECT_EQ(s.row(6), test::padded(" Preprinted forms are not used."));
    EXPECT_EQ(rig.printed(), "");
    EXPECT_EQ(header(1).printed(), 'N');
}

TEST_F(PrintSalesOrders, APrinterThatFailsIsReportedAndEndsTheRun) {
    add_orders();
    install_.write();
    // /dev/full can be opened, but writes to it fail as on a full disk.
    OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "Cx", "/dev/full");
    print_sales_orders(rig.m(), false);
    EXPECT_TRUE(rig.showed("PRINTER FAILED - S/O A IS MARKED PRINTED, PRINT IT AGAIN"));
    // The mark is written before the document, so A stays marked although it did not print.
    // "Changed/new" would now pass it over, which is why the message names it.
    EXPECT_EQ(header(1).printed(), 'Y');
    // D is left for the next run.
    EXPECT_EQ(header(4).printed(), 'N');
}

TEST_F(PrintSalesOrders, APrintCommandThatFailsAtTheEndIsReported) {
    add_orders();
    install_.write();
    // The leading bar sends the output to a command. This one reads everything and then exits with
    // 3, so the failure shows only when the pipe is closed, and the message can't name a single
    // order.
    OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "Cx", "|cat >/dev/null; exit 3");
    print_sales_orders(rig.m(), false);
    EXPECT_TRUE(rig.showed("PRINTER FAILED - THE ORDERS MAY NOT HAVE PRINTED, PRINT THEM AGAIN BY NUMBER"));
}

TEST_F(PrintSalesOrders, AMarkThatCannotBeWrittenPrintsNothing) {
    add_orders();
    install_.write();
    OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "Cx");
    // The first write of the run, A's printed mark, fails as on a full disk.
    file_faults::arm({1, file_faults::Fault::disk_full, 0, file_faults::Fault::none});
    print_sales_orders(rig.m(), false);
    file_faults::disarm();
    EXPECT_TRUE(rig.showed("CAN'T WRITE QKSON.DAT - RECORD NOT SAVED"));
    // A document must not come out without its mark. The run also ends here: D is neither printed
    // nor marked.
    EXPECT_EQ(documents(rig.printed()), "");
    EXPECT_EQ(header(1).printed(), 'N');
    EXPECT_EQ(header(4).printed(), 'N');
}

TEST_F(PrintSalesOrders, ABusyDataDirectoryPrintsNothing) {
    add_orders();
    install_.write();
    OrderModuleRig rig(install_, std::string(test::printer_ready_keys) + "Cx");
    // Far shorter than the 5 s for which the child holds the lock, so the wait runs out first.
    rig.m().data_lock.set_wait(100ms);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        DataLock other(0ms);
        // Held by a named local, as the lock has to last through the sleep.
        auto section = other.acquire(install_.data_path());
        (void)!::write(ready[1], "1", 1);
        std::this_thread::sleep_for(5s);
        ::_exit(0);
    }
    char c = 0;
    // The run may start only after the child has been through acquire; otherwise it could get the
    // lock itself and print.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    print_sales_orders(rig.m(), false);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(rig.showed("File in use by another user - try again"));
    EXPECT_EQ(documents(rig.printed()), "");
    // The mark needs the lock, and without the mark there is no document, so the order stays due
    // for the next run.
    EXPECT_EQ(header(1).printed(), 'N');
}

}  // namespace
}  // namespace qk
