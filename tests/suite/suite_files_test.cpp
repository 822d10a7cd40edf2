/*
 * Checks the binary data files the suite writes by reading them back as raw bytes and comparing
 * fixed offsets, so a change in the writer and its own reader together can't hide a shifted field.
 * The usual path is a fluent Installation in a temporary folder, a closing write() that puts the
 * files on disk, then read_file and the text_at, i16_at, i32_at and f32_at readers. Offsets are
 * written as record number times record size plus field offset. Size checks use ASSERT and come
 * first, because later lines index into the string. A few tests call the calendar, item, free list
 * and reindex functions directly. The item tests share dozen_items() and a hand-written tree
 * search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "suite/calendar_file.h"
#include "suite/config_files.h"
#include "suite/demo.h"
#include "suite/free_list_file.h"
#include "suite/installation.h"
#include "suite/item_files.h"
#include "suite/record_io.h"
#include "tests/suite/bytes.h"
#include "tests/support/program_run.h"

namespace {

using namespace qk;
using namespace qk::test;

// data_dir is called twice in the chain and the later value must win: offset 34 is expected to
// hold DATA, not DATA\CO1.
TEST(SuiteConfig, ConfigurationLandsAtTheOffsetsOfQkcfg) {
    TempDir dir;
    suite::Installation(dir.path())
        .company_name("ACME TOOL WORKS")
        .maindir("C:\\QK")
        .data_dir("DATA\\CO1")
        .module_dir("C:\\QK\\MKT")
        .inventory_account_no(321)
        .accounting_installed()
        .price_from_item_file()
        .work_orders_for_so()
        .so_lead_time(12)
        .security_user(3)
        .last_commission_close("11/30/96")
        .data_dir("DATA")
        .write();
    std::string f = read_file(dir / "QKCFG.BIN");
    // Stops the test on a short file, since the plain f[...] reads below would go past the end of
    // the string.
    ASSERT_EQ(f.size(), 149u);
    EXPECT_EQ(text_at(f, 0, 18), "ACME TOOL WORKS");
    EXPECT_EQ(text_at(f, 18, 16), "C:\\QK");
    EXPECT_EQ(text_at(f, 34, 16), "DATA");
    EXPECT_EQ(text_at(f, 50, 27), "C:\\QK\\MKT");
    EXPECT_EQ(i16_at(f, 77), 321);
    EXPECT_EQ(f[90], 'Y');  // accounting installed
    EXPECT_EQ(f[91], 'N');  // memory report
    EXPECT_EQ(f[92], 3);    // security user
    EXPECT_EQ(f[93], 'Y');  // price from item file
    EXPECT_EQ(f[94], 'Y');  // work orders for sales orders
    EXPECT_EQ(f[95], 12);   // lead time
    EXPECT_EQ(f[97], 'N');  // pre-printed form
    EXPECT_EQ(text_at(f, 130, 9), "11/30/96");
    EXPECT_EQ(f[139], 0);
    EXPECT_EQ(f[140], 0);
}

// The record number is the user number, so the highest user given, 5, makes six records of 134
// bytes. The name takes the first 32 bytes and option n is the byte at 32 + n.
TEST(SuiteConfig, SecurityFlagsOfEachUserAreTheBytesOfTheirRecord) {
    TempDir dir;
    suite::Installation(dir.path())
        .user(1, suite::SecurityUser::all("BOSS"))
        .user(3, suite::SecurityUser{"CLERK", {49, 50, 60}})
        .user(5, suite::SecurityUser::all_but("SALES", {74}))
        .write();
    // One copy, with the configuration in the main directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "DATA/QKSECU.DAT"));
    {
        std::string f = read_file(dir / "QKSECU.DAT");
        ASSERT_EQ(f.size(), 6u * 134);
        // Users 0, 2 and 4 were never configured, yet their records exist as gaps and must refuse
        // the option asked. User 5 covers the inverse list: 74 is refused while its neighbour 73
        // stays allowed.
        struct Case {
            int user, option;
            bool allowed;
        } cases[] = {{1, 0, true},   {1, 99, true},  {3, 60, true},  {3, 49, true},  {3, 61, false},
                     {3, 0, false},  {5, 74, false}, {5, 73, true},  {2, 60, false}, {4, 50, false},
                     {0, 60, false}};
        for (const auto& c : cases)
            EXPECT_EQ(byte_at(f, c.user * 134 + 32 + c.option) != 0, c.allowed)
                << "user " << c.user << " option " << c.option;
        // The same flag by its absolute offset: 3 * 134 + 32 + 60 = 494. It checks the formula
        // used in the loop against a fixed number.
        EXPECT_NE(byte_at(f, 494), 0);  // user 3, option 60
        EXPECT_EQ(text_at(f, 3 * 134, 32), "CLERK");
    }
}

// Unlike QKCFG.BIN, this file is expected in the data directory, here the default DATA. The
// invoice number is read as an unsigned word at the odd offset 29, so fields are packed without
// alignment.
TEST(SuiteConfig, AccountingConfigurationHoldsTheInvoiceOptions) {
    TempDir dir;
    suite::Installation(dir.path()).accounting(true, 4711).write();
    std::string f = read_file(dir / "DATA/QKACCFG.DAT");
    ASSERT_EQ(f.size(), 145u);
    EXPECT_EQ(f[7], 'Y');
    EXPECT_EQ(u16_at(f, 29), 4711);
}

// November 1989 through February 1990, both ends included, gives four month records of 107 bytes.
// In a record the year is at 0, the month at 2, the day numbers are bytes from 4, the matching
// shop days are words from 37, the day count is at 101 and the last shop day at 103.
TEST(SuiteCalendar, HolidaysAreLeftOutAndShopDaysRunOnAcrossMonths) {
    TempDir dir;
    suite::Installation(dir.path())
        .calendar({1989, 11}, {1990, 2}, {{1989, 12, 25}, {1990, 1, 1}})
        .write();
    std::string f = read_file(dir / "DATA/QKCAL.DAT");
    ASSERT_EQ(f.size(), 4u * 107);
    // Reads the working days of month record n, trusting the count at offset 101 for how many day
    // bytes are in use. Record 0 is November 1989, so December is 1 and January is 2.
    auto days_of = [&](int n) {
        std::vector<int> days;
        for (int i = 0; i < i16_at(f, n * 107 + 101); ++i) days.push_back(byte_at(f, n * 107 + 4 + i));
        return days;
    };
    // December 1989: the 25th, a Monday, is a holiday; the 22nd is the Friday before it.
    std::vector<int> december = days_of(1);
    EXPECT_EQ(i16_at(f, 107 + 0), 89);
    EXPECT_EQ(i16_at(f, 107 + 2), 12);
    EXPECT_EQ(std::count(december.begin(), december.end(), 25), 0);
    EXPECT_EQ(std::count(december.begin(), december.end(), 22), 1);
    EXPECT_EQ(std::count(december.begin(), december.end(), 23), 0);  // a Saturday
    EXPECT_EQ(december, (std::vector<int>{1, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 26, 27, 28, 29}));
    // January 1990 starts on the 2nd and in the two-digit year 90.
    EXPECT_EQ(i16_at(f, 2 * 107), 90);
    EXPECT_EQ(days_of(2).front(), 2);

    // Declared outside the month loop because shop days don't restart with a month. November has
    // 22 working days and takes 1-22, December's 20 take 23-42, and January carries on at 43.
    int expected_shop_day = 1;
    int previous_last = 0;
    for (int n = 0; n < 4; ++n) {
        std::size_t r = n * 107;
        int count = i16_at(f, r + 101);
        // A month without working days would skip the inner loop and leave its days unchecked, so
        // an empty count ends the test.
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(i16_at(f, r + 37 + 2 * i), expected_shop_day) << "month record " << n << " day " << i;
            ++expected_shop_day;
            if (i > 0) {
                // Days must rise strictly inside a month, which also rules out a day listed twice.
                EXPECT_LT(byte_at(f, r + 4 + i - 1), byte_at(f, r + 4 + i));
            }
        }
        // expected_shop_day already points at the next day to hand out, so the last one used in
        // this month is one less.
        EXPECT_EQ(i16_at(f, r + 103), expected_shop_day - 1);
        EXPECT_GT(i16_at(f, r + 103), previous_last);
        previous_last = i16_at(f, r + 103);
    }
}

// Weekdays count from 0 for Sunday to 6 for Saturday. The known dates fix day_of_week first,
// including a leap day and a century year, because the rest of the test uses it as the measure for
// build_calendar.
TEST(SuiteCalendar, OnlyMondayToFridayAreWorkingDays) {
    struct Known {
        int year, month, day, weekday;
    } known[] = {{1989, 12, 25, 1}, {1990, 1, 1, 1}, {1996, 2, 29, 4}, {2000, 1, 1, 6},
                 {2026, 12, 22, 2}, {1999, 12, 31, 5}, {2024, 3, 3, 0}};
    for (const auto& k : known) EXPECT_EQ(suite::day_of_week(k.year, k.month, k.day), k.weekday) << k.year << "-" << k.month << "-" << k.day;

    // Three whole years with no holidays, so the number of working days must equal the plain count
    // of weekdays. 1996 brings in a February of 29 days.
    auto months = suite::build_calendar({{1995, 1}, {1997, 12}, {}, 1});
    ASSERT_EQ(months.size(), 36u);
    for (std::size_t n = 0; n < months.size(); ++n) {
        // Turns the running index back into a date: n = 13 gives 1995 + 1 = 1996 and month 1 + 1 =
        // 2, February.
        int year = 1995 + static_cast<int>(n) / 12, month = static_cast<int>(n) % 12 + 1;
        int weekdays = 0;
        for (int d = 1; d <= suite::days_in_month(year, month); ++d) {
            int w = suite::day_of_week(year, month, d);
            // The comparison adds 1 for a weekday and 0 for a Sunday or Saturday.
            weekdays += w != 0 && w != 6;
        }
        EXPECT_EQ(months[n].day_count(), weekdays) << year << "-" << month;
        for (int i = 0; i < months[n].day_count(); ++i) {
            int w = suite::day_of_week(year, month, months[n].work_day(i));
            EXPECT_TRUE(w >= 1 && w <= 5);
        }
    }
}

// With an even length the given month can't be in the exact middle: 18 months lie before December
// 1996 and 17 after it. That puts December at index 18, counted from June 1995.
TEST(SuiteCalendar, CentredRangeAndFirstShopDay) {
    auto spec = suite::calendar_around({1996, 12, 22}, 36);
    EXPECT_EQ(spec.from, (suite::YearMonth{1995, 6}));
    EXPECT_EQ(spec.to, (suite::YearMonth{1998, 5}));
    // Both end months count, so June 1995 through May 1998 is 36 and not 35.
    EXPECT_EQ(spec.from.months_through(spec.to), 36);
    // Changed after the range is computed and before the build, to show that numbering starts from
    // the spec's value rather than from 1.
    spec.first_shop_day = 500;
    auto months = suite::build_calendar(spec);
    EXPECT_EQ(months.front().shop_day(0), 500);
    EXPECT_EQ(months[18].month(), 12);
    // The record keeps a two-digit year, while the spec above uses four digits.
    EXPECT_EQ(months[18].year(), 96);
}

// Only the number and class are set; the other fields keep the defaults of ItemSpec.
suite::ItemSpec item(std::string no, std::int16_t class_no = 0) {
    suite::ItemSpec s;
    s.item_no = std::move(no);
    s.class_no = class_no;
    return s;
}

// Item i of the list becomes record i + 1, since record 0 is reserved. Class numbers run from 10
// to 21 and differ for each item, so the two GEAR entries, records 5 and 10, can still be told
// apart by class 14 and 19.
std::vector<suite::ItemSpec> dozen_items() {
    // Inserted in this order the tree branches both ways, and "GEAR" twice
    // shows equal keys going right.
    std::vector<std::string> numbers = {"MOTOR", "BRACKET", "WHEEL", "AXLE", "GEAR", "SPRING",
                                        "BOLT",  "ZINC",    "CASTER", "GEAR", "HUB",  "NUT"};
    std::vector<suite::ItemSpec> items;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        suite::ItemSpec s;
        s.item_no = numbers[i];
        s.description = numbers[i] + " PART";
        s.class_no = static_cast<std::int16_t>(10 + i);
        items.push_back(s);
    }
    return items;
}

// The search of the module over the tree file: from node 0, left when the
// key is smaller, right otherwise; the item record or -1. Also counts the
// nodes visited.
int search(const std::string& tree, const std::string& key, int* steps = nullptr) {
    int k = 0;
    // Caps the walk at 1000 nodes, so links that form a loop produce a test failure instead of a
    // hang.
    for (int guard = 0; guard < 1000; ++guard) {
        if (steps) ++*steps;
        // A node is 22 bytes: the key in 16, then the item record at 16, the left link at 18 and
        // the right link at 20.
        std::string node_key = text_at(tree, k * 22, 16);
        int c = std::strcmp(key.c_str(), node_key.c_str());
        // The walk ends at the first equal key. With duplicates, the one nearer the root is
        // returned and the others are never reached from here.
        if (c == 0) return i16_at(tree, k * 22 + 16);
        k = c < 0 ? i16_at(tree, k * 22 + 18) : i16_at(tree, k * 22 + 20);
        // A link of -1 means no child. It can't be 0, as node 0 is the root.
        if (k == -1) return -1;
    }
    ADD_FAILURE() << "the tree has a loop";
    return -1;
}

// Checks the node contents first, then that the links lead to them. Node and record numbers differ
// by one: record n sits in node n + 1, because node 0 is the extra root and node 1 belongs to
// reserved record 0.
TEST(SuiteItems, TreeOfADozenItemsIsSearchedByFollowingLeftAndRight) {
    TempDir dir;
    suite::Installation(dir.path()).items(dozen_items()).write();
    std::string tree = read_file(dir / "DATA/QKIDX2.DAT");
    std::string items = read_file(dir / "DATA/QKITEM.DAT");
    ASSERT_EQ(items.size(), 13u * 200);
    ASSERT_EQ(tree.size(), 14u * 22);  // node 0, and node n + 1 for each record n
    // Node 0 is the root and sorts before every item number.
    EXPECT_EQ(byte_at(tree, 0), 1);
    EXPECT_EQ(i16_at(tree, 18), -1);
    EXPECT_EQ(byte_at(items, 12), 1);  // record 0 reserved

    auto specs = dozen_items();
    bool went_left = false, went_right = false;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        int record = static_cast<int>(i) + 1;
        EXPECT_EQ(text_at(tree, (record + 1) * 22, 16), specs[i].item_no);
        EXPECT_EQ(i16_at(tree, (record + 1) * 22 + 16), record);
        // Skipped because a search returns the first GEAR, record 5, and would fail for record 10.
        // Both are checked separately below.
        if (specs[i].item_no == "GEAR") continue;
        int found = search(tree, specs[i].item_no);
        ASSERT_EQ(found, record) << specs[i].item_no;
        EXPECT_EQ(text_at(items, found * 200 + 12, 16), specs[i].item_no);
    }
    // Starts after the root, whose left link is known to be -1, to see that the branching happens
    // among the other nodes.
    for (int node = 1; node < 14; ++node) {
        went_left = went_left || i16_at(tree, node * 22 + 18) != -1;
        went_right = went_right || i16_at(tree, node * 22 + 20) != -1;
    }
    EXPECT_TRUE(went_left);
    EXPECT_TRUE(went_right);
    // The first GEAR (record 5) is found; the second hangs to its right.
    EXPECT_EQ(search(tree, "GEAR"), 5);
    // Record 5 plus one.
    int gear_node = 6;
    int right = i16_at(tree, gear_node * 22 + 20);
    // Keys in the right subtree are equal to GEAR or greater, so the second GEAR is its smallest
    // and is reached by left links alone. The walk stops at the node holding record 10, which is
    // node 11.
    int k = right;
    while (k != -1 && i16_at(tree, k * 22 + 16) != 10) k = i16_at(tree, k * 22 + 18);
    EXPECT_EQ(k, 11) << "second GEAR under the first one's right subtree";
    // The misses leave the tree at different places: the empty key is smaller than the root and
    // goes left at once, GEARS and MOTO are near matches that a comparison by prefix would accept,
    // and A and ZZZ fall outside both ends.
    for (std::string missing : {"", "A", "GEARS", "ZZZ", "MOTO"}) EXPECT_EQ(search(tree, missing), -1) << missing;
}

// Inserting ascending keys as they come would make a chain of right links, up to 300 deep.
// balanced_order supplies another insertion order, and the step counts show whether it keeps the
// tree shallow.
TEST(SuiteItems, BalancedTreeIsShallowAndFindsEveryItem) {
    std::vector<ItemRecord> records{ItemRecord::reserved()};
    for (int i = 0; i < 300; ++i) {
        char no[16];
        // Zero padding makes text order equal number order; without it P-10 would sort before P-2.
        std::snprintf(no, sizeof no, "P-%05d", i);  // entered in ascending order
        records.push_back(suite::make_item(item(no)));
    }
    TempDir dir;
    suite::write_item_files(dir.path(), records, suite::balanced_order(records));
    std::string tree = read_file(dir / "QKIDX2.DAT");
    int worst = 0;
    for (int i = 0; i < 300; ++i) {
        // Reset for each key, since search adds to the counter instead of setting it. The count
        // includes the root.
        int steps = 0;
        ASSERT_EQ(search(tree, records[i + 1].item_no(), &steps), i + 1);
        worst = std::max(worst, steps);
    }
    // Nine levels is the least that can hold 300 keys, as eight hold only 255, so the limit leaves
    // one spare level.
    EXPECT_LE(worst, 11);  // root node 0, then at most 10 levels for 300 keys
}

// Record 0 comes first, so the 400th item starts at 400 * 200 = 80000 and the file ends at 401 *
// 200 = 80200. A position this far in would not fit a signed 16-bit offset.
TEST(SuiteItems, ItemRecord400IsAtByte80000WithEveryField) {
    std::vector<suite::ItemSpec> specs(400);
    for (int i = 0; i < 400; ++i) specs[i].item_no = "IT" + std::to_string(i + 1);
    suite::ItemSpec& last = specs[399];
    // Replaces the whole spec, so the number IT400 given in the loop is gone. The cost values all
    // differ, which makes two swapped fields visible.
    last = {.item_no = "LAST-ONE",
            .description = "THE FOUR HUNDREDTH",
            .class_no = 77,
            .item_type = 3,
            .unit_price = 12.5f,
            .material_cost = 1.25f,
            .labor_cost = 2.5f,
            .overhead_cost = 0.75f,
            .material_cost_2 = 3.0f,
            .labor_cost_2 = 4.0f,
            .overhead_cost_2 = 0.5f,
            .qty_on_hand = 123456,
            .qty_on_work_orders = 7,
            .qty_allocated = 8,
            .qty_used = -9,
            .lead_time = 15,
            .source_code = 'P',
            .unit_of_measure = "BOX"};
    TempDir dir;
    suite::Installation(dir.path()).items(specs).write();
    std::string f = read_file(dir / "DATA/QKITEM.DAT");
    ASSERT_EQ(f.size(), 80200u);
    const std::size_t r = 80000;
    EXPECT_EQ(text_at(f, r + 12, 16), "LAST-ONE");
    EXPECT_EQ(text_at(f, r + 28, 21), "THE FOUR HUNDREDTH");
    EXPECT_EQ(f[r + 49], 'P');
    EXPECT_EQ(text_at(f, r + 50, 11), "BOX");
    EXPECT_EQ(i16_at(f, r + 63), 77);
    EXPECT_EQ(i16_at(f, r + 65), 3);
    EXPECT_EQ(i16_at(f, r + 67), 15);
    EXPECT_EQ(i32_at(f, r + 69), 123456);
    EXPECT_EQ(i32_at(f, r + 73), 7);
    EXPECT_EQ(i32_at(f, r + 77), 8);
    EXPECT_EQ(i32_at(f, r + 101), -9);
    EXPECT_EQ(f32_at(f, r + 109), 12.5f);
    // The first group is stored as labour, material, overhead, but the second part below as
    // material, labour, overhead. The order in ItemSpec is therefore no guide to the offsets.
    EXPECT_EQ(f32_at(f, r + 121), 2.5f);   // labour
    EXPECT_EQ(f32_at(f, r + 125), 1.25f);  // material
    EXPECT_EQ(f32_at(f, r + 129), 0.75f);  // overhead
    EXPECT_EQ(f32_at(f, r + 133), 3.0f);   // material, second part
    EXPECT_EQ(f32_at(f, r + 137), 4.0f);   // labour, second part
    EXPECT_EQ(f32_at(f, r + 141), 0.5f);   // overhead, second part
    // The item is in no list yet, so its link fields must be 0, the value that means no record in
    // these lists.
    for (std::size_t link : {0, 2, 8, 169, 171, 177, 179, 181, 183}) EXPECT_EQ(i16_at(f, r + link), 0) << link;
    // And found through the tree, at node 401.
    std::string tree = read_file(dir / "DATA/QKIDX2.DAT");
    EXPECT_EQ(search(tree, "LAST-ONE"), 400);
    EXPECT_EQ(i16_at(tree, 401 * 22 + 16), 400);
}

TEST(SuiteItems, SetterLeavesEveryUnnamedByteAlone) {
    ItemRecord r;
    // The filler 0xA5 is a value that neither cleared bytes nor the small numbers set below
    // produce, so a setter that spills into a neighbouring byte shows up as a difference from r.
    r.bytes().fill(0xA5);
    ItemRecord named = r;
    // Every setter, to values that differ from the filler.
    named.set_first_structure_link(1), named.set_first_where_used_link(1), named.set_first_allocation_link(1);
    named.set_item_no("X"), named.set_description("Y"), named.set_source_code('A');
    named.set_unit_of_measure("EA"), named.set_structure_level(1), named.set_class_no(1), named.set_item_type(1);
    named.set_lead_time(1), named.set_qty_on_hand(1), named.set_qty_on_work_orders(1), named.set_qty_allocated(1);
    named.set_qty_used(1), named.set_unit_price(1), named.set_labor_cost(1), named.set_material_cost(1);
    named.set_overhead_cost(1), named.set_material_cost_2(1), named.set_labor_cost_2(1), named.set_overhead_cost_2(1);
    named.set_first_so_line_link(1), named.set_so_link(1), named.set_qty_on_sales_orders(1);
    named.set_volume_discount_link(1), named.set_work_order_link(1), named.set_prev_in_class(1);
    named.set_next_in_class(1), named.set_so_item_flag(1);
    std::set<std::size_t> changed;
    for (std::size_t i = 0; i < 200; ++i)
        if (named.bytes()[i] != r.bytes()[i]) changed.insert(i);
    // The unnamed ranges of the format: 4-7, 10-11, 81-100, 105-108, 113-120, 145-168, 186-199.
    for (auto [from, to] : {std::pair{4, 7}, {10, 11}, {81, 100}, {105, 108}, {113, 120}, {145, 168}, {186, 199}})
        for (int i = from; i <= to; ++i) EXPECT_EQ(changed.count(i), 0u) << "byte " << i;
    // Guards against a pass for the wrong reason: if the setters wrote nothing, the unnamed ranges
    // would be unchanged too. Byte 12 starts the item number, 109 the unit price, and 185 is the
    // last byte before the final unnamed range.
    EXPECT_TRUE(changed.count(12) && changed.count(185) && changed.count(109));
}

// Of 15 records only 12 belong in the index: record 0, the empty record 13 and the reserved record
// 14 are left out. An entry is 20 bytes, with the item number in 16, the class at 16 and the
// record number at 18.
TEST(SuiteItems, SortedIndexListsRealItemsInItemNumberOrder) {
    std::vector<ItemRecord> records{ItemRecord::reserved()};
    for (const auto& s : dozen_items()) records.push_back(suite::make_item(s));
    records.push_back(ItemRecord{});  // record 13: empty
    ItemRecord reserved;
    // A leading byte 1 marks a reserved record. The hex escape ends before the R because R is not
    // a hex digit; a letter from A to F there would be taken into the escape.
    reserved.set_item_no("\x01RESERVED");
    records.push_back(reserved);  // record 14: reserved by the suite
    TempDir dir;
    suite::write_item_files(dir.path(), records);
    std::string f = read_file(dir / "QKIDX1.DAT");
    ASSERT_EQ(f.size(), 12u * 20);
    std::vector<std::string> numbers;
    for (int e = 0; e < 12; ++e) {
        std::string no = text_at(f, e * 20, 16);
        int record = i16_at(f, e * 20 + 18);
        numbers.push_back(no);
        // The range is asserted before record is used as an index into records.
        ASSERT_GE(record, 1);
        ASSERT_LE(record, 12);
        EXPECT_EQ(records[record].item_no(), no);
        EXPECT_EQ(i16_at(f, e * 20 + 16), records[record].class_no());
    }
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // Equal numbers keep file order.
    auto gear = std::find(numbers.begin(), numbers.end(), "GEAR") - numbers.begin();
    // The second GEAR directly follows the first, with records 5 and 10 in that order, so the sort
    // has to be stable or break ties by record number.
    EXPECT_EQ(i16_at(f, gear * 20 + 18), 5);
    EXPECT_EQ(i16_at(f, (gear + 1) * 20 + 18), 10);
}

// The index is rebuilt from the item file alone; the specs held by inst know nothing of the added
// item.
TEST(SuiteItems, ReindexPicksUpItemsAddedToTheItemFile) {
    TempDir dir;
    suite::Installation inst(dir.path());
    inst.items(dozen_items()).write();
    // An item appended as the module does, the sort index now stale.
    ItemRecord added = suite::make_item(item("AAA-NEW", 980));
    suite::write_record_at(inst.data_file("QKITEM.DAT"), 13, added);
    // Still 12 entries after the raw write, which shows that the 13th found below comes from
    // rebuild_sort_index.
    EXPECT_EQ(read_file(inst.data_file("QKIDX1.DAT")).size(), 12u * 20);
    EXPECT_EQ(suite::rebuild_sort_index(inst.data_path()), 13);
    std::string f = read_file(inst.data_file("QKIDX1.DAT"));
    // AAA-NEW sorts before AXLE, so the last record of the item file must move to the first entry
    // of the index.
    EXPECT_EQ(text_at(f, 0, 16), "AAA-NEW");
    EXPECT_EQ(i16_at(f, 16), 980);
    EXPECT_EQ(i16_at(f, 18), 13);
}

// Records follow the order of the calls, not the location numbers: location 7 is in record 2, at
// byte 336. The number itself is stored at offset 125 and is what identifies the location.
TEST(SuiteLocations, ReceivingLocationsFollowAnUnusedRecord0) {
    TempDir dir;
    suite::Installation(dir.path())
        .receiving_location({1, "ACME TOOL WORKS INC.", "", "12 MILL ROAD", "DAYTON, OH", "45402"})
        .receiving_location({7, "ACME WAREHOUSE", "DOCK 3", "5 RIVER ST", "XENIA, OH", "45385-1234"})
        .write();
    std::string f = read_file(dir / "DATA/QKRL.DAT");
    ASSERT_EQ(f.size(), 3u * 168);
    EXPECT_EQ(i16_at(f, 125), 0);
    EXPECT_EQ(text_at(f, 168 + 0, 26), "ACME TOOL WORKS INC.");
    EXPECT_EQ(text_at(f, 168 + 26, 26), "");
    EXPECT_EQ(text_at(f, 168 + 52, 26), "12 MILL ROAD");
    EXPECT_EQ(text_at(f, 168 + 78, 21), "DAYTON, OH");
    EXPECT_EQ(text_at(f, 168 + 99, 11), "45402");
    EXPECT_EQ(i16_at(f, 168 + 125), 1);
    EXPECT_EQ(text_at(f, 336 + 26, 26), "DOCK 3");
    EXPECT_EQ(text_at(f, 336 + 99, 11), "45385-1234");
    EXPECT_EQ(i16_at(f, 336 + 125), 7);
}

// With nothing configured, most of these files are one record long. The tree has 44 bytes, the
// root and the node of record 0, while the sorted index is empty because it lists real items only.
TEST(SuiteFiles, EmptyLineFilesHoldRecord0AndTheirFreeListOnlyTheHeadEntry) {
    TempDir dir;
    suite::Installation(dir.path()).write();
    struct Case {
        const char* file;
        std::size_t size;
    } cases[] = {{"QKPS.DAT", 28}, {"QKINV.DAT", 227}, {"QKINVLN.DAT", 73}, {"QKWO.DAT", 109}, {"QKAL.DAT", 32},
                 {"QKPSPTR.DAT", 4}, {"QKILNPTR.DAT", 4}, {"QKALPTR.DAT", 4}, {"QKITEM.DAT", 200},
                 {"QKIDX2.DAT", 44}, {"QKIDX1.DAT", 0}, {"QKRL.DAT", 168}};
    for (const auto& c : cases) EXPECT_EQ(read_file(dir / (std::string("DATA/") + c.file)).size(), c.size) << c.file;
    for (const char* list : {"QKPSPTR.DAT", "QKILNPTR.DAT", "QKALPTR.DAT"}) {
        std::string f = read_file(dir / (std::string("DATA/") + list));
        // The head entry is the pair -1 and 1, and it is present even when no record is free.
        EXPECT_EQ(i16_at(f, 0), -1) << list;
        EXPECT_EQ(i16_at(f, 2), 1) << list;
    }
    // Record 0 of the link files is never free: its record numbers are set.
    std::string ps = read_file(dir / "DATA/QKPS.DAT");
    EXPECT_NE(i16_at(ps, 0), 0);
    EXPECT_NE(i16_at(ps, 2), 0);
    std::string lines = read_file(dir / "DATA/QKINVLN.DAT");
    EXPECT_NE(i16_at(lines, 0), 0);
    std::string wo = read_file(dir / "DATA/QKWO.DAT");
    EXPECT_NE(byte_at(wo, 0), 0);
    // The default calendar: 36 months.
    EXPECT_EQ(read_file(dir / "DATA/QKCAL.DAT").size(), 36u * 107);
}

// Entries are two words, 4 bytes, so the head and two free records make 12. A free record's entry
// holds its number and then 0.
TEST(SuiteFiles, FreeListNamesTheFreeRecordsAfterTheHead) {
    TempDir dir;
    suite::write_free_list(dir / "QKPSPTR.DAT", {5, 9});
    std::string f = read_file(dir / "QKPSPTR.DAT");
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(i16_at(f, 0), -1);
    EXPECT_EQ(i16_at(f, 2), 1);
    EXPECT_EQ(i16_at(f, 4), 5);
    EXPECT_EQ(i16_at(f, 6), 0);
    EXPECT_EQ(i16_at(f, 8), 9);
    EXPECT_EQ(i16_at(f, 10), 0);
}

// Allocations are numbered across work orders in the order given: 1 to 3 belong to WO-1 and 4 to
// WO-2. Each one sits in two doubly linked lists, one for its work order and one for its item, and
// 0 ends a list in either direction.
TEST(SuiteWorkOrders, AllocationsAreChainedPerWorkOrderAndPerItem) {
    TempDir dir;
    suite::Installation inst(dir.path());
    auto specs = dozen_items();  // records 1-12
    specs[0].qty_allocated = 100;
    specs[2].qty_on_work_orders = 3;
    inst.items(specs)
        .work_order({"WO-1", 3, {{1, 10, 4}, {2, 5, 5}, {4, 2.5f, 0}}, 12})
        .work_order({"WO-2", 0, {{2, 6, 1}}})
        .work_order({"WO-3", 0, {}})
        .write();
    std::string wo = read_file(inst.data_file("QKWO.DAT"));
    std::string al = read_file(inst.data_file("QKAL.DAT"));
    std::string items = read_file(inst.data_file("QKITEM.DAT"));
    ASSERT_EQ(wo.size(), 4u * 109);
    ASSERT_EQ(al.size(), 5u * 32);
    EXPECT_EQ(text_at(wo, 109, 20), "WO-1");
    // Offset 87 holds the work order's first allocation: 1 for WO-1, 4 for WO-2, and 0 for WO-3,
    // which has none.
    EXPECT_EQ(i16_at(wo, 109 + 87), 1);
    EXPECT_EQ(i16_at(wo, 2 * 109 + 87), 4);
    EXPECT_EQ(i16_at(wo, 3 * 109 + 87), 0);
    EXPECT_NE(byte_at(wo, 3 * 109), 0);  // a work order without allocations is not empty
    // The work order's list: 1 -> 2 -> 3.
    struct Allocation {
        // Row 0 is only a placeholder, so that the index equals the allocation's record number.
        // Item 2 is the one component used twice: allocation 2 points on to 4, and 4 points back
        // to 2, although they belong to different work orders.
        int item, wo, prev_wo, next_wo, prev_item, next_item;
        float required, issued;
    } expected[] = {{0, 0, 0, 0, 0, 0, 0, 0},
                    {1, 1, 0, 2, 0, 0, 10, 4},
                    {2, 1, 1, 3, 0, 4, 5, 5},
                    {4, 1, 2, 0, 0, 0, 2.5f, 0},
                    {2, 2, 0, 0, 2, 0, 6, 1}};
    for (int a = 1; a <= 4; ++a) {
        const auto& e = expected[a];
        std::size_t o = a * 32;
        EXPECT_EQ(i16_at(al, o + 0), e.item) << a;
        EXPECT_EQ(i16_at(al, o + 2), e.wo) << a;
        EXPECT_EQ(i16_at(al, o + 4), e.prev_wo) << a;
        EXPECT_EQ(i16_at(al, o + 6), e.next_wo) << a;
        EXPECT_EQ(i16_at(al, o + 8), e.prev_item) << a;
        EXPECT_EQ(i16_at(al, o + 10), e.next_item) << a;
        EXPECT_EQ(f32_at(al, o + 12), e.required) << a;
        EXPECT_EQ(f32_at(al, o + 16), e.issued) << a;
    }
    // The items' lists start at their first allocation; item 3 is built on WO-1.
    EXPECT_EQ(i16_at(items, 1 * 200 + 8), 1);
    // Item 2 starts at allocation 2 and reaches 4 only through the link there; a later allocation
    // must not replace the start of the list.
    EXPECT_EQ(i16_at(items, 2 * 200 + 8), 2);
    EXPECT_EQ(i16_at(items, 4 * 200 + 8), 3);
    EXPECT_EQ(i16_at(items, 5 * 200 + 8), 0);
    EXPECT_EQ(i16_at(items, 3 * 200 + 179), 1);
    EXPECT_EQ(i16_at(items, 1 * 200 + 179), 0);
    // What is still to be issued is allocated on the components, in whole
    // units, on top of the figures given; the built item counts the order.
    struct Stock {
        // The sums are required minus issued. Item 1 gets 10 - 4 = 6 on top of its 100, item 2
        // gets 5 - 5 = 0 and 6 - 1 = 5 from its two orders, item 4's 2.5 becomes 2, and item 5 is
        // not used.
        int item, allocated;
    } stock[] = {{1, 100 + 6}, {2, 0 + 5}, {4, 2}, {5, 0}};
    for (const auto& st : stock) EXPECT_EQ(i32_at(items, st.item * 200 + 77), st.allocated) << "item " << st.item;
    // Item 3 started with 3 on work orders and WO-1 builds 12 more, so the field holds 15.
    EXPECT_EQ(i32_at(items, 3 * 200 + 73), 3 + 12);
    EXPECT_EQ(i32_at(items, 1 * 200 + 73), 0);
}

// QKSECU.DAT is looked for in both directories, so a copy put in the wrong place would also fail.
// The item and configuration files show that leaving some files out doesn't stop the rest.
TEST(SuiteFiles, OmittedFilesAreNotWritten) {
    TempDir dir;
    suite::Installation(dir.path()).omit("QKCAL.DAT").omit("QKSECU.DAT").write();
    EXPECT_FALSE(std::filesystem::exists(dir / "DATA/QKCAL.DAT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "QKSECU.DAT"));
    EXPECT_FALSE(std::filesystem::exists(dir / "DATA/QKSECU.DAT"));
    EXPECT_TRUE(std::filesystem::exists(dir / "DATA/QKITEM.DAT"));
    EXPECT_TRUE(std::filesystem::exists(dir / "QKCFG.BIN"));
}

// The backslash paths become nested folders below the installation directory on disk, while
// QKCFG.BIN keeps the text with its backslash. The module directory must be created as well.
TEST(SuiteFiles, DataDirectoryFollowsTheConfiguration) {
    TempDir dir;
    suite::Installation inst(dir.path());
    inst.data_dir("CO\\DATA1").module_dir("MODS\\MKT").write();
    EXPECT_EQ(inst.data_path(), dir / "CO/DATA1");
    EXPECT_TRUE(std::filesystem::exists(dir / "CO/DATA1/QKITEM.DAT"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "MODS/MKT"));
    EXPECT_EQ(text_at(read_file(dir / "QKCFG.BIN"), 34, 16), "CO\\DATA1");
}

}  // namespace

namespace {

// Sends the texts through an ItemRecord and back: one too long for its field could not return
// unchanged. That catches demo data that would be cut on disk.
TEST(SuiteDemo, DemoItemsFitTheirFieldsAndAreUnique) {
    auto specs = qk::suite::demo_items();
    EXPECT_GE(specs.size(), 25u);
    std::set<std::string> numbers;
    for (const auto& s : specs) {
        qk::ItemRecord r = qk::suite::make_item(s);
        EXPECT_EQ(r.item_no(), s.item_no);
        EXPECT_EQ(r.description(), s.description);
        // insert reports false in second when the number is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(numbers.insert(s.item_no).second) << s.item_no;
        // Only the ASCII letters a to z are refused; digits, spaces and punctuation pass.
        for (char c : s.item_no + s.description) EXPECT_FALSE(c >= 'a' && c <= 'z') << s.item_no;
    }
}

}  // namespace
