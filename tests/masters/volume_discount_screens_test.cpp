/*
 * Drives the volume discount screens with scripted keys against real item and table files, then
 * checks what was shown and what was stored. A test prepares its files, starts a module with run,
 * calls the screen functions, and takes the trace of screens, key counts and beeps at the end. The
 * selection, add, change and delete tests guard the tie between an item's link and its table
 * record, which have to change together. The listing tests cover page breaks, order, layout and
 * colours on screen and on paper.
 */
#include "masters/volume_discount_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/module.h"
#include "platform/record_file.h"
#include "records/item.h"
#include "suite/item_files.h"
#include "tests/support/module_run.h"
#include "tests/support/program_run.h"

namespace qk {
namespace {

// Holds the item number of the item whose link points at this table. Breaks 4 and 5 stay unset, so
// the listings show them as zeros.
VolumeDiscountRecord bolt_table() {
    VolumeDiscountRecord r;
    r.set_item_no("BOLT-10");
    r.set_break_qty(1, 1);
    r.set_break_price(1, 1.0f);
    r.set_break_qty(2, 10);
    r.set_break_price(2, 0.9f);
    r.set_break_qty(3, 100);
    r.set_break_price(3, 0.8f);
    return r;
}

// Items BOLT-10 (record 1, table 1) and NUT-10 (record 2, no table) with a
// volume discount file of the header and BOLT-10's table.
class VolumeDiscountScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // The position in the list becomes the record number. The reserved record takes number 0,
        // which puts BOLT-10 at 1 and NUT-10 at 2.
        std::vector<ItemRecord> items{ItemRecord::reserved()};
        suite::ItemSpec bolt;
        bolt.item_no = "BOLT-10";
        bolt.qty_on_hand = 40;
        items.push_back(suite::make_item(bolt));
        // Has to match the position of bolt_table in the list given to write_tables below: the
        // link is a record number in QKVD.DAT, not an item number.
        items.back().set_volume_discount_link(1);
        suite::ItemSpec nut;
        nut.item_no = "NUT-10";
        items.push_back(suite::make_item(nut));
        suite::write_item_files(dir_.path(), items);
        write_tables({VolumeDiscountRecord::reserved(), bolt_table()});
    }
    // Ends the module while its data directory is still there.
    void TearDown() override { run_.reset(); }

    // The previous module is ended before a new one starts on the same files, so a reference
    // returned earlier is no longer valid. Files a test wants in place must be written before this
    // call.
    Module& run(const std::string& script, const std::string& printer_file = "") {
        run_.reset();
        run_.emplace(dir_.path(), script, path("trace.txt"), printer_file.empty() ? "" : path(printer_file));
        return run_->m();
    }
    // Finishes the console before reading the trace, so it belongs after the last call that shows
    // a screen or reads a key.
    test::Trace trace() {
        run_->console().finish(0);
        return run_->trace();
    }

    // Records are written back to back with no file header, so record n starts at n times the
    // record size. A test that calls this replaces the tables from SetUp and must do so before
    // run.
    void write_tables(const std::vector<VolumeDiscountRecord>& records) {
        std::string bytes;
        for (const auto& r : records) bytes.append(reinterpret_cast<const char*>(r.bytes().data()), r.size);
        test::write_file(path("QKVD.DAT"), bytes);
    }
    // Reads the file itself, not the module's view of it, so it shows what was really written.
    // Record n must exist, as the copy takes 96 bytes from n * 96 without looking at the file's
    // length.
    VolumeDiscountRecord table_in_file(int n) {
        VolumeDiscountRecord r;
        const std::string bytes = test::read_file(path("QKVD.DAT"));
        std::memcpy(r.bytes().data(), bytes.data() + n * 96, 96);
        return r;
    }
    // Works like table_in_file, with item records of 200 bytes.
    ItemRecord item_in_file(int n) {
        ItemRecord r;
        const std::string bytes = test::read_file(path("QKITEM.DAT"));
        std::memcpy(r.bytes().data(), bytes.data() + n * 200, 200);
        return r;
    }
    std::string path(const std::string& name) const { return dir_ / name; }

    Printer& printer() { return run_->printer(); }

    test::DataDir dir_;
    // Empty until run is called, because the module needs the data directory, the script and the
    // files to be ready first.
    std::optional<test::ModuleRun> run_;
};

