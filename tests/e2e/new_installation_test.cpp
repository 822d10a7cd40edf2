// A company's own installation from the start: qksuite new, items from a
// CSV file (and a file with one bad row refused whole), then the module on
// it through the script console: codes, a salesperson and a customer added,
// every heading of the menu bar opened, and out through the suite's main
// menu. Each file of the new installation lists its reserved record.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "records/calendar.h"
#include "records/customer.h"
#include "records/item.h"
#include "records/item_index.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

namespace fs = std::filesystem;

// Handed to the programs as QK_TODAY, so results don't depend on the machine's clock. Other values
// in the tests follow from it: the calendar starts at 05/26 and the holiday given to qksuite new,
// 2026-07-03, falls in its third month.
const char* const today = "2026-05-14";

// Reads a whole data file as an array of fixed-size records, so that the index in the vector is
// the record number the files use in their links. Record needs a static size and a bytes() as long
// as that.
template <typename Record>
std::vector<Record> records_of(const std::string& path) {
    const std::string bytes = test::read_file(path);
    // The division drops a partial record at the end without a word, so a test that cares about
    // the exact length has to compare the bytes itself, as the calendar test does.
    std::vector<Record> out(bytes.size() / Record::size);
    for (std::size_t i = 0; i < out.size(); ++i)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * Record::size), Record::size,
                    out[i].bytes().begin());
    return out;
}

// Only the module run passes a directory, because it has to work inside the installation; the
// qksuite commands get full paths as arguments and leave it empty.
test::RunOptions on_today(const std::string& directory = "") {
    test::RunOptions options;
    options.directory = directory;
    options.env = {{"QK_TODAY", today}};
    return options;
}

// Runs one qksuite command to its end with an empty key script; everything it needs comes from
// args.
test::RunResult qksuite(const std::vector<std::string>& args) {
    return test::run_script("qksuite", args, "", on_today());
}

// The rows differ on purpose: CRLF line ends, a lower-case description, a quoted field with a
// comma inside, an empty labor cost, prices with and without decimals, and a type 3 item with no
// unit but a quantity of 900. The first test states what becomes of them, so a changed row needs
// its expectations changed too.
const char* const items_csv =
    "item_no,description,unit_of_measure,unit_price,material_cost,labor_cost,qty_on_hand,class_no,item_type\r\n"
    "GC-100,Garden cart 100,EA,149.00,48.10,15,31,100,2\r\n"
    "\"BOLT-516\",\"BOLT 5/16, HEX\",BX,0.25,0.06,,9000,300,1\r\n"
    "SETUP,SETUP CHARGE,,45,,,,900,3\r\n";

// The same columns, one row with a price that is not an amount.
const char* const one_bad_row_csv =
    "item_no,description,unit_price\n"
    "WB-6,WHEELBARROW 6 CU FT,94.50\n"
    "WB-4,WHEELBARROW 4 CU FT,\"79,50\"\n"
    "TC-50,TOOL CADDY,39.95\n";

// Terms N and salesperson 1, which a customer needs, then customer 1001;
// then each heading of the bar opened and closed in turn, and out through
// the last column and the suite's main menu.
const char* const module_keys =
    "F6AN<Enter>NET 30<Enter>30<F1><F1>"
    "2A1<Enter>JANE<Enter>DOUGLAS<Enter>101<Enter>1<F1><F1>"
    "1A1001<Enter>1<Enter>HARDWARE HAVEN<Enter><Enter>215 MAIN STREET<Enter>"
    "SPRINGFIELD, OH<Enter>45501<Enter>937-555-0110<Enter>Y<PgDn>"
    "<Enter><Enter><Enter><Enter><Enter>N<Enter><Enter>N<PgDn>25000<F1><F1>"
    "<Left>O<Left>I<Left>F<Left>S<Left>C<Left>U<Left>MQ";

