// The master records of a report: each read once, and nothing for a record
// number the file does not have.

#include <gtest/gtest.h>

#include "platform/file_faults.h"
#include "reports/master_lookup.h"
#include "tests/reports/report_rig.h"

namespace qk {
namespace {

TEST(MasterLookup, EachRecordIsReadOnceAndAnUnknownNumberGivesAnEmptyRecord) {
    test::ReportRig rig("");
    test::write_fixture_masters(rig.dir());
    OpenFiles files(rig.m(), OpenFiles::reads_only);
    MasterLookup<CustomerRecord> customers(files);
    file_faults::arm({});
    EXPECT_EQ(customers(2).customer_no(), 15);
    EXPECT_EQ(customers(1).customer_no(), 12);
    // The file in one piece.
    const std::uint64_t reads = file_faults::reads_done();
    EXPECT_EQ(reads, 1u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(customers(2).bill_to_name1(), "FIFTEEN LTD");
        EXPECT_EQ(customers(1).bill_to_name1(), "TWELVE INC");
    }
    EXPECT_EQ(file_faults::reads_done(), reads);
    // Record 0, a negative number and one past the end: an empty record,
    // not the one looked up before.
    for (const std::int32_t rec : {0, -3, 4, 32767, 40000}) EXPECT_TRUE(customers(rec).is_free()) << rec;
    file_faults::disarm();
}

TEST(MasterLookup, KeepsWhatTheReportDerivesFromEachRecord) {
    test::ReportRig rig("");
    test::write_fixture_masters(rig.dir());
    OpenFiles files(rig.m(), OpenFiles::reads_only);
    MasterLookup<SalespersonRecord, int> numbers(
        files, [](const SalespersonRecord& s) { return static_cast<int>(s.salesperson_no()) * 10; });
    EXPECT_EQ(numbers(2), 70);
    EXPECT_EQ(numbers(1), 30);
    EXPECT_EQ(numbers(3), 0);
}

}  // namespace
}  // namespace qk