TEST_F(VolumeDiscountScreens, AddingRefusesAnItemThatHasATable) {
    // Both item numbers are answered within one call: a refused item does not end the selection
    // but leads to the next question.
    Module& m = run("BOLT-10<Enter>NUT-10<Enter>");
    ItemRecord item;
    std::int16_t item_rec = 0;
    VolumeDiscountRecord table;
    EXPECT_EQ(select_volume_discount_item(m, true, item, item_rec, table), 1);
    EXPECT_EQ(item_rec, 2);
    EXPECT_EQ(item.item_no(), "NUT-10");
    const test::Trace t = trace();
    const test::Snapshot* refused = t.first_with("   This Item # has a Volume Discount.");
    ASSERT_NE(refused, nullptr);
    // Eight keys are the seven characters of BOLT-10 and Enter.
    EXPECT_EQ(refused->keys, 8);  // shown before the next item number is typed
    EXPECT_EQ(t.count_events("BEEP 500 15"), 1);
}

TEST_F(VolumeDiscountScreens, ChangingRefusesAnItemWithoutATable) {
    Module& m = run("NUT-10<Enter>BOLT-10<Enter>");
    ItemRecord item;
    std::int16_t item_rec = 0;
    VolumeDiscountRecord table;
    EXPECT_EQ(select_volume_discount_item(m, false, item, item_rec, table), 1);
    EXPECT_EQ(item_rec, 1);
    // For a change the selection also hands back the item's table, found through its link.
    EXPECT_EQ(table, bolt_table());
    const test::Trace t = trace();
    EXPECT_NE(t.first_with("   This Item # has no Volume Discount."), nullptr);
    EXPECT_EQ(t.count_events("BEEP 500 15"), 1);
}

TEST_F(VolumeDiscountScreens, AnEmptyItemNumberSelectsNothing) {
    Module& m = run("<Enter>");
    ItemRecord item;
    // Starts at 5 so that the zero expected below proves the call clears it.
    std::int16_t item_rec = 5;
    VolumeDiscountRecord table;
    EXPECT_EQ(select_volume_discount_item(m, false, item, item_rec, table), 0);
    EXPECT_EQ(item_rec, 0);
}

TEST_F(VolumeDiscountScreens, FormIsBuiltWithTenFields) {
    const VolumeDiscountForm form = volume_discount_form();
    // Entry 0 is an empty placeholder, so fields count from 1: break k has its quantity in field
    // 2k-1 and its price in field 2k.
    EXPECT_EQ(form[0].prompt_text(), "");
    EXPECT_EQ(form[0].width, 0);
    EXPECT_EQ(form[1].prompt_text(), " Quantity  1");
    EXPECT_EQ(form[1].type(), entry::FieldType::whole_number);
    EXPECT_EQ(form[10].prompt_text(), " Price     5");
    EXPECT_EQ(form[10].type(), entry::FieldType::decimal_number);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(form[i].width, 6);
        EXPECT_EQ(form[i].error_mark, 0);
    }
}

// The steps the record entry driver runs for an add: set-up, check, store.
TEST_F(VolumeDiscountScreens, AddStartsWithBreakOneAndLinksTheItem) {
    Module& m = run("NUT-10<Enter>");
    VolumeDiscountForm form = volume_discount_form();
    VolumeDiscountEntry e(m, true);
    ASSERT_TRUE(volume_discount_setup(m, e, form));
    EXPECT_EQ(e.title, "ADD VOLUME DISCOUNT FOR NUT-10");
    // The file holds records 0 and 1, so the new table gets the next number, 2. That NUT-10 is
    // also item record 2 is a coincidence of the set-up.
    EXPECT_EQ(e.table_rec, 2);
    EXPECT_EQ(e.item_rec, 2);
    EXPECT_EQ(form[1].value_text(), "1");
    EXPECT_EQ(form[2].value_text(), "0");
    EXPECT_EQ(form[9].value_text(), "0");
    // Nothing is written before the form is stored.
    EXPECT_EQ(test::read_file(path("QKVD.DAT")).size(), 2u * 96);

    form[2].set_value("2.5");
    form[3].set_value("50");
    // Break 2 now has a quantity of 50 but still a price of 0, so the check refuses the form and
    // marks field 4, the price. Once a price is entered, the next check clears the mark.
    EXPECT_EQ(check_volume_discount_form(form, e.table), 1);
    EXPECT_EQ(form[4].error_mark, 1);
    form[4].set_value("2.25");
    EXPECT_EQ(check_volume_discount_form(form, e.table), 0);
    EXPECT_EQ(form[4].error_mark, 0);
    // The store is given the entry and not the form, so the values typed reach the file through
    // the e.table that the last check filled. Storing without that check would miss them.
    EXPECT_EQ(store_volume_discount(m, e).rec, 2);

    const VolumeDiscountRecord stored = table_in_file(2);
    EXPECT_EQ(stored.item_no(), "NUT-10");
    EXPECT_EQ(stored.break_qty(1), 1);
    EXPECT_FLOAT_EQ(stored.break_price(1), 2.5f);
    EXPECT_EQ(stored.break_qty(2), 50);
    EXPECT_FLOAT_EQ(stored.break_price(2), 2.25f);
    EXPECT_EQ(stored.break_qty(3), 0);
    // Storing a new table also writes its number into the item record, without which the item
    // would still count as having no discount. The other item's link must not move.
    EXPECT_EQ(item_in_file(2).volume_discount_link(), 2);
    EXPECT_EQ(item_in_file(1).volume_discount_link(), 1);
}

