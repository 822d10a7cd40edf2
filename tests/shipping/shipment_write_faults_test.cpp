// A write of a shipment that fails: whichever write it is, the records
// written before it are put back, records added at the end are cut off
// again, the user is told that the shipment was not saved, and every file
// is as it was before the shipment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "tests/shipping/shipping_run.h"

namespace qk {
namespace {

class ShipmentWriteFaults : public test::ShippingRun {
protected:
    void SetUp() override { install().work_orders_for_so(); }
    void TearDown() override { file_faults::disarm(); }

    // Fails the n-th write of the shipment the way given; true when the
    // shipment had an n-th write at all.
    bool fail_write(std::uint64_t n, file_faults::Fault fault, const std::string& keys, bool linked,
                    std::string& failed_file) {
        write();
        const test::ShippingFixture::Files before = snapshot();
        file_faults::arm({n, fault, 0, file_faults::Fault::none});
        // One key more than a clean shipment needs: the failure's notice.
        const bool back = linked ? run_linked(keys + " <Enter>") : run(keys + " <Enter>");
        file_faults::disarm();
        EXPECT_TRUE(back);
        const test::Trace t = trace();
        const test::Snapshot* notice = t.first_with(" - SHIPMENT NOT SAVED");
        if (notice == nullptr) return false;
        failed_file.clear();
        for (int y = 1; y <= 25; ++y) {
            const std::size_t at = notice->row(y).find("CAN'T WRITE ");
            if (at == std::string::npos) continue;
            const std::string rest = notice->row(y).substr(at + 12);
            failed_file = rest.substr(0, rest.find(' '));
        }
        EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{}) << "write " << n;
        return true;
    }

    // Every write of the shipment in turn; the number of writes it makes.
    int every_write_failing(file_faults::Fault fault, const std::string& keys, bool linked,
                            std::vector<std::string>& files) {
        int n = 0;
        std::string failed;
        while (n < 100 && fail_write(static_cast<std::uint64_t>(n + 1), fault, keys, linked, failed)) {
            files.push_back(failed);
            ++n;
        }
        return n;
    }
};

TEST_F(ShipmentWriteFaults, AnyFailedWriteOfAnInvoicedShipmentLeavesTheFilesAsTheyWere) {
    std::vector<std::string> files;
    // Salesperson, configuration, invoice header, three lines each with
    // its invoice line(s), item and line, the invoice's totals, the order.
    const int writes = every_write_failing(file_faults::Fault::io_error, shipment("A100") + "C ", true, files);
    // In the order of the writes: the salesperson, the configuration, the
    // invoice header; per line the invoice line (and the one before it),
    // the item and the line (BOLT, NUT, the non-inventory FREIGHT); the
    // invoice's totals and the order.
    EXPECT_EQ(writes, 15);
    EXPECT_EQ(files, (std::vector<std::string>{"QKSP.DAT", "QKACCFG.DAT", "QKINV.DAT", "QKINVLN.DAT", "QKITEM.DAT",
                                               "QKSOLN.DAT", "QKINVLN.DAT", "QKINVLN.DAT", "QKITEM.DAT", "QKSOLN.DAT",
                                               "QKINVLN.DAT", "QKINVLN.DAT", "QKSOLN.DAT", "QKINV.DAT", "QKSON.DAT"}));
}

TEST_F(ShipmentWriteFaults, AHalfWrittenRecordOfAWorkOrderReleaseIsPutBack) {
    std::vector<std::string> files;
    const int writes = every_write_failing(file_faults::Fault::short_write, shipment("A300") + "C", false, files);
    // The salesperson; the work order and its item; per allocation the
    // component's quantity (WIRE only), the item list's head or neighbours,
    // the work order list's head or neighbours, the allocation; the order
    // with the issued costs; the line's item and the line; the order.
    EXPECT_EQ(writes, 20);
    EXPECT_EQ(files, (std::vector<std::string>{"QKSP.DAT", "QKWO.DAT", "QKITEM.DAT",                        //
                                               "QKITEM.DAT", "QKWO.DAT", "QKAL.DAT", "QKAL.DAT",            // STEEL
                                               "QKAL.DAT", "QKAL.DAT", "QKWO.DAT", "QKAL.DAT", "QKAL.DAT",  // PAINT
                                               "QKITEM.DAT", "QKITEM.DAT", "QKWO.DAT", "QKAL.DAT",          // WIRE
                                               "QKSON.DAT", "QKITEM.DAT", "QKSOLN.DAT", "QKSON.DAT"}));
}

TEST_F(ShipmentWriteFaults, AFullDiskWhileAddingTheInvoiceCutsItOffAgain) {
    write();
    const test::ShippingFixture::Files before = snapshot();
    // The third write adds the invoice header at the end of QKINV.DAT; the
    // fourth adds its first line at the end of QKINVLN.DAT.
    file_faults::arm({5, file_faults::Fault::disk_full, 0, file_faults::Fault::none});
    ASSERT_TRUE(run_linked(shipment("A100") + "C  <Enter>"));
    file_faults::disarm();
    EXPECT_TRUE(shown(" - SHIPMENT NOT SAVED"));
    EXPECT_EQ(file("QKINV.DAT").size(), before.at("QKINV.DAT").size());
    EXPECT_EQ(file("QKINVLN.DAT").size(), before.at("QKINVLN.DAT").size());
    EXPECT_EQ(changed_files(before, snapshot()), std::vector<std::string>{});
    // The run keeps the invoice number it had: the next try is offered the same.
    EXPECT_EQ(m().accounting.next_invoice_no(), 500);
}

}  // namespace
}  // namespace qk
