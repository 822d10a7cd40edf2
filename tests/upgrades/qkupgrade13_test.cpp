// The release 1.3 upgrade run as the real program over item files written
// by the suite's stand-in.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/data_lock.h"
#include "platform/memory_budget.h"
#include "platform/script_console.h"
#include "records/item.h"
#include "records/item_class.h"
#include "suite/item_files.h"
#include "suite/old_release_files.h"
#include "suite/record_io.h"
#include "tests/support/module_run.h"
#include "tests/upgrades/upgrade_run.h"
#include "upgrades/upgrade13.h"

namespace qk {
namespace {

using test::expect_screen;
using test::RunResult;

// Runs the item upgrade on a temporary data directory and checks the class file it builds and the
// links it puts into the item file. The program gathers the class numbers in use, shows them, and
// after a key writes one class record for each and chains its items through their previous and
// next links. A complete run takes two keys, while a refusal or an early error takes one. An
// existing class file is the sign that the upgrade was done before. One test calls the upgrade
// function in this process, so that it can change a file between two screens.
ItemRecord item(const std::string& item_no, std::int16_t class_no) {
    suite::ItemSpec spec;
    spec.item_no = item_no;
    spec.description = "PART " + item_no;
    spec.class_no = class_no;
    spec.unit_price = 12.5f;
    spec.qty_on_hand = 40;
    return suite::make_item(spec);
}

class Upgrade13 : public test::UpgradeRun {
protected:
    RunResult run(const std::string& keys, const std::vector<std::string>& args = {"C", "\\DATA"},
                  const std::map<std::string, std::string>& env = {}) {
        return UpgradeRun::run("qkupgrade13", keys, args, env);
    }
    // Record 0 of the suite and the items from record 1 on.
    void write_items(std::vector<ItemRecord> items) {
        // The reserved record goes in front, so the item at index i of the list becomes record i +
        // 1. Tests that change the list before writing it have to count with this shift.
        items.insert(items.begin(), ItemRecord::reserved());
        suite::write_item_files(data_dir(), items);
    }
    // Index 0 is the reserved record, so the index in the returned list is the record number. The
    // same holds for item_file().
    std::vector<ClassRecord> class_file() const { return suite::read_records<ClassRecord>(data_file("QKCL.DAT")); }
    std::vector<ItemRecord> item_file() const { return suite::read_records<ItemRecord>(data_file("QKITEM.DAT")); }
};

// Items of classes 5, 2 and 980; class 2 in records 4, 9 and 7 (file order
// 4, 7, 9), one empty record of class 2 and an item without a class.
std::vector<ItemRecord> mixed_items() {
    // It has a class number but no item number, which makes it a free record. It must be neither
    // counted nor linked, although its class is otherwise in use.
    ItemRecord empty;
    empty.set_class_no(2);
    return {
        item("A", 5),    // record 1
        item("B", 980),  // record 2
        item("C", 0),    // record 3
        item("D", 2),    // record 4
        item("E", 5),    // record 5
        empty,           // record 6
        item("G", 2),    // record 7
        item("H", 980),  // record 8
        item("I", 2),    // record 9
    };
}

const std::string banner = " UPGRADE from 1.3 - Building Class File and linking Item file to it.";

TEST_F(Upgrade13, ScreensOfACompleteRun) {
    write_items(mixed_items());
    const RunResult r = run("ab");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.trace.snapshots.size(), 3u);
    // The items name the classes in the order 5, 980, 2, and the screen lists them sorted and once
    // each.
    expect_screen(r.trace.snapshots[0],
                  {banner, "", " Classes found:", "     2", "     5", "   980", "", " Press any key"});
    // The counts add up to 3 + 2 + 2 = 7 of the nine records. Record 3 without a class and the
    // free record 6 are left out.
    expect_screen(r.trace.snapshots[1], {" Linking Class file to Item file.", "", " Linking Class 2  Count 3",
                                         " Linking Class 5  Count 2", " Linking Class 980  Count 2", "",
                                         " Security option 14 is needed to add descriptions to the new Class file.", "",
                                         " Upgrade 1.4 complete. Press any key"});
    EXPECT_EQ(r.trace.events.back(), "END 0");
}

TEST_F(Upgrade13, ClassFileHoldsRecordZeroAndTheClassesFoundInOrder) {
    write_items(mixed_items());
    ASSERT_EQ(run("ab").exit_code, 0);
    const std::string bytes = test::read_file(data_file("QKCL.DAT"));
    // Record 0 and three classes. Class number 0 of record 3 does not get a class record of its
    // own.
    ASSERT_EQ(bytes.size(), 4 * ClassRecord::size);
    const std::vector<ClassRecord> classes = class_file();
    EXPECT_EQ(classes[0], ClassRecord::reserved());
    std::vector<std::int16_t> numbers;
    for (const ClassRecord& c : classes) numbers.push_back(c.class_no());
    // 9999 is the class number in the reserved record 0. The classes behind it are in rising
    // order, the same as on the screen.
    EXPECT_EQ(numbers, (std::vector<std::int16_t>{9999, 2, 5, 980}));
    // The item file holds no class names, so the descriptions stay blank; the closing screen tells
    // the user how to add them.
    for (std::size_t c = 1; c < classes.size(); ++c) EXPECT_EQ(classes[c].description(), "") << c;
}

TEST_F(Upgrade13, ItemsOfAClassAreChainedInRecordOrderWithTheirCount) {
    write_items(mixed_items());
    ASSERT_EQ(run("ab").exit_code, 0);
    const std::vector<ClassRecord> classes = class_file();
    const std::vector<ItemRecord> items = item_file();
    // Class 2 is the first class record. Its chain runs 4, 7, 9 in rising record numbers, and a
    // link of 0 marks either end.
    EXPECT_EQ(classes[1].first_item_link(), 4);
    EXPECT_EQ(classes[1].item_count(), 3);
    EXPECT_EQ(items[4].prev_in_class(), 0);
    EXPECT_EQ(items[4].next_in_class(), 7);
    EXPECT_EQ(items[7].prev_in_class(), 4);
    EXPECT_EQ(items[7].next_in_class(), 9);
    EXPECT_EQ(items[9].prev_in_class(), 7);
    EXPECT_EQ(items[9].next_in_class(), 0);
    // Class 980 is the third class record, with records 2 and 8 as its chain.
    EXPECT_EQ(classes[3].first_item_link(), 2);
    EXPECT_EQ(classes[3].item_count(), 2);
    EXPECT_EQ(items[2].next_in_class(), 8);
}

TEST_F(Upgrade13, OnlyTheClassLinksOfTheItemsChange) {
    std::vector<ItemRecord> items = mixed_items();
    // A stale link of release 1.3 on the last item of class 5; links on the
    // empty record and on the item without a class, which are not linked.
    items[4].set_next_in_class(3);
    // These indexes are taken before record 0 is put in front: index 5 is record 6, the free one,
    // and index 2 is record 3, the item without a class.
    items[5].set_prev_in_class(11);
    items[2].set_next_in_class(12);
    write_items(items);
    const std::string before = test::read_file(data_file("QKITEM.DAT"));
    ASSERT_EQ(run("ab").exit_code, 0);
    const std::string after = test::read_file(data_file("QKITEM.DAT"));
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t o = 0; o < before.size(); ++o) {
        const std::size_t in_record = o % ItemRecord::size;
        // The two links are 16-bit numbers and take the four bytes from 181 to 184. A change to
        // any other byte of any record, record 0 included, fails the test.
        if (in_record >= 181 && in_record < 185) continue;  // prev_in_class and next_in_class
        ASSERT_EQ(after[o], before[o]) << "byte " << in_record << " of record " << o / ItemRecord::size;
    }
    // Record 5 is the last item of class 5, so its stale link to 3 has to be cleared. Left in
    // place, it would lead the chain on into an item of no class.
    EXPECT_EQ(item_file()[5].next_in_class(), 0);
    // Records outside the classes are not touched, so even their old links stay as they were.
    EXPECT_EQ(item_file()[6].prev_in_class(), 11);
    EXPECT_EQ(item_file()[3].next_in_class(), 12);
}

