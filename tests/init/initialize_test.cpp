/*
 * Checks that initializing the marketing data leaves each sales file with just its reserved
 * record, clears the sales links of the items, and keeps the old files when the user refuses or
 * the item file is missing. Tests fill a temporary folder with recognizable files, start a module
 * over it with scripted keys, call initialize_sales_files or confirm_initialization, and compare
 * the bytes on disk with expected_files(). Screens come from the running module, or from a trace
 * file when the moment of interest is a wait for a key. A trace must be finished before it is
 * parsed.
 */
#include "init/initialize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/data_lock_section.h"
#include "frame/module.h"
#include "platform/leave.h"
#include "records/item.h"
#include "suite/item_files.h"
#include "tests/support/case_name.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

using Bytes = std::string;

// A module over a fresh data directory, with the keys of a script.
class InitFixture : public ::testing::Test {
protected:
    // Starts a new run over the same folder, ending any earlier one first. The returned reference
    // lasts until the next call or the end of the test. Without a trace name an empty path is
    // passed on.
    Module& module_with_keys(const std::string& script, const std::string& trace = "") {
        run_.reset();
        run_.emplace(dir_.path(), script, trace.empty() ? "" : path(trace));
        return run_->m();
    }

    std::string path(const std::string& name) const { return dir_ / name; }
    std::string dir_path() const { return dir_.path(); }
    Bytes file(const std::string& name) const { return test::read_file(path(name)); }

    // Needs an earlier module_with_keys call, because run_ is empty until then. The same holds for
    // screen_blank.
    bool screen_contains(const std::string& text) const { return run_->screen_contains(text); }
    bool screen_blank() const {
        // Screen rows count from 1, so the last row is included.
        for (int y = 1; y <= Screen::rows; ++y)
            if (run_->row(y).find_first_not_of(' ') != std::string::npos) return false;
        return true;
    }

    // Items with sales links, as a running module leaves them.
    std::vector<ItemRecord> write_linked_items() {
        // Record 0 is the reserved record, which makes the bolt record 1 and the nut record 2.
        std::vector<ItemRecord> items{ItemRecord::reserved()};
        suite::ItemSpec a;
        a.item_no = "BOLT-10";
        a.description = "HEX BOLT";
        a.qty_on_hand = 250;
        a.qty_allocated = 7;
        a.unit_price = 1.25f;
        ItemRecord bolt = suite::make_item(a);
        // These four sales fields must be zero after the initialization. The work order and
        // structure links set below them belong to other data and must survive.
        bolt.set_first_so_line_link(4);
        bolt.set_so_link(2);
        bolt.set_qty_on_sales_orders(30);
        bolt.set_volume_discount_link(3);
        bolt.set_work_order_link(6);
        bolt.set_first_structure_link(5);
        items.push_back(bolt);
        suite::ItemSpec b;
        b.item_no = "NUT-10";
        // A negative stock quantity has to come through unchanged too.
        b.qty_on_hand = -12;
        ItemRecord nut = suite::make_item(b);
        nut.set_volume_discount_link(1);
        items.push_back(nut);
        suite::write_item_files(dir_.path(), items);
        return items;
    }

    // Something in every file the initialization writes, so that a file it
    // leaves alone can be told from one it recreates.
    std::map<std::string, Bytes> write_old_sales_files() {
        // Returns the old contents by file name, so that a test can later compare each file with
        // what it held.
        std::map<std::string, Bytes> files;
        const char* names[] = {"QKSON.DAT", "QKSOLN.DAT", "QKSONI.DAT", "QKSOHIN.DAT", "QKCU.DAT",    "QKSP.DAT",
                               "QKVD.DAT",  "QKCH.DAT",   "QKSAC.DAT",  "QKST.DAT",    "QKTM.DAT", "QKSLNPTR.DAT"};
        int n = 0;
        for (const char* name : names) {
            // Each file gets its own length and letter, so mixed-up files would show: QKSON.DAT is
            // 300 bytes of 'A', and QKSLNPTR.DAT, with n = 11, is 377 bytes of 'L'.
            Bytes bytes(300 + 7 * n, static_cast<char>('A' + n));
            test::write_file(path(name), bytes);
            files[name] = bytes;
            ++n;
        }
        // The item file needs real records instead of filler, because the initialization builds
        // the new item file from the old one.
        write_linked_items();
        files["QKITEM.DAT"] = file("QKITEM.DAT");
        return files;
    }

private:
    // Declared before run_, so it is destroyed after it: the module ends while its folder still
    // exists.
    test::DataDir dir_;
    std::optional<test::ModuleRun> run_;
};

