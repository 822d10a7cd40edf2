// The add and change screens of the volume discounts run on the record
// entry driver from the FILE MAINT. column.

#include <string>

#include "records/item.h"
#include "records/volume_discount.h"
#include "tests/e2e/maintenance_fixture.h"

namespace qk::e2e {
namespace {

using test::RunResult;

class VolumeDiscountRun : public MaintenanceRun {
protected:
    void SetUp() override {
        install_.item({"BOLT", "HEX BOLT"});
        MaintenanceRun::SetUp();
        put("QKVD.DAT", bytes_of(VolumeDiscountRecord::reserved()));
    }
};

TEST_F(VolumeDiscountRun, AnAddedTableIsStoredAndLinkedAndAChangeRewritesIt) {
    // Break 1 keeps its quantity 1; a quantity without a price is refused
    // once; then the table is changed: break 2's price goes from 0.9 to 0.8.
    RunResult r = run("F3ABOLT<Enter><Enter>1.00<Enter>10<F1><Down><Down><Down>.9<F1><Enter>"
                      "F3CBOLT<Enter><Down><Down><Down><F2>.8<F1><Enter>");
    ASSERT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_NE(r.trace.first_with("ADD VOLUME DISCOUNT FOR BOLT"), nullptr);
    EXPECT_NE(r.trace.first_with("DATA INPUT ERROR"), nullptr);
    const test::Snapshot* change = r.trace.first_with("CHANGE VOLUME DISCOUNT FOR BOLT");
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->contains(" Price     2  <0.900 >"));

    VolumeDiscountRecord expected;
    expected.set_item_no("BOLT");
    expected.set_break_qty(1, 1);
    expected.set_break_price(1, 1.0f);
    expected.set_break_qty(2, 10);
    expected.set_break_price(2, 0.8f);
    const std::string vd = file("QKVD.DAT");
    ASSERT_EQ(vd.size(), 2 * VolumeDiscountRecord::size);
    EXPECT_EQ(bytes_of(record_at<VolumeDiscountRecord>(vd, 1)), bytes_of(expected));
    EXPECT_EQ(record_at<ItemRecord>(file("QKITEM.DAT"), 1).volume_discount_link(), 1);
}

}  // namespace
}  // namespace qk::e2e