// With a single class in the items, class 980 is added to it. Class 2 therefore gives three
// records: the reserved one, 2 and 980. The added class gets a description and is still listed in
// the linking step, with a count of 0.
TEST_F(Upgrade13, OneClassGetsTheSalesOrderClassAddedWithNoItems) {
    write_items({item("A", 2)});
    const RunResult r = run("ab");
    ASSERT_EQ(r.exit_code, 0);
    const std::vector<ClassRecord> classes = class_file();
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[1].class_no(), 2);
    EXPECT_EQ(classes[2].class_no(), 980);
    EXPECT_EQ(classes[2].description(), "Item #'s for Sales Orders");
    EXPECT_EQ(classes[2].item_count(), 0);
    // The added class is not among the classes found.
    expect_screen(r.trace.snapshots[0], {banner, "", " Classes found:", "     2", "", " Press any key"});
    EXPECT_TRUE(r.trace.snapshots[1].contains(" Linking Class 980  Count 0"));
}

// The check is whether a class file exists, and it comes before the items are read. Refusing is an
// orderly end with exit code 0.
TEST_F(Upgrade13, ASecondRunRefusesAndChangesNothing) {
    write_items(mixed_items());
    ASSERT_EQ(run("ab").exit_code, 0);
    const auto before = data_files();
    const RunResult r = run("a");
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(r.trace.snapshots.size(), 2u);
    expect_screen(r.trace.snapshots[0], {banner, "", "", " The Class file already exits.", "",
                                         " Running this program a second time will corrupt the Item file.",
                                         " Program aborted.", " Press any key."});
    EXPECT_EQ(data_files(), before);
}

