#include <gtest/gtest.h>

#include <functional>

#include "records/item_index.h"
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

struct PlantedFault {
    const char* name;
    std::function<void(const CheckFixture&)> plant;
    const char* reported;
    bool repairable;
};

class QksuiteCheckFault : public testing::TestWithParam<PlantedFault> {};

TEST_P(QksuiteCheckFault, NamesExactlyThePlantedFault) {
    TempDir dir;
    CheckFixture fixture(dir.path());
    GetParam().plant(fixture);
    RunResult checked = qksuite({"check", dir.path()});
    EXPECT_EQ(checked.exit_code, 1);
    EXPECT_EQ(checked.stdout_text,
              std::string(GetParam().reported) + "\n" + fixture.installation.data_path() + ": 1 problem\n");
}

TEST_P(QksuiteCheckFault, RepairMendsWhatCanBeRebuiltAndASecondCheckPasses) {
    TempDir dir;
    CheckFixture fixture(dir.path());
    GetParam().plant(fixture);
    RunResult repaired = qksuite({"check", dir.path(), "--repair"});
    EXPECT_EQ(repaired.exit_code, GetParam().repairable ? 0 : 1) << repaired.stdout_text;
    EXPECT_EQ(repaired.stdout_text.find("repaired: ") != std::string::npos, GetParam().repairable)
        << repaired.stdout_text;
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
         f.change<SalesOrderLine>(SalesOrderLine::file_name, 2, [](SalesOrderLine& l) { l.set_qty_shipped(1e30f); });
     },
     "QKITEM.DAT record 2 qty_on_sales_orders: is 3, not the open quantity of its lines; should be -2147483648",
     false},
    {"TreeNodeForWrongItem",
     [](const CheckFixture& f) {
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
         auto entries = f.read<ItemSortEntry>(ItemSortEntry::file_name);
         std::swap(entries.at(0), entries.at(1));
         f.write(ItemSortEntry::file_name, entries);
     },
     "QKIDX1.DAT record 1 item_no: \"BOLT\" comes after \"NUT\"; should be in ascending order", true},
    {"OrderPriceNotTheSumOfItsLines",
     [](const CheckFixture& f) {
         f.change<SalesOrderHeader>(SalesOrderHeader::file_name, 3, [](SalesOrderHeader& h) { h.set_price(12.5); });
     },
     "QKSON.DAT record 3 price: is 12.50, not the sum of its lines; should be 10.00", false},
    {"PartialRecordAtTheEnd",
     [](const CheckFixture& f) {
         auto file = File::open(f.file(SalesOrderHeader::file_name), File::Mode::update);
         const std::uint8_t junk[3] = {1, 2, 3};
         ASSERT_TRUE(file->write_at(file->size(), junk));
     },
     "QKSON.DAT: holds 895 bytes, a partial record of 3 bytes at the end; should be a whole number of "
     "SalesOrderHeader records of 223 bytes",
     false},
};

INSTANTIATE_TEST_SUITE_P(Planted, QksuiteCheckFault, testing::ValuesIn(planted_faults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QksuiteCheck, RefusesAMissingDirectoryWithExitCodeTwo) {
    RunResult checked = qksuite({"check", "/nonexistent/qk"});
    EXPECT_EQ(checked.exit_code, 2);
    EXPECT_EQ(checked.stderr_text, "qksuite: check: /nonexistent/qk is not a directory\n");
}

}  // namespace
