/*
 * Runs the check command of qksuite as a program on the files of CheckFixture and compares its
 * exit code and its output, word for word in most cases. A table of planted faults drives two
 * tests, one for the report and one for the repair, and a table of legal states drives a third
 * that expects no complaint. Each test builds its own installation in a temporary directory,
 * alters it through the fixture and only then starts the program, which sees nothing but the
 * files. Exit code 0 stands for sound files, 1 for problems left and 2 for a request that was
 * refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "records/item_class.h"
#include "records/item_index.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/volume_discount.h"
#include "tests/suite/check_fixture.h"
#include "tests/support/program_run.h"

namespace {

using namespace qk;
using namespace qk::test;

RunResult qksuite(const std::vector<std::string>& args) { return run_script("qksuite", args, ""); }

TEST(QksuiteCheck, SoundInstallationPassesWithExitCodeZero) {
    TempDir dir;
    CheckFixture fixture(dir.path());
    RunResult checked = qksuite({"check", dir.path()});
    EXPECT_EQ(checked.exit_code, 0) << checked.stdout_text;
    EXPECT_EQ(checked.stdout_text, fixture.installation.data_path() + ": the files are sound\n");
}

// One row of the table: plant alters a finished fixture, and the name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct PlantedFault {
    const char* name;
    std::function<void(const CheckFixture&)> plant;
    // The full line expected for the fault, without its newline and without the closing line that
    // counts the problems.
    const char* reported;
    // True for the search tree, the free list and the sort index, which can be built again from
    // the records they refer to. The other faults need a decision on which of two values is right,
    // or lost data.
    bool repairable;
};

class QksuiteCheckFault : public testing::TestWithParam<PlantedFault> {};

TEST_P(QksuiteCheckFault, NamesExactlyThePlantedFault) {
    TempDir dir;
    CheckFixture fixture(dir.path());
    GetParam().plant(fixture);
    RunResult checked = qksuite({"check", dir.path()});
    EXPECT_EQ(checked.exit_code, 1);
    // The whole output is compared, so a fault that also set off a second report, or shifted the
    // count, would fail here. A new row must therefore damage one thing only, as the checker sees
    // it.
    EXPECT_EQ(checked.stdout_text,
              std::string(GetParam().reported) + "\n" + fixture.installation.data_path() + ": 1 problem\n");
}

TEST_P(QksuiteCheckFault, RepairMendsWhatCanBeRebuiltAndASecondCheckPasses) {
    TempDir dir;
    CheckFixture fixture(dir.path());
    GetParam().plant(fixture);
    RunResult repaired = qksuite({"check", dir.path(), "--repair"});
    EXPECT_EQ(repaired.exit_code, GetParam().repairable ? 0 : 1) << repaired.stdout_text;
    // The word has to be there for a repairable fault and must be absent for any other, so a
    // repair that claims more than it did fails as well.
    EXPECT_EQ(repaired.stdout_text.find("repaired: ") != std::string::npos, GetParam().repairable)
        << repaired.stdout_text;
    // A separate run reads the files again, which shows that the repair reached the disk and that
    // an unrepairable fault is still reported.
    RunResult again = qksuite({"check", dir.path()});
    EXPECT_EQ(again.exit_code, GetParam().repairable ? 0 : 1) << again.stdout_text;
}

const PlantedFault planted_faults[] = {
    {"LinePointsAtFreeHeader",
     [](const CheckFixture& f) {
         f.change<SalesOrderLine>(SalesOrderLine::file_name, 2, [](SalesOrderLine& l) { l.set_so_rec(2); });
     },
     "QKSOLN.DAT record 2 so_rec: is 2, not a live record of QKSON.DAT, but the record is on the chain of "
     "QKSON.DAT record 1; should be 1",
     false},
    {"CycleInItemLineChain",
     [](const CheckFixture& f) {
         // The chain of BOLT runs 1, 3 and ends there; this link leads from 3 back to 1, so a walk
         // without a record of where it has been would not end.
         f.change<SalesOrderLine>(SalesOrderLine::file_name, 3,
                                  [](SalesOrderLine& l) { l.set_next_item_line_link(1); });
     },
     "QKSOLN.DAT record 3 next_item_line_link: is 1, a record already on the chain of QKITEM.DAT record 1 (a "
     "cycle); should be 0 or a record not yet on the chain",
     false},
    {"WrongQtyOnSalesOrders",
     [](const CheckFixture& f) {
         f.change<ItemRecord>(ItemRecord::file_name, 2, [](ItemRecord& i) { i.set_qty_on_sales_orders(7); });
     },
     "QKITEM.DAT record 2 qty_on_sales_orders: is 7, not the open quantity of its lines; should be 3", false},
    // A line shipped beyond any number a quantity holds: the open quantity
    // is held within int32, as the module holds it.
    {"ShippedQuantityBeyondAnyNumber",
     [](const CheckFixture& f) {
         // 4 - 1e30 is far below the int32 range and is held at its lowest value. The order raises
         // no second report, because its price goes by the quantity ordered, still 4 x 1.25.
         f.change<SalesOrderLine>(SalesOrderLine::file_name, 2, [](SalesOrderLine& l) { l.set_qty_shipped(1e30f); });
     },
     "QKITEM.DAT record 2 qty_on_sales_orders: is 3, not the open quantity of its lines; should be -2147483648",
     false},
    {"TreeNodeForWrongItem",
     [](const CheckFixture& f) {
         // Node 2 holds the key BOLT, as the items start at node 2 in this tree. The key stays
         // right and only the record number is wrong, so the key tells which item was meant.
         f.change<ItemTreeNode>(ItemTreeNode::file_name, 2, [](ItemTreeNode& n) { n.set_item_record(2); });
     },
     "QKIDX2.DAT record 2 item_record: is 2, but the node's key \"BOLT\" is the number of QKITEM.DAT record 1; "
     "should be 1",
     true},
    {"FreeListOffersALiveLine",
     [](const CheckFixture& f) { suite::write_free_list(f.file(SalesOrderLine::free_list_name), {4, 2}); },
     "QKSLNPTR.DAT record 2 record_no: is 2, a live record of QKSOLN.DAT offered as free; should be a free record "
     "of QKSOLN.DAT",
     true},
    {"SortIndexOutOfOrder",
     [](const CheckFixture& f) {
         // The entries start at index 0 here, with no reserved one before them. After the swap NUT
         // comes first and BOLT second, so the fault is reported at record 1.
         auto entries = f.read<ItemSortEntry>(ItemSortEntry::file_name);
         std::swap(entries.at(0), entries.at(1));
         f.write(ItemSortEntry::file_name, entries);
     },
     "QKIDX1.DAT record 1 item_no: \"BOLT\" comes after \"NUT\"; should be in ascending order", true},
    {"OrderPriceNotTheSumOfItsLines",
     [](const CheckFixture& f) {
         // With 12.50 the tax and the total no longer fit the price either, yet the report is
         // expected to name the price alone.
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 3, [](SalesOrderHeader& h) { h.set_price(12.5); });
     },
     "QKSON.DAT record 3 price: is 12.50, not the sum of its lines; should be 10.00", false},
    {"OrderDiscountNotWhatItsLinesGive",
     [](const CheckFixture& f) {
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 1, [](SalesOrderHeader& h) { h.set_discount(3); });
     },
     "QKSON.DAT record 1 discount: is 3.00, not the order discount on the lines it applies to; should be 2.50", false},
    {"OrderSalesTaxNotAtTheCustomersRate",
     [](const CheckFixture& f) {
         // 6 % of 10.00 is 0.60; the total is left at 10.60, and only the tax is to be named.
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 3, [](SalesOrderHeader& h) { h.set_sales_tax(0.7); });
     },
     "QKSON.DAT record 3 sales_tax: is 0.70, not the tax of the price less discount at the customer's rate; should "
     "be 0.60",
     false},
    {"OrderTotalNotTheSumOfItsFields",
     [](const CheckFixture& f) {
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 3, [](SalesOrderHeader& h) { h.set_total(11); });
     },
     "QKSON.DAT record 3 total: is 11.00, not price - discount + sales_tax + shipping; should be 10.60", false},
    {"ClassCountNotItsList",
     [](const CheckFixture& f) {
         f.change<ClassRecord>(ClassRecord::file_name, 1, [](ClassRecord& c) { c.set_item_count(3); });
     },
     "QKCL.DAT record 1 item_count: is 3, but its list holds 2 items; should be 2", false},
    {"ClassListBackLinkBroken",
     [](const CheckFixture& f) {
         // The forward link from BOLT to NUT is still good, so the list can be walked and its
         // count of 2 holds; only the way back is wrong.
         f.change<ItemRecord>(ItemRecord::file_name, 2, [](ItemRecord& i) { i.set_prev_in_class(3); });
     },
     "QKITEM.DAT record 2 prev_in_class: is 3, not the record before it on its chain; should be 1", false},
    {"ItemOfAnotherClassOnAList",
     [](const CheckFixture& f) {
         // There is no class record 8. The list of class 7 still reaches the item, and that is
         // where the expected value of 7 comes from.
         f.change<ItemRecord>(ItemRecord::file_name, 2, [](ItemRecord& i) { i.set_class_no(8); });
     },
     "QKITEM.DAT record 2 class_no: is 8, not a live record of QKCL.DAT, but the record is on the chain of QKCL.DAT "
     "record 1; should be 7",
     false},
    {"ItemLinkedIntoAListThatDoesNotHoldIt",
     [](const CheckFixture& f) {
         // WASHER claims class 7 and points back at NUT, but NUT has no next item, so a walk from
         // the head of the list never gets to record 3. The count of 2 stays right.
         f.change<ItemRecord>(ItemRecord::file_name, 3, [](ItemRecord& i) {
             i.set_class_no(7);
             i.set_prev_in_class(2);
         });
     },
     "QKITEM.DAT record 3 prev_in_class: is 2, but the item is not on the list of its class 7; should be 0, or the "
     "item on the list of QKCL.DAT record 1",
     false},
    {"OrderLostItsSalesOrderItem",
     [](const CheckFixture& f) {
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 1, [](SalesOrderHeader& h) { h.set_so_item_rec(0); });
     },
     "QKSON.DAT record 1 so_item_rec: is 0, but QKITEM.DAT record 4 \"SO-SO1\" names this order in so_link; should be "
     "4",
     false},
    {"SalesOrderItemNamesAnotherOrder",
     [](const CheckFixture& f) {
         // Order 1 still names item 4, so the report falls on the item and not on order 3, which
         // names no item at all.
         f.change<ItemRecord>(ItemRecord::file_name, 4, [](ItemRecord& i) { i.set_so_link(3); });
     },
     "QKITEM.DAT record 4 so_link: is 3, but QKSON.DAT record 1 names this item as its sales order item; should be 1",
     false},
    {"OrderNamesAnItemNotItsOwn",
     [](const CheckFixture& f) {
         // The order's own item is known by its number, SO- and the order number, so a link to a
         // live item is not enough.
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 3, [](SalesOrderHeader& h) { h.set_so_item_rec(3); });
     },
     "QKSON.DAT record 3 so_item_rec: is 3, the item \"WASHER\", not the order's item \"SO-SO3\"; should be 0 or the "
     "record of the item \"SO-SO3\"",
     false},
    {"ItemWorkOrderNotOnFile",
     [](const CheckFixture& f) {
         f.change<ItemRecord>(ItemRecord::file_name, 4, [](ItemRecord& i) { i.set_work_order_link(2); });
     },
     "QKITEM.DAT record 4 work_order_link: is 2, not a live record of QKWO.DAT; should be 0 or the item's work order",
     false},
    {"TwoItemsOnOneWorkOrder",
     [](const CheckFixture& f) {
         // The work order belongs to item 4, but item 3 has the lower record number and counts as
         // its first holder, so the report falls on item 4.
         f.change<ItemRecord>(ItemRecord::file_name, 3, [](ItemRecord& i) { i.set_work_order_link(1); });
     },
     "QKITEM.DAT record 4 work_order_link: is 1, the work order of QKITEM.DAT record 3 already; should be 0 or a "
     "work order of its own",
     false},
    {"ItemLostItsVolumeDiscountLink",
     [](const CheckFixture& f) {
         // The table still carries the number NUT, which is how the missing link is noticed and
         // its value of 1 found.
         f.change<ItemRecord>(ItemRecord::file_name, 2, [](ItemRecord& i) { i.set_volume_discount_link(0); });
     },
     "QKITEM.DAT record 2 volume_discount_link: is 0, but QKVD.DAT record 1 is the table of the item \"NUT\"; should "
     "be 1",
     false},
    {"VolumeDiscountOfNoItem",
     [](const CheckFixture& f) {
         auto tables = f.read<VolumeDiscountRecord>(VolumeDiscountRecord::file_name);
         VolumeDiscountRecord gear;
         gear.set_item_no("GEAR");
         // The file holds the reserved record and the table of NUT, so the new table becomes
         // record 2.
         tables.push_back(gear);
         f.write(VolumeDiscountRecord::file_name, tables);
     },
     "QKVD.DAT record 2 item_no: \"GEAR\" is not the number of a live item of QKITEM.DAT; should be the number of the "
     "item whose table it is, or a free record",
     false},
    {"SecondVolumeDiscountOfAnItem",
     [](const CheckFixture& f) {
         auto tables = f.read<VolumeDiscountRecord>(VolumeDiscountRecord::file_name);
         // A copy of record 1. NUT links to record 1, which makes the copy at record 2 the surplus
         // one.
         tables.push_back(tables.at(1));
         f.write(VolumeDiscountRecord::file_name, tables);
     },
     "QKVD.DAT record 2 item_no: \"NUT\" is the item of QKITEM.DAT record 2, whose table is record 1; should be a "
     "free record (the item has one table)",
     false},
    {"CommissionNotTheFormula",
     [](const CheckFixture& f) {
         f.change<SalespersonRecord>(SalespersonRecord::file_name, 1, [](SalespersonRecord& s) { s.set_commission(6); });
     },
     "QKSP.DAT record 1 commission: is 6.00, not bookings x booking_rate / 100 + shipments x shipping_rate / 100; "
     "should be 5.00",
     false},
    {"CommissionTwoStepsOff",
     [](const CheckFixture& f) {
         f.change<SalespersonRecord>(SalespersonRecord::file_name, 1, [](SalespersonRecord& s) {
             // Next to 5 a float32 step is about 0.00000048, so two steps give 5.00000095. One
             // step is let pass, as the legal states show, which makes this the smallest upward
             // error that is reported. With two decimals both numbers would read 5.00, hence the
             // longer figures in the message.
             s.set_commission(std::nextafter(std::nextafter(5.0f, 6.0f), 6.0f));
         });
     },
     "QKSP.DAT record 1 commission: is 5.00000095, not bookings x booking_rate / 100 + shipments x shipping_rate / "
     "100; should be 5",
     false},
    {"PartialRecordAtTheEnd",
     [](const CheckFixture& f) {
         auto file = File::open(f.file(SalesOrderHeader::file_name), File::Mode::update);
         const std::uint8_t junk[3] = {1, 2, 3};
         // The file holds four records, the reserved one, SO1, the free one and SO3: 4 x 223 = 892
         // bytes, and these three make 895.
         ASSERT_TRUE(file->write_at(file->size(), junk));
     },
     "QKSON.DAT: holds 895 bytes, a partial record of 3 bytes at the end; should be a whole number of "
     "SalesOrderHeader records of 223 bytes",
     false},
};

INSTANTIATE_TEST_SUITE_P(Planted, QksuiteCheckFault, testing::ValuesIn(planted_faults),
                         [](const auto& info) { return std::string(info.param.name); });

// States the module leaves on sound files, which the check must pass.
struct LegalState {
    const char* name;
    std::function<void(const CheckFixture&)> make;
};

class QksuiteCheckLegal : public testing::TestWithParam<LegalState> {};

TEST_P(QksuiteCheckLegal, PassesWithExitCodeZero) {
    TempDir dir;
    CheckFixture fixture(dir.path());
    GetParam().make(fixture);
    RunResult checked = qksuite({"check", dir.path()});
    EXPECT_EQ(checked.exit_code, 0);
    EXPECT_EQ(checked.stdout_text, fixture.installation.data_path() + ": the files are sound\n");
}

// In the states that touch an order's money the header still adds up in itself, price - discount +
// sales_tax + shipping = total. The planted faults in price, discount, sales tax and total all
// break that sum. A new state should be checked against this difference first.
const LegalState legal_states[] = {
    // A line changed, then the next line form left with Esc: no order
    // update, so the money is that of the lines before the change.
    {"LineChangedWithoutAnOrderUpdate",
     [](const CheckFixture& f) {
         // The line now comes to 5 x 3.00 = 15.00 while the header keeps its price of 10.00, tax
         // of 0.60 and total of 10.60.
         f.change<SalesOrderLine>(SalesOrderLine::file_name, 3, [](SalesOrderLine& l) { l.set_unit_price(3); });
     }},
    // Opening left in the line form: the header and its lines are on file,
    // never totalled.
    {"OrderOpeningLeftInTheLineForm",
     [](const CheckFixture& f) {
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 3, [](SalesOrderHeader& h) {
             h.set_self_rec(0);
             h.set_price(0);
             h.set_sales_tax(0);
             h.set_total(0);
         });
     }},
    // The tax follows the customer's rate at the last update only.
    {"TaxRateChangedSinceTheLastUpdate",
     [](const CheckFixture& f) {
         // 7 % of 10.00 would be 0.70, but the order keeps the 0.60 of its last update.
         f.change<SalesTaxRecord>(SalesTaxRecord::file_name, 1, [](SalesTaxRecord& t) { t.set_tax_rate(7); });
     }},
    // Shipping adds its charges to shipping and to total.
    {"ShippingChargesAdded",
     [](const CheckFixture& f) {
         // Both fields grow by the same amount, so the sum still holds: 10.00 + 0.60 + 4.35 =
         // 14.95. Raising only one of them would be a wrong total.
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 3, [](SalesOrderHeader& h) {
             h.set_shipping(h.shipping() + 4.35);
             h.set_total(h.total() + 4.35);
         });
     }},
    // A commission one float32 step from the formula's.
    {"CommissionOneStepOff",
     [](const CheckFixture& f) {
         // One step up from 5 is about 5.00000048, the counterpart of the planted fault that is
         // two steps off.
         f.change<SalespersonRecord>(SalespersonRecord::file_name, 1,
                                     [](SalespersonRecord& s) { s.set_commission(std::nextafter(5.0f, 6.0f)); });
     }},
    // Bookings add up over the commission period, shipped and closed orders
    // included: they are not the open orders' prices.
    {"BookingsBeyondTheOpenOrders",
     [](const CheckFixture& f) {
         f.change<SalespersonRecord>(SalespersonRecord::file_name, 1, [](SalespersonRecord& s) {
             s.set_bookings(1040);
             // The commission has to follow the new bookings, 1040 x 5 / 100 + 3 = 55.00; left at
             // 5.00 it would be reported. The 40.00 of the fixture happens to equal the prices of
             // the two orders, 30.00 + 10.00, which this state rules out as a requirement.
             s.recompute_commission();
         });
     }},
    // Items of a class that has no record keep their links as read.
    {"ItemOfAClassWithoutRecordKeepsItsLinks",
     [](const CheckFixture& f) {
         // WASHER points at BOLT, which is on the list of class 7. Class 12 has no record and so
         // no list to hold the link against, unlike the planted fault where the item claims class
         // 7.
         f.change<ItemRecord>(ItemRecord::file_name, 3, [](ItemRecord& i) {
             i.set_class_no(12);
             i.set_next_in_class(1);
         });
     }},
};

INSTANTIATE_TEST_SUITE_P(Module, QksuiteCheckLegal, testing::ValuesIn(legal_states),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty QKIDX2.DAT (no node 0 to start a search from) finds no item:
// each is named, and the repair builds the tree again.
TEST(QksuiteCheck, AnEmptySearchTreeFindsNoItemAndIsRebuilt) {
    TempDir dir;
    CheckFixture fixture(dir.path());
    // Not even the node 0 is written. The items themselves are untouched, which is why each can be
    // named with the node it should have, its record number plus one.
    fixture.write<ItemTreeNode>(ItemTreeNode::file_name, {});
    RunResult checked = qksuite({"check", dir.path()});
    EXPECT_EQ(checked.exit_code, 1);
    EXPECT_EQ(checked.stdout_text,
              "QKITEM.DAT record 1 item_no: \"BOLT\" is not found through QKIDX2.DAT; should be found at node 2\n"
              "QKITEM.DAT record 2 item_no: \"NUT\" is not found through QKIDX2.DAT; should be found at node 3\n"
              "QKITEM.DAT record 3 item_no: \"WASHER\" is not found through QKIDX2.DAT; should be found at node 4\n"
              "QKITEM.DAT record 4 item_no: \"SO-SO1\" is not found through QKIDX2.DAT; should be found at node 5\n" +
                  fixture.installation.data_path() + ": 4 problems\n");
    // The repair needs only the item file for this, and the check after it shows that all four
    // items are found again.
    EXPECT_EQ(qksuite({"check", dir.path(), "--repair"}).exit_code, 0);
    EXPECT_EQ(qksuite({"check", dir.path()}).exit_code, 0);
}

TEST(QksuiteCheck, RefusesAMissingDirectoryWithExitCodeTwo) {
    RunResult checked = qksuite({"check", "/nonexistent/qk"});
    EXPECT_EQ(checked.exit_code, 2);
    // The refusal goes to the error output and has its own exit code, so a caller can tell it from
    // files with problems.
    EXPECT_EQ(checked.stderr_text, "qksuite: check: /nonexistent/qk is not a directory\n");
}

}  // namespace