TEST_F(Upgrade13, AnEmptyClassFileInLowerCaseIsRefusedToo) {
    write_items(mixed_items());
    // A file of length zero under a lower-case name is enough for a refusal: neither the contents
    // nor the case of the name matters.
    test::write_file(data_file("qkcl.dat"), "");
    const auto before = data_files();
    const RunResult r = run("a");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.trace.last().contains(" The Class file already exits."));
    EXPECT_EQ(data_files(), before);
}

TEST_F(Upgrade13, AMissingItemFileExitsOneAndWritesNoClassFile) {
    const RunResult r = run("a");
    EXPECT_EQ(r.exit_code, 1);
    ASSERT_EQ(r.trace.snapshots.size(), 2u);
    expect_screen(r.trace.snapshots[0],
                  {"", " Can't open QKITEM.DAT. You must be in the ORVA Data directory.", "", " Press any key."});
    // The directory was empty from the start and must stay so. A class file created before the
    // item file was opened would block the next attempt.
    EXPECT_TRUE(data_files().empty());
}

TEST_F(Upgrade13, ADirectoryThatCannotBeEnteredExitsOne) {
    write_items(mixed_items());
    // Puts usable items into the start directory, so a program that stayed there after failing to
    // enter the directory would build a class file and be caught.
    suite::write_item_files(drive_.path(), suite::release13_items(3, 1));
    const RunResult r = run("a", {"C", "\\ELSEWHERE"});
    EXPECT_EQ(r.exit_code, 1);
    expect_screen(r.trace.snapshots[0],
                  {"", " Can't open C:\\ELSEWHERE. You must be in the ORVA Data directory.", "", " Press any key."});
    EXPECT_FALSE(std::filesystem::exists(drive_ / "QKCL.DAT"));
}