// Record builders for the expected bytes.
void put16(Bytes& b, std::size_t at, std::int16_t v) { std::memcpy(&b[at], &v, 2); }
// Copies the bit pattern in the machine's own byte order. memcpy also allows odd offsets, such as
// the 16-bit field at 29 of the salesperson record. The caller must keep offset and width inside
// the buffer.
void put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }
// Copies no terminating zero; the zero filling of the record supplies whatever follows the text.
void put_text(Bytes& b, std::size_t at, const std::string& text) { std::memcpy(&b[at], text.data(), text.size()); }

// record0 is the expected content of the entire file, not just its beginning.
struct ExpectedFile {
    const char* name;
    Bytes record0;
};

// The order matters: QKTM.DAT must stay last, because the test of a file that can't be replaced
// expects every entry before the last to be initialized. The line free list is not here and has
// its own test.
std::vector<ExpectedFile> expected_files() {
    std::vector<ExpectedFile> files;
    Bytes son(223, '\0');
    // The literal is split because a hex escape takes in every hex digit after it. Joined, the
    // digits would become part of the escape; split, the text is byte 1 followed by nine digits.
    put_text(son, 0, "\x01" "234567890");
    files.push_back({"QKSON.DAT", son});

    Bytes line(48, '\0');
    put16(line, 0, 32767);
    put16(line, 2, 32767);
    put16(line, 4, 32767);
    // Offsets 6 to 13 are filled by these four fields; bytes 14 and 15 stay zero before the first
    // 32-bit value at 16.
    for (std::size_t at : {6, 8, 10, 12}) put16(line, at, -1);
    put32(line, 16, 0x47F12064);
    put32(line, 20, 0x4640E6AE);
    put32(line, 24, 0x4640E6AE);
    files.push_back({"QKSOLN.DAT", line});

    Bytes nonstock(51, '\0');
    // Fifteen bytes fill 0 to 14 and byte 15 stays zero, so the second text starts at 16.
    put_text(nonstock, 0, "\x01" "23456789012345");
    put_text(nonstock, 16, "A2345678901234567890");
    files.push_back({"QKSONI.DAT", nonstock});

    Bytes history(240, '\0');
    put_text(history, 0, "\x01" "234567890");
    files.push_back({"QKSOHIN.DAT", history});

    Bytes customer(286, '\0');
    put_text(customer, 0, "E234567890123456789012345");
    put_text(customer, 125, "A234567890123456789012345");
    put16(customer, 250, 10000);
    files.push_back({"QKCU.DAT", customer});

    Bytes salesperson(82, '\0');
    put_text(salesperson, 0, "A23456789012345");
    put16(salesperson, 16, 10000);
    // Ten characters fill 18 to 27 and byte 28 stays zero, which puts the next two numbers at the
    // odd offsets 29 and 31.
    put_text(salesperson, 18, "A234567890");
    put16(salesperson, 29, 9999);
    put16(salesperson, 31, 9999);
    files.push_back({"QKSP.DAT", salesperson});

    Bytes discount(96, '\0');
    put_text(discount, 0, "\x01" "23456789012345");
    files.push_back({"QKVD.DAT", discount});

    Bytes commission(41, '\0');
    put16(commission, 0, 32767);
    put32(commission, 2, 0x4996B43F);
    put32(commission, 6, 0x4996B43F);
    put32(commission, 10, 0x42C7CCCD);
    put32(commission, 14, 0x42C7CCCD);
    put32(commission, 18, 0x4996B43F);
    files.push_back({"QKCH.DAT", commission});

    Bytes account(53, '\0');
    put16(account, 0, 9999);
    put_text(account, 2, "A234567890123456789012345");
    files.push_back({"QKSAC.DAT", account});

    Bytes tax(24, '\0');
    // Here the split matters as well: 'A' is a hex digit, so a joined literal would be the single
    // byte 0x1A.
    put_text(tax, 0, "\x01" "A");
    files.push_back({"QKST.DAT", tax});

    Bytes terms(26, '\0');
    put_text(terms, 0, "\x01");
    files.push_back({"QKTM.DAT", terms});
    return files;
}