TEST_F(VolumeDiscountScreens, ChangeLoadsTheTableAndLeavesTheItemAlone) {
    Module& m = run("BOLT-10<Enter>");
    const std::string items_before = test::read_file(path("QKITEM.DAT"));
    VolumeDiscountForm form = volume_discount_form();
    VolumeDiscountEntry e(m, false);
    ASSERT_TRUE(volume_discount_setup(m, e, form));
    EXPECT_EQ(e.title, "CHANGE VOLUME DISCOUNT FOR BOLT-10");
    EXPECT_EQ(e.table_rec, 1);
    const char* loaded[] = {"1", "1", "10", "0.900", "100", "0.800", "0", "0", "0", "0"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(form[i + 1].value_text(), loaded[i]) << "field " << i + 1;
    // Field 6 is the price of break 3.
    form[6].set_value("0.75");
    ASSERT_EQ(check_volume_discount_form(form, e.table), 0);
    EXPECT_EQ(store_volume_discount(m, e).rec, 1);
    EXPECT_FLOAT_EQ(table_in_file(1).break_price(3), 0.75f);
    EXPECT_EQ(test::read_file(path("QKITEM.DAT")), items_before);
    // A change rewrites record 1 in place: the item already points at it, so neither a new record
    // nor a new link is needed.
    EXPECT_EQ(test::read_file(path("QKVD.DAT")).size(), 2u * 96);
}

TEST_F(VolumeDiscountScreens, AFullFileRefusesANewTableAndWritesNothing) {
    // Records 0 to 32766 all in use: the next number would not fit an int16.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(max_record_number) * 96);
    const VolumeDiscountRecord zero = VolumeDiscountRecord::reserved();
    bytes.append(reinterpret_cast<const char*>(zero.bytes().data()), 96);
    const VolumeDiscountRecord used = bolt_table();
    // Together with record 0 this gives 32767 records, or 3145632 bytes. Each of these tables
    // carries an item number, so there is no freed record to take instead.
    for (int n = 1; n < max_record_number; ++n) bytes.append(reinterpret_cast<const char*>(used.bytes().data()), 96);
    test::write_file(path("QKVD.DAT"), bytes);
    const std::string items_before = test::read_file(path("QKITEM.DAT"));

    Module& m = run("NUT-10<Enter>x");
    VolumeDiscountForm form = volume_discount_form();
    VolumeDiscountEntry e(m, true);
    EXPECT_FALSE(volume_discount_setup(m, e, form));
    // Record number 0 asks for a new table, and a result of 0 says that none was written. The
    // direct call is refused as well, so the limit does not rest on the set-up alone.
    EXPECT_EQ(write_volume_discount(m, 0, bolt_table()), 0);
    EXPECT_EQ(test::read_file(path("QKVD.DAT")).size(), bytes.size());
    EXPECT_EQ(test::read_file(path("QKITEM.DAT")), items_before);
    const test::Trace t = trace();
    EXPECT_NE(t.first_with("no table can be added"), nullptr);
    // One beep for two refusals: the set-up and the direct write do not both sound it.
    EXPECT_EQ(t.count_events("BEEP 500 200"), 1);
}

TEST_F(VolumeDiscountScreens, DeleteFreesTheTableAndClearsTheLink) {
    // The second Enter gives an empty item number, which ends the deleting.
    Module& m = run("BOLT-10<Enter><Enter>");
    delete_volume_discounts(m);
    const VolumeDiscountRecord freed = table_in_file(1);
    EXPECT_EQ(freed.item_no_first_byte(), 0);
    // Only the first byte changes; the rest of the table stays as it was.
    VolumeDiscountRecord expected = bolt_table();
    // A zero first byte of the item number is what marks a table record as free.
    expected.set_item_no_first_byte(0);
    EXPECT_EQ(freed, expected);
    EXPECT_EQ(item_in_file(1).volume_discount_link(), 0);
    // The item record is rewritten to clear its link, so another of its fields is checked to have
    // survived.
    EXPECT_EQ(item_in_file(1).qty_on_hand(), 40);
    const test::Trace t = trace();
    const test::Snapshot* done = t.first_with("   DELETED");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->row(1).find("DELETE VOLUME DISCOUNT") != std::string::npos);
}

