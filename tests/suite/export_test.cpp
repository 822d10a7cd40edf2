/*
 * Runs the export command of qksuite on a sales order file and compares the CSV and JSON it prints
 * with exact fragments of text. The fixture writes a calendar beside the orders, because the
 * records hold shop-day numbers while the export gives dates. Each test builds its own files in a
 * fresh directory before the command runs.
 */
#include <gtest/gtest.h>

#include "suite/calendar_file.h"
#include "tests/suite/check_fixture.h"
#include "tests/support/program_run.h"

namespace {

using namespace qk;
using namespace qk::test;

// The fixture's orders on a calendar of 1996 (shop day 1 is Monday
// 1 January), the first one with a remark that needs quoting.
struct ExportFixture {
    // The orders member is built before this body runs, so its files are there when the calendar
    // is added and record 1 is changed.
    explicit ExportFixture(const std::string& dir) : orders(dir) {
        suite::CalendarSpec spec;
        spec.from = {1996, 1};
        spec.to = {1996, 12};
        suite::write_calendar(orders.file(CalendarRecord::file_name), suite::build_calendar(spec));
        orders.change<SalesOrderHeader>(SalesOrderHeader::file_name, 1, [](SalesOrderHeader& h) {
            h.set_remarks("RUSH, \"FRAGILE\"");
            // With no holidays given, shop days 1 and 2 are 1 and 2 January 1996, the dates both
            // exports must show. The shipped day is not set here and must come out empty in CSV
            // and null in JSON.
            h.set_booked_day(1);
            h.set_due_day(2);
        });
    }
    std::string path() const { return orders.file(SalesOrderHeader::file_name); }
    CheckFixture orders;
};

TEST(QksuiteExport, CsvQuotesPerRfc4180WithIsoDatesAndMoneyInCents) {
    TempDir dir;
    ExportFixture fixture(dir.path());
    RunResult exported = run_script("qksuite", {"export", fixture.path(), "--csv"}, "");
    ASSERT_EQ(exported.exit_code, 0) << exported.stderr_text;
    const std::string& csv = exported.stdout_text;
    // A reverse search from position 0 can match only at the very start, so the heading must come
    // first.
    EXPECT_EQ(csv.rfind("record,so_no,self_rec,customer_rec,", 0), 0u) << csv.substr(0, 200);
    const auto row = csv.find("\r\n1,SO1,1,");
    ASSERT_NE(row, std::string::npos) << csv;
    // The match begins at the line end before the row, so 2 is added to step over it, and the cut
    // stops before the next one.
    const std::string line = csv.substr(row + 2, csv.find("\r\n", row + 2) - row - 2);
    EXPECT_NE(line.find(",\"RUSH, \"\"FRAGILE\"\"\",1996-01-01,1996-01-02,,"), std::string::npos) << line;
    EXPECT_NE(line.find(",30.00,2.50,0.00,0.00,27.50,"), std::string::npos) << line;
    // Four records: the reserved one, two orders and the free record between them.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
}

TEST(QksuiteExport, JsonGivesOneObjectPerRecordWithDatesAndNulls) {
    TempDir dir;
    ExportFixture fixture(dir.path());
    RunResult exported = run_script("qksuite", {"export", fixture.path(), "--json"}, "");
    ASSERT_EQ(exported.exit_code, 0) << exported.stderr_text;
    const std::string& json = exported.stdout_text;
    EXPECT_NE(json.find("{\"record\":1,\"so_no\":\"SO1\",\"self_rec\":1,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"remarks\":\"RUSH, \\\"FRAGILE\\\"\",\"booked_day\":\"1996-01-01\",\"due_day\":\"1996-01-02\","
                        "\"shipped_day\":null,"),
              std::string::npos)
        << json;
    EXPECT_EQ(json.front(), '[');
    EXPECT_EQ(json.substr(json.size() - 3), "\n]\n");
}

TEST(QksuiteExport, RefusesAFileOfNoKnownFormat) {
    TempDir dir;
    // The file is never created, so the refusal has to come from its name.
    RunResult exported = run_script("qksuite", {"export", dir / "NOTES.TXT", "--csv"}, "");
    EXPECT_EQ(exported.exit_code, 2);
    EXPECT_EQ(exported.stderr_text, "qksuite: export: no record format known for " + (dir / "NOTES.TXT") + "\n");
}

}  // namespace
