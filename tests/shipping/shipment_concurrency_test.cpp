// Another program on the same data directory: a shipment waits for the
// data lock only after its last answer and writes nothing when it cannot
// have it; under the lock the order is read again, and a shipment whose
// order changed since it was shown writes nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "shipping/shipment.h"
#include "tests/shipping/shipping_run.h"

namespace qk {
namespace {

using namespace std::chrono_literals;

class ShipmentConcurrency : public test::ShippingRun {
protected:
    void SetUp() override { write(); }

    // The answers of a shipment complete of A100 as the user gave them.
    ShipmentAnswers a100_complete() const {
        ShipmentAnswers a;
        a.shipped_day = 55;
        a.today = 55;
        a.line_recs = {static_cast<std::int16_t>(line_rec(a100, 1)), static_cast<std::int16_t>(line_rec(a100, 2)),
                       static_cast<std::int16_t>(line_rec(a100, 3))};
        return a;
    }

    // The shipment worked out for the answers; the reason it stopped, if it did.
    std::optional<ShipmentStop::Why> plan(const ShipmentAnswers& answers) {
        run("<Enter>");
        StagedFiles files(m());
        Shipment s(m(), files, answers, a100, header(a100));
        try {
            plan_shipment(s, answers);
        } catch (const ShipmentStop& stop) {
            return stop.why;
        }
        return std::nullopt;
    }
};

TEST_F(ShipmentConcurrency, ALockHeldElsewhereShowsTheBusyMessageAndWritesNothing) {
    const auto before = snapshot();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        DataLock other(0ms);
        auto section = other.acquire(data_dir());
        (void)!::write(ready[1], "1", 1);
        std::this_thread::sleep_for(20s);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // The busy message waits for a key; then the next order is asked for.
    const bool back = run(shipment("A100") + "C <Enter>");
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(back);
    EXPECT_TRUE(shown("File in use by another user - try again"));
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
}

TEST_F(ShipmentConcurrency, TheOrderAsShownIsShipped) { EXPECT_EQ(plan(a100_complete()), std::nullopt); }

TEST_F(ShipmentConcurrency, OtherLinesThanTheOnesShownStopTheShipment) {
    ShipmentAnswers answers = a100_complete();
    answers.line_recs.pop_back();
    EXPECT_EQ(plan(answers), ShipmentStop::Why::changed);
}

TEST_F(ShipmentConcurrency, AnOrderShippedCompleteMeanwhileStopsTheShipment) {
    patch<SalesOrderHeader>(SalesOrderHeader::file_name, a100, [](SalesOrderHeader& h) { h.set_status(60); });
    EXPECT_EQ(plan(a100_complete()), ShipmentStop::Why::changed);
}

TEST_F(ShipmentConcurrency, AnotherInvoiceMeanwhileStopsTheShipment) {
    ShipmentAnswers answers = a100_complete();
    answers.invoice_no = 499;  // the number shown; the file holds 500 now
    run_linked("<Enter>");
    StagedFiles files(m());
    Shipment s(m(), files, answers, a100, header(a100));
    try {
        plan_shipment(s, answers);
        ADD_FAILURE() << "shipped with another number than the one shown";
    } catch (const ShipmentStop& stop) {
        EXPECT_EQ(stop.why, ShipmentStop::Why::changed);
        EXPECT_EQ(stop.file, "QKACCFG.DAT");
    }
}

TEST_F(ShipmentConcurrency, ALineOfAnotherOrderInTheChainIsRefusedBeforeAnythingIsWritten) {
    // A line of another order in A100's chain: the order is read again
    // under the lock and its chain refused before anything is written.
    patch<SalesOrderLine>(SalesOrderLine::file_name, line_rec(a100, 2), [](SalesOrderLine& l) { l.set_so_rec(a200); });
    const auto before = snapshot();
    EXPECT_FALSE(run(shipment("A100") + "C "));
    EXPECT_TRUE(shown("Damaged record chain in QKSOLN.DAT at record 2"));
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
}

}  // namespace
}  // namespace qk