TEST_F(InitFixture, EveryFileHoldsExactlyItsReservedRecordZero) {
    write_old_sales_files();
    initialize_sales_files(module_with_keys(""), false);
    for (const ExpectedFile& expected : expected_files()) {
        SCOPED_TRACE(expected.name);
        // Comparing whole files checks the length too: the 300 old bytes of QKSON.DAT must shrink
        // to 223, with nothing left behind the record.
        EXPECT_EQ(file(expected.name), expected.record0);
    }
}

TEST_F(InitFixture, LineFreeListHoldsOnlyItsHeadEntry) {
    write_old_sales_files();
    initialize_sales_files(module_with_keys(""), false);
    // The length is given explicitly because the last byte is zero, and a plain C string would end
    // before it.
    EXPECT_EQ(file("QKSLNPTR.DAT"), Bytes("\xFF\xFF\x01\x00", 4));
}

TEST_F(InitFixture, MissingFilesAreCreated) {
    // Just the item files are written here, so the sales files have to be created rather than
    // replaced.
    write_linked_items();
    initialize_sales_files(module_with_keys(""), false);
    for (const ExpectedFile& expected : expected_files()) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(file(expected.name), expected.record0);
    }
}

TEST_F(InitFixture, ItemsKeepTheirStockAndLoseTheirSalesLinks) {
    const std::vector<ItemRecord> before = write_linked_items();
    const Bytes item_file_before = file("QKITEM.DAT");
    initialize_sales_files(module_with_keys(""), false);

    const Bytes after = file("QKITEM.DAT");
    // Stops the test on a wrong size, since the loop below copies records at n * size and would
    // read past the end of a shorter file.
    ASSERT_EQ(after.size(), item_file_before.size());
    for (std::size_t n = 0; n < before.size(); ++n) {
        SCOPED_TRACE(n);
        ItemRecord item;
        std::memcpy(item.bytes().data(), after.data() + n * ItemRecord::size, ItemRecord::size);
        EXPECT_EQ(item.first_so_line_link(), 0);
        EXPECT_EQ(item.so_link(), 0);
        EXPECT_EQ(item.qty_on_sales_orders(), 0);
        EXPECT_EQ(item.volume_discount_link(), 0);
        EXPECT_EQ(item.qty_on_hand(), before[n].qty_on_hand());
        // Every byte outside the four sales fields is as the suite wrote it.
        for (std::size_t at = 0; at < ItemRecord::size; ++at) {
            // The four sales fields take up the ten bytes 169 to 178; 179 already belongs to the
            // part that must not change.
            const bool sales_field = (at >= 169 && at < 179);
            if (!sales_field) {
                EXPECT_EQ(item.bytes()[at], before[n].bytes()[at]) << "byte " << at;
            }
        }
    }
    // The bolt is also checked against plain numbers, so this part does not depend on the records
    // returned by the helper.
    ItemRecord bolt;
    std::memcpy(bolt.bytes().data(), after.data() + ItemRecord::size, ItemRecord::size);
    EXPECT_EQ(bolt.qty_on_hand(), 250);
    EXPECT_EQ(bolt.work_order_link(), 6);
    EXPECT_EQ(bolt.first_structure_link(), 5);
}

TEST_F(InitFixture, SilentInitializationWritesNothingOnTheScreen) {
    write_old_sales_files();
    initialize_sales_files(module_with_keys(""), false);
    EXPECT_TRUE(screen_blank());
}

TEST_F(InitFixture, MessagesFollowEachOtherOneStepAtATime) {
    write_old_sales_files();
    Module& m = module_with_keys("");
    // The row numbers below hold for messages that start on a cleared screen.
    m.screen().clear_screen();
    initialize_sales_files(m, true);
    // Each message starts two rows below the previous one, from row 3 on.
    EXPECT_EQ(m.screen().row_text(25).substr(0, 31), " Item File Pointers Initialized");
    // Twelve messages from row 3 in steps of two end at 3 + 2 * 11 = 25, so the last one just fits
    // on the bottom row without scrolling.
    EXPECT_EQ(m.screen().row_text(23).substr(0, 24), " Terms File Initialized ");
    EXPECT_EQ(m.screen().row_text(21).substr(0, 27), " Sale Tax File Initialized ");
    EXPECT_EQ(m.screen().row_text(19).substr(0, 35), " Marketing Account File Initialized");
    EXPECT_EQ(m.screen().row_text(17).substr(0, 36), " Commission History File Initialized");
    EXPECT_EQ(m.screen().row_text(15).substr(0, 35), " Quantity Discount File Initialized");
    EXPECT_EQ(m.screen().row_text(3).substr(0, 30), " Sales Order File Initialized ");
}