TEST_F(Upgrade13, NoMemoryForTheClassTableLeavesTheFilesAsTheyWere) {
    write_items(mixed_items());
    const auto before = data_files();
    // The variable limits the memory the program may use to less than the class table needs, which
    // makes the allocation fail in a predictable way.
    const RunResult r = run("a", {"C", "\\DATA"}, {{"QK_MEMORY", "999"}});
    EXPECT_EQ(r.exit_code, 1);
    // This screen comes after the heading and before any class is listed, so nothing has been
    // written when the program gives up.
    expect_screen(r.trace.snapshots[0], {banner, "", "", " Allocation for \"Build Class File\" didn't take."});
    EXPECT_EQ(data_files(), before);
}

TEST_F(Upgrade13, FilesLockedByAnotherProgramAreNotReplaced) {
    write_items(mixed_items());
    DataLock other_program;
    // The lock is held until the end of the test, so the run meets it at any point at which it
    // asks.
    const auto section = other_program.acquire(data_dir());
    ASSERT_TRUE(section);
    const auto before = data_files();
    const RunResult r = run("ab");
    EXPECT_EQ(r.exit_code, 1);
    // The classes are listed first and the lock is tried after the first key. Neither the class
    // file nor the links are written without it.
    expect_screen(r.trace.snapshots[1], {"", " File in use by another user - try again", "", " Press any key."});
    EXPECT_EQ(data_files(), before);
}

// A console whose user does something before each key press.
class ActingConsole : public ScriptConsole {
public:
    // The function is called with the number of the key about to be read, starting at 1.
    ActingConsole(int keys_fd, std::function<void(int)> before_key)
        : ScriptConsole(keys_fd, ""), before_key_(std::move(before_key)) {}
    // The action runs before the key is handed over, at a moment when the screen is complete and
    // the program is waiting. That is the gap in which another user could change a file.
    int read_key() override {
        before_key_(++keys_);
        return ScriptConsole::read_key();
    }

private:
    std::function<void(int)> before_key_;
    int keys_ = 0;
};

TEST_F(Upgrade13, AnItemChangedWhileTheScreensAreReadIsNotOverwritten) {
    write_items(mixed_items());
    test::KeyPipe keys("ab");
    // Another program changes an item while the classes found are shown.
    ActingConsole console(keys.fd(), [&](int key) {
        // At the first key the items have been read and their classes shown. Record 3 now becomes
        // a new item of class 7, which the classes already found do not include.
        if (key == 1) suite::write_record_at(data_file("QKITEM.DAT"), 3, item("NEW", 7));
    });
    MemoryBudget memory;
    // Called directly because a program started as its own process could not call back into this
    // test.
    const int exit_code = upgrade_from_release13(console, {"C:\\DATA", data_dir()}, memory);
    EXPECT_EQ(exit_code, 1);
    EXPECT_TRUE(console.screen().row_text(2).starts_with(" File in use by another user - try again"));
    // The upgrade has to notice that the file differs from what it read. Writing back its earlier
    // copy would replace NEW with the old item C.
    EXPECT_EQ(item_file()[3].item_no(), "NEW");
    // No class file may remain, or the next run would refuse although the items were never linked.
    EXPECT_FALSE(exists("QKCL.DAT"));
}

TEST_F(Upgrade13, FewerThanTwoArgumentsDoNothing) {
    write_items(mixed_items());
    const auto before = data_files();
    const RunResult r = run("ab", {"C"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.trace.snapshots.empty());
    EXPECT_EQ(data_files(), before);
}

TEST_F(Upgrade13, TheDriveLetterSelectsTheDrivesFolder) {
    test::TempDir drive_e;
    std::filesystem::create_directory(drive_e / "ITEMS");
    suite::write_item_files(drive_e / "ITEMS", suite::release13_items(4, 2));
    // The drive may be given with its colon and the directory without a leading backslash; both
    // forms lead to the same folder.
    const RunResult r = run("ab", {"E:", "ITEMS"}, {{"QK_DRIVE_E", drive_e.path()}});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(suite::read_records<ClassRecord>(drive_e / "ITEMS/QKCL.DAT").size(), 4u);
}

}  // namespace
}  // namespace qk