TEST_F(VolumeDiscountScreens, WholeFileListingOfAnEmptyFileSaysSo) {
    write_tables({VolumeDiscountRecord::reserved()});
    // Enter answers the first question, F picks the whole file, and x is the key for the message.
    // The message is therefore on screen after two keys.
    Module& m = run("<Enter>Fx");
    list_volume_discounts(m);
    const test::Trace t = trace();
    const test::Snapshot* shown = t.first_with("NO RECORDS FOUND");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->keys, 2);
}

TEST_F(VolumeDiscountScreens, ListingByItemShowsEachTableOnAFreshPage) {
    // N picks the listing by item. NUT-10 has no table and is answered with a message, BOLT-10 is
    // listed, and the empty item number ends the questions.
    Module& m = run("<Enter>NNUT-10<Enter>BOLT-10<Enter><Enter>x");
    list_volume_discounts(m);
    const test::Trace t = trace();
    // The screen as the next item number is asked for after BOLT-10.
    const test::Snapshot* page = t.first_with(" Item Number   BOLT-10");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->row(1).find("VOLUME DISC. by ITEM #"), std::string::npos);
    EXPECT_EQ(page->text(1, 4, 31), " Item Number   BOLT-10         ");
    // The label takes 13 columns and the five breaks 13 each, right-aligned, which makes 13 + 5 *
    // 13 = 78. Prices have three decimals here even when whole, unlike the shorter text on the
    // form.
    EXPECT_EQ(page->text(1, 5, 78),
              " Quantity                1           10          100            0            0");
    EXPECT_EQ(page->text(1, 6, 78),
              " Price               1.000        0.900        0.800        0.000        0.000");
    EXPECT_NE(page->row(8).find(" Volume Discount Item #"), std::string::npos);
    EXPECT_EQ(t.first_with(" This Item # has no Volume Discount.") != nullptr, true);

    // Labels and breaks in the input text colour, the item number in the
    // main text colour.
    const int input = m.display.text_color(ui::input_text);
    const int main = m.display.text_color(ui::main_text);
    // If both colours were the same, the cell checks below could not tell them apart.
    ASSERT_NE(input, main);
    struct Cell {
        int x, y, attribute;
    };
    const Cell cells[] = {{2, 4, input},  {13, 4, input}, {16, 4, main},  {22, 4, main},  {2, 5, input},
                          {26, 5, input}, {78, 5, input}, {2, 6, input},  {22, 6, input}, {78, 6, input},
                          {2, 8, input}};
    for (const Cell& c : cells) EXPECT_EQ(page->attribute(c.x, c.y), c.attribute) << c.x << "," << c.y;
}