// The folder's names, so that a temporary file left behind shows.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    // A directory iterator gives no fixed order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(InitFixture, MissingItemFileLeavesTheModuleWithEveryFileAsItWas) {
    // No QKITEM.DAT: its new file cannot be made from it. The sales files
    // are written anew only together with it, so none of them changes.
    std::map<std::string, Bytes> before = write_old_sales_files();
    std::filesystem::remove(path("QKITEM.DAT"));
    // The removed file can't be read back, so it must leave the list of files to compare.
    before.erase("QKITEM.DAT");
    // Taken before the module starts, while the folder holds neither its trace nor its lock file.
    const std::vector<std::string> names_before = names_in(dir_path());
    Module& m = module_with_keys("x", "trace.txt");
    // A try block is used instead of EXPECT_THROW because the caught exception carries the notice
    // to be shown.
    try {
        initialize_sales_files(m, false);
        ADD_FAILURE() << "the module was not left";
    } catch (const LeaveModule& leave) {
        // The notice waits for its key on the way out, once the lock of the
        // initialization is back.
        EXPECT_FALSE(m.data_lock.held());
        ASSERT_TRUE(leave.notice);
        show_leaving_notice(leave);
    }
    for (const auto& [name, bytes] : before) {
        SCOPED_TRACE(name);
        EXPECT_EQ(file(name), bytes);
    }
    // Ends the trace before it is read below.
    m.console().finish(0);
    std::vector<std::string> names_after = names_in(dir_path());
    // The trace and the lock file come from the run itself, so they don't count as files left
    // behind.
    std::erase(names_after, "trace.txt");
    std::erase(names_after, "QKLOCK.LCK");
    EXPECT_EQ(names_after, names_before);
    const test::Trace trace = test::parse_trace(file("trace.txt"));
    EXPECT_NE(trace.first_with("Can't open QKITEM.DAT"), nullptr);
}

TEST_F(InitFixture, AFileThatCannotBeReplacedIsToldWithTheFilesReplacedBeforeIt) {
    // QKTM.DAT is a folder: its new file is written, but no rename puts a
    // file in its place. The ten files before it are initialized already.
    write_old_sales_files();
    std::filesystem::remove(path("QKTM.DAT"));
    std::filesystem::create_directory(path("QKTM.DAT"));
    // The file inside keeps the folder from being empty, so a plain remove can't clear it out of
    // the way either.
    test::write_file(path("QKTM.DAT/KEEP"), "x");
    const Bytes items_before = file("QKITEM.DAT");
    Module& m = module_with_keys("x", "trace.txt");
    EXPECT_THROW(initialize_sales_files(m, true), LeaveModule);
    const std::vector<ExpectedFile> expected = expected_files();
    // Runs over all entries but the last, which is QKTM.DAT: ten of the eleven.
    for (std::size_t n = 0; n + 1 < expected.size(); ++n) {
        SCOPED_TRACE(expected[n].name);
        EXPECT_EQ(file(expected[n].name), expected[n].record0);
    }
    // Neither the line free list nor the items, which come after it.
    EXPECT_EQ(file("QKSLNPTR.DAT"), Bytes(300 + 7 * 11, 'L'));
    // The items are still untouched with their old links, although ten sales files are already
    // new.
    EXPECT_EQ(file("QKITEM.DAT"), items_before);
    EXPECT_TRUE(std::filesystem::is_directory(path("QKTM.DAT")));
    for (const std::string& name : names_in(dir_path()))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left behind";
}

TEST_F(InitFixture, TheNoticeOfAFileNotReplacedNamesWhatWasInitialized) {
    write_old_sales_files();
    // QKCU.DAT is the fifth file, so the failure comes with four files done and others still to
    // do.
    std::filesystem::remove(path("QKCU.DAT"));
    std::filesystem::create_directory(path("QKCU.DAT"));
    test::write_file(path("QKCU.DAT/KEEP"), "x");
    Module& m = module_with_keys("x", "trace.txt");
    try {
        initialize_sales_files(m, true);
        ADD_FAILURE() << "the module was not left";
    } catch (const LeaveModule& leave) {
        // The notice must exist before it is shown; the scripted "x" is the key that it waits for.
        ASSERT_TRUE(leave.notice);
        show_leaving_notice(leave);
    }
    m.console().finish(0);
    const test::Trace trace = test::parse_trace(file("trace.txt"));
    const test::Snapshot* notice = trace.first_with("CAN'T WRITE QKCU.DAT - NOT INITIALIZED");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(1, 2, 38), "CAN'T WRITE QKCU.DAT - NOT INITIALIZED");
    EXPECT_EQ(notice->text(1, 4, 22), " Initialized already: ");
    EXPECT_EQ(notice->text(1, 5, 14), "   QKSON.DAT  ");
    // The four finished files are listed one per row from row 5, so the fourth, QKSOHIN.DAT, is on
    // row 8. QKSP.DAT comes after the failed file and must not be listed.
    EXPECT_EQ(notice->text(1, 8, 14), "   QKSOHIN.DAT");
    EXPECT_FALSE(notice->contains("QKSP.DAT"));
    // No message of a file initialized is shown: the notice is the whole screen.
    EXPECT_FALSE(notice->contains("File Initialized"));
}