// The programs run once for the whole suite and the tests only look at what they left, so the
// tests don't depend on each other's order. A test that wrote to main_dir() or fresh_dir() would
// break that.
class NewInstallation : public ::testing::Test {
protected:
    // The order of the steps matters: create, copy, import, keep the item files' bytes, refused
    // import, module run. Nothing is asserted here; the results are kept and each test checks the
    // exit codes it relies on.
    static void SetUpTestSuite() {
        // Has to come first, since main_dir(), fresh_dir() and data() build their paths from dir_.
        dir_ = new test::TempDir;
        made_ = new test::RunResult(
            qksuite({"new", main_dir(), "--company", "ACME TOOLS", "--inventory-account", "100", "--street",
                     "12 MILL ROAD", "--city", "DAYTON, OH", "--zip", "45402", "--holiday", "2026-07-03"}));
        // Each file as qksuite new left it, for the listings of record 0.
        fs::copy(main_dir(), fresh_dir(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        // Both CSV files go beside the installation and not into it, so they don't turn up among
        // the files of its DATA directory.
        test::write_file(dir_->path() + "/items.csv", items_csv);
        test::write_file(dir_->path() + "/bad.csv", one_bad_row_csv);
        imported_ = new test::RunResult(qksuite({"items", "import", dir_->path() + "/items.csv", main_dir()}));
        // The bytes are taken after the good import and before the bad one, so that any change the
        // refused file made would show. The names stand in the same order as in the test that
        // compares them by index.
        item_files_ = new std::vector<std::string>();
        for (const char* name : {"QKITEM.DAT", "QKIDX2.DAT", "QKIDX1.DAT"})
            item_files_->push_back(test::read_file(data(name)));
        refused_ = new test::RunResult(qksuite({"items", "import", dir_->path() + "/bad.csv", main_dir()}));
        // Comes last because it adds terms, a salesperson and a customer to main_dir(). The
        // listings of untouched files therefore read fresh_dir() instead.
        run_ = new test::RunResult(test::run_script("qkmkt", {"1", "0", "QK"}, module_keys, on_today(main_dir())));
    }
    // Frees in the reverse order of creation. If the setup stopped early by an exception, the
    // remaining pointers are still null and deleting them does nothing.
    static void TearDownTestSuite() {
        delete run_;
        delete refused_;
        delete item_files_;
        delete imported_;
        delete made_;
        delete dir_;
    }

    static std::string main_dir() { return dir_->path() + "/acme"; }
    // The state right after qksuite new, before any item or customer; main_dir() is the same
    // installation after all the runs.
    static std::string fresh_dir() { return dir_->path() + "/as-made"; }
    static std::string data(const std::string& name) { return main_dir() + "/DATA/" + name; }

    // Static, because the suite-wide setup and teardown have no fixture object to store anything
    // in; gtest makes a new object for each test.
    static test::TempDir* dir_;
    static test::RunResult* made_;
    static test::RunResult* imported_;
    static std::vector<std::string>* item_files_;
    static test::RunResult* refused_;
    static test::RunResult* run_;
};

test::TempDir* NewInstallation::dir_ = nullptr;
test::RunResult* NewInstallation::made_ = nullptr;
test::RunResult* NewInstallation::imported_ = nullptr;
std::vector<std::string>* NewInstallation::item_files_ = nullptr;
test::RunResult* NewInstallation::refused_ = nullptr;
test::RunResult* NewInstallation::run_ = nullptr;

TEST_F(NewInstallation, ImportsTheItemsOfTheCsvFileWithBothIndexes) {
    // ASSERT and not EXPECT: without an installation or an import the file checks below would only
    // bury the real error text.
    ASSERT_EQ(made_->exit_code, 0) << made_->stderr_text;
    ASSERT_EQ(imported_->exit_code, 0) << imported_->stderr_text;
    EXPECT_NE(imported_->stdout_text.find("3 items added as records 1-3"), std::string::npos) << imported_->stdout_text;
    const auto items = records_of<ItemRecord>(data("QKITEM.DAT"));
    // The three imported items plus the reserved record 0, so items[1] is the first row of the CSV
    // file.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].item_no(), "GC-100");
    EXPECT_EQ(items[1].description(), "GARDEN CART 100");  // upper case, as typed entries are
    EXPECT_FLOAT_EQ(items[1].unit_price(), 149.0f);
    EXPECT_FLOAT_EQ(items[1].material_cost(), 48.1f);
    EXPECT_FLOAT_EQ(items[1].labor_cost(), 15.0f);
    EXPECT_EQ(items[1].qty_on_hand(), 31);
    EXPECT_EQ(items[1].class_no(), 100);
    // The comma inside the quotes belongs to the description and must not split the row.
    EXPECT_EQ(items[2].description(), "BOLT 5/16, HEX");
    EXPECT_EQ(items[2].unit_of_measure(), "BX");
    EXPECT_EQ(items[2].item_type(), 1);
    // The unit was left empty in the CSV row, and EA is expected in its place.
    EXPECT_EQ(items[3].unit_of_measure(), "EA");
    EXPECT_EQ(items[3].item_type(), 3);
    // The row gives 900 on hand, but for this item of type 3 the stored quantity is expected to be
    // 0.
    EXPECT_EQ(items[3].qty_on_hand(), 0);

    const auto sorted = records_of<ItemSortEntry>(data("QKIDX1.DAT"));
    // Three and not four: the sorted index has no reserved record, so its entries start at 0.
    ASSERT_EQ(sorted.size(), 3u);
    // Pairs of item number and record in QKITEM.DAT. Sorting by number puts BOLT-516, the second
    // row imported, first, which shows that the index is not simply in file order.
    const std::vector<std::pair<std::string, int>> in_order = {{"BOLT-516", 2}, {"GC-100", 1}, {"SETUP", 3}};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i].item_no(), in_order[i].first);
        EXPECT_EQ(sorted[i].item_record(), in_order[i].second);
    }
    // The tree finds every item from node 0, each at node record + 1.
    const auto tree = records_of<ItemTreeNode>(data("QKIDX2.DAT"));
    // A new tree already has nodes 0 and 1, and each of the three items adds one: 5 nodes against
    // 4 item records.
    ASSERT_EQ(tree.size(), items.size() + 1);
    for (std::size_t n = 1; n < items.size(); ++n) {
        std::int16_t k = 0;
        // An ordinary binary search: left for a smaller key, right otherwise. A negative link
        // means there is no child, so k is tested before it is used as an index. The limit of 10
        // steps is ample for 5 nodes and ends the walk if the links should form a loop.
        for (int steps = 0; k >= 0 && tree[k].key() != items[n].item_no() && steps < 10; ++steps)
            k = items[n].item_no() < tree[k].key() ? tree[k].left() : tree[k].right();
        // Stops here when the item was not found, because a negative k would index outside the
        // vector two lines down.
        ASSERT_GE(k, 0) << items[n].item_no();
        // GC-100 is item record 1 and so has to be found at node 2, SETUP, record 3, at node 4.
        EXPECT_EQ(k, static_cast<std::int16_t>(n + 1));
        EXPECT_EQ(tree[k].item_record(), static_cast<std::int16_t>(n));
    }
}