TEST_F(VolumeDiscountScreens, WholeFileListingShowsFiveTablesAScreen) {
    std::vector<VolumeDiscountRecord> tables{VolumeDiscountRecord::reserved()};
    // Stored out of order on purpose: the listing has to sort by item number and not follow the
    // record numbers.
    for (const char* item : {"F6", "A1", "E5", "B2", "D4", "C3"}) {
        VolumeDiscountRecord r;
        r.set_item_no(item);
        r.set_break_qty(1, 1);
        r.set_break_price(1, 1.0f);
        tables.push_back(r);
    }
    write_tables(tables);
    Module& m = run("<Enter>Fxx");
    list_volume_discounts(m);
    const test::Trace t = trace();
    ASSERT_GE(t.snapshots.size(), 4u);
    // The pause after the first page, then the last page with the count.
    const test::Snapshot& first = t.snapshots[2];
    EXPECT_EQ(first.keys, 2);
    EXPECT_NE(first.row(1).find("VOLUME DISCOUNT LIST"), std::string::npos);
    const char* first_page[] = {"A1", "B2", "C3", "D4", "E5"};
    // A table takes four rows starting at row 4, so the five tables begin at rows 4, 8, 12, 16 and
    // 20. The sixth has to wait for the next page.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first.text(1, 4 + 4 * i, 17), std::string(" Item Number   ") + first_page[i]);
    EXPECT_FALSE(first.contains("F6"));
    const test::Snapshot& last = t.snapshots[3];
    EXPECT_EQ(last.text(1, 4, 17), " Item Number   F6");
    EXPECT_TRUE(last.contains(" Number of Items  6"));
}

TEST_F(VolumeDiscountScreens, PrintedWholeFileListing) {
    VolumeDiscountRecord nut;
    nut.set_item_no("NUT-10");
    nut.set_break_qty(1, 1);
    nut.set_break_price(1, 123.45f);
    write_tables({VolumeDiscountRecord::reserved(), bolt_table(), nut});
    Module& m = run("PSxF", "printer.out");
    list_volume_discounts(m);
    // The job is ended before the file is read, so that the last page with its footer and form
    // feed is in it.
    printer().end_job();
    const std::string printed = test::read_file(path("printer.out"));
    const std::string block_nut =
        "\n\n\r Item Number   NUT-10          \n\r Quantity    "
        "            1            0            0            0            0"
        "\n\r Price       "
        "      123.450        0.000        0.000        0.000        0.000";
    const std::string block_bolt =
        "\n\n\r Item Number   BOLT-10         \n\r Quantity    "
        "            1           10          100            0            0"
        "\n\r Price       "
        "        1.000        0.900        0.800        0.000        0.000";
    const std::size_t bolt_at = printed.find(block_bolt);
    const std::size_t nut_at = printed.find(block_nut);
    ASSERT_NE(bolt_at, std::string::npos) << printed;
    ASSERT_NE(nut_at, std::string::npos) << printed;
    EXPECT_LT(bolt_at, nut_at);
    const std::string ending = "\n\r\r\n Number of Items  2\n" + std::string(35, ' ') + "Page  1 of  1\n\f";
    ASSERT_GE(printed.size(), ending.size());
    // Compares everything after the last table up to the end of the file, so extra output there
    // fails the test as surely as a missing count or footer.
    EXPECT_EQ(printed.substr(nut_at + block_nut.size()), ending);
}

TEST_F(VolumeDiscountScreens, PrintedListingByItemFillsPagesOfTwelve) {
    std::string script = "PSxN";
    // Twelve tables fill a page, so thirteen is the smallest number that needs a second one. The
    // same item may be listed again and again.
    for (int i = 0; i < 13; ++i) script += "BOLT-10<Enter>";
    Module& m = run(script + "<Enter>", "printer.out");
    list_volume_discounts(m);
    printer().end_job();
    const std::string printed = test::read_file(path("printer.out"));
    auto count = [&](const std::string& text) {
        int n = 0;
        for (std::size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1)) ++n;
        return n;
    };
    // Items follow each other on paper; the thirteenth starts a second page.
    EXPECT_EQ(count(" Item Number   BOLT-10"), 13);
    EXPECT_EQ(count("VOLUME DISC. by ITEM #"), 2);
    EXPECT_EQ(count("\f"), 2);
    const std::size_t second_title = printed.rfind("VOLUME DISC. by ITEM #");
    const std::size_t first_feed = printed.find('\f');
    // The form feed has to come before the second title, or the thirteenth item would be printed
    // on the first sheet.
    EXPECT_LT(first_feed, second_title);
    // No count of items is printed for a listing by item.
    EXPECT_EQ(count("Number of Items"), 0);
    EXPECT_EQ(printed.substr(printed.size() - 2), "\n\f");
}

}  // namespace
}  // namespace qk
