/*
 * Runs the record lister over files made in temporary directories and holds its return code,
 * listing and error text against the bytes that were written. Some files come from a built
 * installation, which ties the listing to what the suite itself writes. Others are put together
 * byte by byte, so that the field offsets are stated in the test. Most checks look for fragments
 * of a listing, because a whole listing would tie the tests to every field.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "suite/dump.h"
#include "suite/installation.h"
#include "suite/record_io.h"
#include "tests/support/program_run.h"

namespace {

using namespace qk;
using namespace qk::test;

struct Dumped {
    int code;
    std::string out;
    std::string err;
};

// The lister takes its streams as arguments, so both texts are caught in memory without starting a
// program.
Dumped dump(const std::string& path) {
    std::ostringstream out, err;
    int code = suite::dump_file(path, out, err);
    return {code, out.str(), err.str()};
}

// The search resumes one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(SuiteDump, EveryFileOfAnInstallationHasAFormatAndIsListed) {
    TempDir dir;
    suite::Installation inst(dir.path());
    inst.item({"BOLT", "HEX BOLT"}).receiving_location({1, "ACME", "", "1 MAIN ST", "TOWN, ST", "12345"})
        .work_order({"WO-1", 0, {{1, 2, 1}}})
        .write();
    int files = 0;
    for (const auto& folder : {inst.main_path(), inst.data_path()}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Subdirectories are passed over and left out of the count, which the exact total
            // below relies on.
            if (!entry.is_regular_file()) continue;
            ++files;
            Dumped d = dump(entry.path().string());
            EXPECT_EQ(d.code, 0) << entry.path() << d.err;
            EXPECT_TRUE(d.err.empty());
            // This also demands that each file holds at least one record, as an empty file is
            // listed without a record line.
            EXPECT_NE(d.out.find("record 0 at byte 0"), std::string::npos) << entry.path();
        }
    }
    EXPECT_EQ(files, 16);  // 2 in the main directory, 14 in the data directory
    Dumped items = dump(inst.data_file("QKITEM.DAT"));
    // Record numbers start at 0, so record 1 of a file of 200-byte records begins at byte 200.
    EXPECT_NE(items.out.find("record 1 at byte 200: \"BOLT\""), std::string::npos);
    EXPECT_NE(items.out.find("first_allocation_link  1"), std::string::npos) << items.out;
    EXPECT_NE(items.out.find("@12   item_no"), std::string::npos);
}

TEST(SuiteDump, FormatsAreUniqueByFileName) {
    std::set<std::string> names;
    for (const auto& f : suite::file_formats()) {
        // The insert reports false for a name already in the set, so two formats for one file name
        // fail here.
        EXPECT_TRUE(names.insert(f.file_name).second) << f.file_name;
        EXPECT_GT(f.record_size, 0u);
    }
    // The path has directories and a lower-case name, so the lookup must go by the last part of
    // the path and ignore case. The assertion stops the test before the next line would read
    // through a null pointer.
    ASSERT_NE(suite::find_file_format("/x/y/qkcal.dat"), nullptr);
    EXPECT_EQ(suite::find_file_format("/x/y/qkcal.dat")->record_size, 107u);
    EXPECT_EQ(suite::find_file_format("QKITEM.DAT")->record_size, 200u);
    EXPECT_EQ(suite::find_file_format("QKIDX2.DAT")->record_size, 22u);
    EXPECT_EQ(suite::find_file_format("QKIDX1.DAT")->record_size, 20u);
    EXPECT_EQ(suite::find_file_format("QKINV.DAT")->record_size, 227u);
    EXPECT_EQ(suite::find_file_format("QKINVLN.DAT")->record_size, 73u);
    EXPECT_EQ(suite::find_file_format("QKWO.DAT")->record_size, 109u);
    EXPECT_EQ(suite::find_file_format("QKAL.DAT")->record_size, 32u);
    EXPECT_EQ(suite::find_file_format("README.TXT"), nullptr);
}

TEST(SuiteDump, ShortEmptyAndTruncatedFilesAreListedAsFarAsTheyGo) {
    TempDir dir;
    suite::Installation inst(dir.path());
    inst.calendar({1996, 1}, {1996, 3}).write();
    std::string calendar = read_file(inst.data_file("QKCAL.DAT"));
    // The count is of record headings expected in the listing, not of complete records. A calendar
    // cut to 2 * 107 + 1 = 215 bytes gives two records and a partial one of 1 byte, which gets no
    // heading, while the 149-byte configuration file still gets its one heading when cut to 100
    // bytes. The line end in "3 records\n" makes sure that no remark follows the total of a whole
    // file.
    struct Case {
        const char* name;
        std::string bytes;
        int records;
        const char* note;
    } cases[] = {
        {"QKCAL.DAT", "", 0, "empty file: no records"},
        {"QKCAL.DAT", calendar.substr(0, 50), 0, "partial last record of 50 bytes"},
        {"QKCAL.DAT", calendar.substr(0, 2 * 107 + 1), 2, "partial last record of 1 bytes"},
        {"QKCAL.DAT", calendar, 3, "3 records\n"},
        {"QKCFG.BIN", read_file(dir / "QKCFG.BIN").substr(0, 100), 1, "short file: 100 of 149 bytes"},
        {"QKCFG.BIN", read_file(dir / "QKCFG.BIN") + "xyz", 1, "long file: 3 bytes"},
        {"QKPSPTR.DAT", std::string("\xff\xff\x01\x00\x05", 5), 1, "partial last record of 1 bytes"},
    };
    for (const auto& c : cases) {
        TempDir where;
        write_file(where / c.name, c.bytes);
        Dumped d = dump(where / c.name);
        EXPECT_EQ(d.code, 0) << c.name << " " << c.bytes.size();
        // The leading line end ties the match to the start of a line, so the word elsewhere in the
        // listing is not counted.
        EXPECT_EQ(count_of(d.out, "\nrecord "), c.records) << d.out;
        EXPECT_NE(d.out.find(c.note), std::string::npos) << d.out;
    }
}

TEST(SuiteDump, CalendarMonthsAreSummedUpAndStrayBytesShown) {
    TempDir dir;
    suite::Installation inst(dir.path());
    // December 1989 has 21 weekdays, and the holiday on the 25th leaves 20, so its shop days are
    // 1-20. January 1990 has 23 weekdays and no holiday here, so the numbering runs on from 21 to
    // 43.
    inst.calendar({1989, 12}, {1990, 1}, {{1989, 12, 25}}).write();
    auto months = suite::read_records<CalendarRecord>(inst.data_file("QKCAL.DAT"));
    // Byte 105 of the second month belongs to no named field. The single "unnamed" line expected
    // below shows that the first month, left as built, reports nothing.
    months[1].bytes()[105] = 7;
    suite::write_records(inst.data_file("QKCAL.DAT"), months);
    Dumped d = dump(inst.data_file("QKCAL.DAT"));
    EXPECT_NE(d.out.find("record 0 at byte 0: month 12/89, 20 working days, shop days 1-20"), std::string::npos)
        << d.out;
    EXPECT_NE(d.out.find("record 1 at byte 107: month 01/90, 23 working days, shop days 21-43"), std::string::npos);
    EXPECT_NE(d.out.find("work_days      1 4 5 6 7 8 11 12 13 14 15 18 19 20 21 22 26 27 28 29\n"), std::string::npos);
    EXPECT_NE(d.out.find("unnamed @105: 07"), std::string::npos);
    EXPECT_EQ(count_of(d.out, "unnamed"), 1);
}

// The value shown on the listing line of a field ("  @off  name  value").
std::string shown_value(const std::string& listing, const std::string& offset_and_name) {
    // The blank after the name keeps a longer field name with the same beginning from matching.
    auto at = listing.find("  " + offset_and_name + " ");
    if (at == std::string::npos) return "(no line " + offset_and_name + ")";
    // Takes what lies between the name and the line end. For "  @201  status  60" the name part is
    // 12 characters long, so the cut starts at character 14 and gives "  60", from which the next
    // line drops the blanks.
    std::string line = listing.substr(at + 2 + offset_and_name.size(), listing.find('\n', at) - at - 2 -
                                                                            offset_and_name.size());
    return line.substr(line.find_first_not_of(' '));
}

TEST(SuiteDump, ModuleFilesAreListedFromTheBytesAtTheirOffsets) {
    // Copies raw bytes in the machine's own layout. The target string must already reach past
    // offset plus length, as nothing here makes it grow.
    auto put = [](std::string& r, std::size_t o, const void* v, std::size_t n) { std::memcpy(r.data() + o, v, n); };
    std::string header(223, '\0');
    // The length of 5 takes in the terminating zero of the four-character number.
    put(header, 0, "A100", 5);
    double total = 1234.5;
    put(header, 166, &total, 8);
    header[198] = 'Y';
    header[201] = 60;
    std::string discount(96, '\0');
    put(discount, 0, "BOLT", 5);
    // Five 4-byte values fill bytes 16 to 35, and the prices below fill bytes 56 to 75. The prices
    // are exact in binary, so their printed text has no rounding to allow for.
    std::int32_t quantities[5] = {1, 10, 100, 0, 0};
    float prices[5] = {2.5f, 2.25f, 2.0f, 0, 0};
    put(discount, 16, quantities, 20);
    put(discount, 56, prices, 20);
    std::string customer(286, '\0');
    put(customer, 125, "SHIP HERE", 10);
    std::int16_t number = 1234;
    put(customer, 250, &number, 2);
    struct Case {
        const char* file;
        std::string bytes;
        const char* field;
        const char* value;
    } cases[] = {
        {"QKSON.DAT", header, "@0    so_no", "\"A100\""},      {"QKSON.DAT", header, "@166  total", "1234.5"},
        {"QKSON.DAT", header, "@198  inventory_so", "'Y'"},   {"QKSON.DAT", header, "@201  status", "60"},
        {"QKVD.DAT", discount, "@16   break_qty", "1 10 100 0 0"},
        {"QKVD.DAT", discount, "@56   break_price", "2.5 2.25 2 0 0"},
        {"QKCU.DAT", customer, "@125  ship_to_name1", "\"SHIP HERE\""},
        {"QKCU.DAT", customer, "@250  customer_no", "1234"},
    };
    for (const auto& c : cases) {
        TempDir where;
        write_file(where / c.file, c.bytes);
        Dumped d = dump(where / c.file);
        ASSERT_EQ(d.code, 0) << c.file << d.err;
        EXPECT_EQ(shown_value(d.out, c.field), c.value) << c.file << "\n" << d.out;
        // The bytes set above must all fall within named fields, or the listing would show them as
        // unnamed.
        EXPECT_EQ(count_of(d.out, "unnamed"), 0) << d.out;
    }
}

TEST(SuiteDump, UnknownOrMissingFilesAreRefused) {
    TempDir dir;
    write_file(dir / "NOTES.TXT", "hello");
    // The first path exists but has a name without a format; the second has a known name but no
    // file behind it. Both must end the same way, with code 2, no listing and a single line of
    // error text.
    for (std::string path : {dir / "NOTES.TXT", dir / "QKCAL.DAT"}) {
        Dumped d = dump(path);
        EXPECT_EQ(d.code, 2) << path;
        EXPECT_TRUE(d.out.empty());
        EXPECT_EQ(count_of(d.err, "\n"), 1) << d.err;
    }
}

}  // namespace