TEST_F(NewInstallation, RefusesAFileWithOneBadRowAndWritesNothing) {
    EXPECT_EQ(refused_->exit_code, 2);
    // The summary of added items goes to stdout, so an empty stdout means that no success was
    // reported.
    EXPECT_TRUE(refused_->stdout_text.empty()) << refused_->stdout_text;
    EXPECT_NE(refused_->stderr_text.find("bad.csv line 3: unit_price \"79,50\" is not an amount"), std::string::npos)
        << refused_->stderr_text;
    EXPECT_NE(refused_->stderr_text.find("nothing written"), std::string::npos);
    EXPECT_EQ(refused_->stderr_text.find("line 2"), std::string::npos) << "a good row is not reported";
    const std::vector<std::string> names = {"QKITEM.DAT", "QKIDX2.DAT", "QKIDX1.DAT"};
    // The rows before and after the bad one are good, yet none may be added. The files are read
    // after the module run as well, so this also requires that the run left the items and both
    // indexes alone.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(test::read_file(data(names[i])), (*item_files_)[i]) << names[i] << " changed";
}

TEST_F(NewInstallation, TheModuleTakesACustomerAndOpensEveryHeading) {
    EXPECT_EQ(run_->exit_code, 0) << run_->stderr_text;
    EXPECT_EQ(run_->trace.count_events("BEEP"), 0) << "a key was refused";
    // As nullptr is the wanted result, the text has to be spelled just as the screen would show
    // it; with any other spelling the check would pass without testing anything.
    EXPECT_EQ(run_->trace.first_with("CALENDER STATUS"), nullptr) << "today is in the new calendar";
    ASSERT_FALSE(run_->trace.snapshots.empty());
    // The name given with --company to qksuite new has reached the top row of the module's first
    // screen.
    EXPECT_EQ(run_->trace.snapshots.front().text(1, 1, 80).find("ACME TOOLS") != std::string::npos, true);

    // The first entry of each heading's pull-down, shown once the heading is chosen.
    for (const char* entry : {"1 Open   Sales Ord.", "A Sales Ord. wo/Price", "1 Customer Number", "Ship a Sales Order",
                              "1 Current Commissions", "Free Memory"})
        EXPECT_NE(run_->trace.first_with(entry), nullptr) << entry;
    // Leaving by the menu makes the module replace itself with QK.EXE, passing on the same three
    // arguments it was started with. The trace goes on into that program, which is why the main
    // menu can be looked for next.
    EXPECT_EQ(run_->trace.count_events("RUN replace QK.EXE 1 0 QK"), 1);
    EXPECT_NE(run_->trace.first_with("Marketing module"), nullptr) << "the suite's main menu";
    ASSERT_FALSE(run_->trace.events.empty());
    EXPECT_EQ(run_->trace.events.back(), "END 0");

    const auto customers = records_of<CustomerRecord>(data("QKCU.DAT"));
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[1].customer_no(), 1001);
    EXPECT_EQ(customers[1].salesperson_no(), 1);
    EXPECT_EQ(customers[1].bill_to_name1(), "HARDWARE HAVEN");
    // module_keys types the city once, after the bill-to name, and it is expected in the ship-to
    // address too.
    EXPECT_EQ(customers[1].ship_to_city_st(), "SPRINGFIELD, OH");
    // A record number and not the code typed: terms N is the first record after the reserved one.
    EXPECT_EQ(customers[1].terms_rec(), 1);
    // No tax code was entered for this customer, and 0 stands for none.
    EXPECT_EQ(customers[1].tax_rec(), 0);
    EXPECT_FLOAT_EQ(customers[1].credit_limit(), 25000.0f);
}