// Refusing at either question, with N or Enter, leaves every file as it was.
class RefusedInitialization : public InitFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedInitialization, ChangesNoFile) {
    const std::map<std::string, Bytes> before = write_old_sales_files();
    // "N" refuses at the first question, "YN" at the second. The call returns normally in both
    // cases.
    confirm_initialization(module_with_keys(GetParam()));
    for (const auto& [name, bytes] : before) {
        SCOPED_TRACE(name);
        EXPECT_EQ(file(name), bytes);
    }
    EXPECT_TRUE(screen_contains("************************* WARNING **************************"));
    EXPECT_TRUE(screen_contains("   This option will destroy all existing MARKETING data"));
}

// Test names may hold only letters, digits and underscores, which "<Enter>" does not fit, so the
// scripts pass through case_name.
INSTANTIATE_TEST_SUITE_P(Answers, RefusedInitialization, ::testing::Values("N", "n", "<Enter>", "YN", "yn", "Y<Enter>"),
                         [](const auto& info) { return test::case_name(info.param); });

TEST_F(InitFixture, TwoYesAnswersInitializeWithMessages) {
    write_old_sales_files();
    // One yes in each letter case answers the two questions, and "x" closes the pause at the end.
    Module& m = module_with_keys("Yyx", "trace.txt");
    confirm_initialization(m);
    for (const ExpectedFile& expected : expected_files()) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(file(expected.name), expected.record0);
    }
    // The screen as the closing key is read: twelve messages two rows apart
    // below the title line run one row past the bottom, so the screen has
    // scrolled once and the pause line covers the last message.
    m.console().finish(0);
    const test::Trace trace = test::parse_trace(file("trace.txt"));
    const test::Snapshot* done = trace.first_with(" Terms File Initialized");
    ASSERT_NE(done, nullptr);
    // Two keys read means that both answers are in and the closing key is still awaited.
    EXPECT_EQ(done->keys, 2);
    EXPECT_EQ(done->text(1, 3, 29), " Sales Order File Initialized");
    // The first message starts on row 4 and the eleventh on 4 + 2 * 10 = 24; scrolling once moves
    // them to rows 3 and 23. The twelfth would be on row 26 and ends on 25.
    EXPECT_EQ(done->text(1, 23, 23), " Terms File Initialized");
    EXPECT_EQ(done->text(1, 25, 10), " Item File");
    EXPECT_TRUE(done->contains("PRESS ANY KEY"));
}

TEST_F(InitFixture, WarningBoxIsCentredWithItsTwoLines) {
    write_old_sales_files();
    Module& m = module_with_keys("N");
    confirm_initialization(m);
    EXPECT_TRUE(screen_contains("MARKETING INITIALIZATION"));
    // Width 60 centred: the text of the first line fills the inner columns.
    int row = 0;
    for (int y = 1; y <= 25; ++y)
        if (m.screen().row_text(y).find("***** WARNING") != std::string::npos) row = y;
    // Row 0 means that the line was not found, as rows start at 1. Stopping here keeps that value
    // out of row_text.
    ASSERT_GT(row, 0);
    const std::string line = m.screen().row_text(row);
    const std::size_t at = line.find('*');
    EXPECT_EQ(line.substr(at, 60), "************************* WARNING **************************");
    EXPECT_NE(m.screen().row_text(row + 1).find("   This option will destroy all existing MARKETING data"),
              std::string::npos);
    // The position found in the string counts from 0 and screen columns from 1, hence the + 1.
    EXPECT_EQ(m.screen().attribute_at(static_cast<int>(at) + 1, row), m.display.text_color(ui::warning_text));
}

}  // namespace
}  // namespace qk