TEST_F(NewInstallation, EveryFileListsItsReservedRecord) {
    ASSERT_EQ(made_->exit_code, 0) << made_->stderr_text;
    // Each file of a data directory holds record 0 only, but for the
    // calendar, the tree's two nodes, the company's receiving location and
    // the sorted index, which has no record 0.
    struct Listing {
        const char* file;
        // Searched for in the listing together with its newline, so that "1 record" is not found
        // in a line that says "11 records".
        const char* count;
        const char* reserved;  // a line of record 0's listing
    } listings[] = {
        {"QKITEM.DAT", "1 record\n", "@12   item_no                \"\\x0123456789012345\""},
        {"QKIDX2.DAT", "2 records\n", "@0    key          \"\\x0123456789012345\""},
        {"QKIDX1.DAT", "empty file", ""},
        {"QKCAL.DAT", "36 records\n", "record 0 at byte 0: month 05/26"},
        {"QKRL.DAT", "2 records\n", "@125  location_no  0"},
        {"QKPS.DAT", "1 record\n", "@0    component_item_rec  32767"},
        {"QKPSPTR.DAT", "1 record\n", "@0    record_no  -1"},
        {"QKWO.DAT", "1 record\n", "unnamed @1-8: 52 45 53 45 52 56 45 44"},
        {"QKAL.DAT", "1 record\n", "@0    item_rec      32767"},
        {"QKALPTR.DAT", "1 record\n", "@0    record_no  -1"},
        {"QKINV.DAT", "1 record\n", "@0    invoice_no       0"},
        {"QKINVLN.DAT", "1 record\n", "@2    item_no           \"\\x0123456789012345\""},
        {"QKILNPTR.DAT", "1 record\n", "@0    record_no  -1"},
        {"QKSON.DAT", "1 record\n", "@0    so_no            \"\\x01234567890\""},
        {"QKSOLN.DAT", "1 record\n", "@0    so_rec               32767"},
        {"QKSONI.DAT", "1 record\n", "@0    item_no      \"\\x0123456789012345\""},
        {"QKSLNPTR.DAT", "1 record\n", "@0    record_no  -1"},
        {"QKSOHIN.DAT", "1 record\n", "@0    so_no            \"\\x01234567890\""},
        {"QKCU.DAT", "1 record\n", "@0    bill_to_name1       \"E234567890123456789012345\""},
        {"QKSP.DAT", "1 record\n", "@16   salesperson_no     10000"},
        {"QKVD.DAT", "1 record\n", "@0    item_no      \"\\x0123456789012345\""},
        {"QKCH.DAT", "1 record\n", "@0    salesperson_rec    32767"},
        {"QKSAC.DAT", "1 record\n", "@0    account_no   9999"},
        {"QKST.DAT", "1 record\n", "@0    tax_code     \"\\x01A\""},
        {"QKTM.DAT", "1 record\n", "@0    terms_code     \"\\x01\""},
    };
    std::vector<std::string> listed;
    for (const auto& l : listings) {
        // Names the file in every failure of this round, since the checks are the same for each
        // row.
        SCOPED_TRACE(l.file);
        const test::RunResult d = qksuite({"dump", fresh_dir() + "/DATA/" + l.file});
        EXPECT_EQ(d.exit_code, 0) << d.stderr_text;
        EXPECT_NE(d.stdout_text.find(l.count), std::string::npos) << d.stdout_text.substr(0, 300);
        EXPECT_NE(d.stdout_text.find(l.reserved), std::string::npos) << d.stdout_text.substr(0, 600);
        listed.push_back(l.file);
    }
    // No file of the data directory is left out of the table.
    for (const auto& entry : fs::directory_iterator(fresh_dir() + "/DATA")) {
        const std::string name = entry.path().filename().string();
        if (name == "QKACCFG.DAT") continue;  // a single configuration record, below
        if (name == "QKLOCK.LCK") continue;   // the data directory's lock, no records
        // The check in the other direction: a file that qksuite new starts to create fails here
        // until it gets a row above or an exception like the two before.
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    }

    // The configuration files of the main and data directories.
    const test::RunResult config = qksuite({"dump", fresh_dir() + "/QKCFG.BIN"});
    EXPECT_NE(config.stdout_text.find("@0    company_name           \"ACME TOOLS\""), std::string::npos);
    EXPECT_NE(config.stdout_text.find("@77   inventory_account_no   100"), std::string::npos);
    EXPECT_NE(config.stdout_text.find("@92   security_user          1"), std::string::npos) << config.stdout_text;
    const test::RunResult security = qksuite({"dump", fresh_dir() + "/QKSECU.DAT"});
    EXPECT_NE(
        security.stdout_text.find("record 0 at byte 0\n  @0    user name       \"\"\n  @32   option_allowed  none"),
        std::string::npos)
        << security.stdout_text;
    // Found anywhere in the listing. Record 0 has just been shown to allow no option, so this
    // range belongs to a later record.
    EXPECT_NE(security.stdout_text.find("@32   option_allowed  0-99"), std::string::npos);
    const test::RunResult accounting = qksuite({"dump", fresh_dir() + "/DATA/QKACCFG.DAT"});
    // The file passed over in the directory loop is checked here instead.
    EXPECT_NE(accounting.stdout_text.find("@7    open_invoices    'N'"), std::string::npos);
    const test::RunResult location = qksuite({"dump", fresh_dir() + "/DATA/QKRL.DAT"});
    EXPECT_NE(location.stdout_text.find("@0    name1        \"ACME TOOLS\""), std::string::npos);
    EXPECT_NE(location.stdout_text.find("@52   street       \"12 MILL ROAD\""), std::string::npos);
}

TEST_F(NewInstallation, TheCalendarRunsThirtySixMonthsFromThisMonthLessTheHolidays) {
    const std::string calendar = test::read_file(fresh_dir() + "/DATA/QKCAL.DAT");
    // Compared in bytes because records_of would hide a broken last record: 36 months of 107 bytes
    // make 3852.
    ASSERT_EQ(calendar.size(), 36u * 107);
    const auto months = records_of<CalendarRecord>(fresh_dir() + "/DATA/QKCAL.DAT");
    EXPECT_EQ(months.front().year(), 26);
    EXPECT_EQ(months.front().month(), 5);
    // The 36 months include the first, so the last is 35 months after May 2026: April 2029. Years
    // are stored with two digits.
    EXPECT_EQ(months.back().year(), 29);
    EXPECT_EQ(months.back().month(), 4);
    // July 2026: 23 weekdays less the 3rd.
    const CalendarRecord& july = months[2];
    EXPECT_EQ(july.day_count(), 22);
    // The count of 22 would also come out if some other day had been dropped, so the 3rd itself is
    // looked for.
    for (int i = 0; i < july.day_count(); ++i) EXPECT_NE(july.work_day(i), 3);
    // Shop days are numbered from 1 at the first work day of the calendar's first month.
    EXPECT_EQ(months.front().shop_day(0), 1);
}

}  // namespace
}  // namespace qk
