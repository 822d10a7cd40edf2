// Building the class file from the items' classes and linking the items
// into their classes' lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "suite/item_files.h"
#include "suite/old_release_files.h"
#include "upgrades/class_lists.h"

namespace qk {
namespace {

// Sets only the number and the class; the other fields keep the defaults of ItemSpec.
ItemRecord item(const std::string& item_no, std::int16_t class_no) {
    suite::ItemSpec spec;
    spec.item_no = item_no;
    spec.class_no = class_no;
    return suite::make_item(spec);
}

// Record 0 of the suite followed by items of the given classes; an empty
// item number gives an empty record of that class.
std::vector<ItemRecord> items_of_classes(const std::vector<std::int16_t>& classes) {
    // With record 0 in place, an item's index in the vector equals its record number, which is
    // what the class links store. Classes {5, 2} give I1 of class 5 in record 1 and I2 of class 2
    // in record 2.
    std::vector<ItemRecord> items{ItemRecord::reserved()};
    for (std::size_t n = 0; n < classes.size(); ++n) items.push_back(item("I" + std::to_string(n + 1), classes[n]));
    return items;
}

// Keeps the order of the file and includes the reserved first record, which shows up as 9999.
std::vector<std::int16_t> class_numbers(const std::vector<ClassRecord>& records) {
    std::vector<std::int16_t> numbers;
    for (const ClassRecord& r : records) numbers.push_back(r.class_no());
    return numbers;
}

TEST(ClassesOfItems, EachClassOnceAscendingWithoutClassZero) {
    EXPECT_EQ(classes_of_items(items_of_classes({5, 2, 980, 2, 0, 5})), (std::vector<std::int16_t>{2, 5, 980}));
}

// Collecting classes is wider than linking: record 0 and empty records add their class here, but
// link_items_to_classes skips them. A class can therefore be in the file with an empty list.
TEST(ClassesOfItems, RecordZeroAndEmptyRecordsCountToo) {
    std::vector<ItemRecord> items = items_of_classes({3});
    items[0].set_class_no(7);
    ItemRecord empty;
    empty.set_class_no(4);
    items.push_back(empty);
    EXPECT_EQ(classes_of_items(items), (std::vector<std::int16_t>{3, 4, 7}));
}

TEST(ClassesOfItems, NegativeClassesSortFirst) {
    EXPECT_EQ(classes_of_items(items_of_classes({3, -1, 1})), (std::vector<std::int16_t>{-1, 1, 3}));
}

// The limit applies in the order of discovery, before sorting. Sorting first would keep 1 to 500
// instead.
TEST(ClassesOfItems, TheFirstFiveHundredClassesFoundAreKept) {
    std::vector<std::int16_t> classes;
    for (std::int16_t c = 600; c > 0; --c) classes.push_back(c);
    const std::vector<std::int16_t> found = classes_of_items(items_of_classes(classes));
    ASSERT_EQ(found.size(), max_found_classes);
    // Found in the order 600, 599, ...: the 500 first are 101 to 600.
    EXPECT_EQ(found.front(), 101);
    EXPECT_EQ(found.back(), 600);
}

// The reserved record takes index 0, so real classes start at index 1. Class 980 is appended with
// its description when the given list lacks it.
TEST(ClassFileRecords, ClassesAfterReservedRecordWithSalesOrderClassAdded) {
    const std::vector<ClassRecord> records = class_file_records({2});
    EXPECT_EQ(class_numbers(records), (std::vector<std::int16_t>{9999, 2, 980}));
    EXPECT_EQ(records[0], ClassRecord::reserved());
    EXPECT_EQ(records[1].description(), "");
    EXPECT_EQ(records[2].description(), "Item #'s for Sales Orders");
    EXPECT_EQ(records[2].item_count(), 0);
    EXPECT_EQ(records[2].first_item_link(), 0);
}

TEST(ClassFileRecords, SalesOrderClassFoundInTheItemsIsNotAddedAgain) {
    const std::vector<ClassRecord> records = class_file_records(classes_of_items(items_of_classes({5, 2, 980})));
    EXPECT_EQ(class_numbers(records), (std::vector<std::int16_t>{9999, 2, 5, 980}));
    // The class found in the items has no description.
    EXPECT_EQ(records[3].description(), "");
}

// Both neighbours of an item as record numbers. Zero marks either end of a list, which works
// because record 0 is never linked. The defaulted comparison lets one EXPECT_EQ check the pair.
struct Links {
    std::int16_t prev;
    std::int16_t next;
    bool operator==(const Links&) const = default;
};
Links links(const ItemRecord& r) { return {r.prev_in_class(), r.next_in_class()}; }

TEST(LinkItems, ItemsOfAClassChainInRecordOrderWithTheirCount) {
    // Class 2 in records 4, 9 and 7; other classes in between.
    std::vector<ItemRecord> items = items_of_classes({1, 3, 1, 2, 3, 1, 2, 3, 2});
    std::vector<ClassRecord> classes = class_file_records(classes_of_items(items));
    link_items_to_classes(items, classes);
    ASSERT_EQ(class_numbers(classes), (std::vector<std::int16_t>{9999, 1, 2, 3, 980}));
    // Index 2 holds class 2 because the reserved record and class 1 come before it. Its list runs
    // 4, 7, 9, and the count matches those three records.
    EXPECT_EQ(classes[2].first_item_link(), 4);
    EXPECT_EQ(classes[2].item_count(), 3);
    EXPECT_EQ(links(items[4]), (Links{0, 7}));
    EXPECT_EQ(links(items[7]), (Links{4, 9}));
    EXPECT_EQ(links(items[9]), (Links{7, 0}));
    EXPECT_EQ(classes[1].first_item_link(), 1);
    EXPECT_EQ(classes[1].item_count(), 3);
    EXPECT_EQ(links(items[1]), (Links{0, 3}));
    EXPECT_EQ(links(items[3]), (Links{1, 6}));
    EXPECT_EQ(links(items[6]), (Links{3, 0}));
    EXPECT_EQ(classes[4].item_count(), 0);
    EXPECT_EQ(classes[4].first_item_link(), 0);
}

TEST(LinkItems, AnOldNextLinkIsClearedWhenTheItemEndsItsList) {
    std::vector<ItemRecord> items = items_of_classes({2, 2});
    // The old links run backwards, from record 2 to record 1. If the last item's next link were
    // not reset to 0, a walk would go 1, 2, 1 and never end.
    items[2].set_next_in_class(1);
    items[1].set_prev_in_class(2);
    std::vector<ClassRecord> classes = class_file_records({2});
    link_items_to_classes(items, classes);
    EXPECT_EQ(links(items[1]), (Links{0, 2}));
    EXPECT_EQ(links(items[2]), (Links{1, 0}));
}

TEST(LinkItems, EmptyRecordsAndRecordZeroAreNotLinked) {
    std::vector<ItemRecord> items = items_of_classes({2, 2});
    items[0].set_class_no(2);
    ItemRecord empty;
    empty.set_class_no(2);
    // An odd value in the empty record makes any write to it visible in the comparison of the
    // whole record below.
    empty.set_next_in_class(-7);
    // The insertion moves the second item from record 2 to record 3, so the list must step over
    // the gap: 1 links to 3 and 3 back to 1.
    items.insert(items.begin() + 2, empty);  // record 2 is empty, the items are 1 and 3
    std::vector<ClassRecord> classes = class_file_records({2});
    link_items_to_classes(items, classes);
    EXPECT_EQ(classes[1].item_count(), 2);
    EXPECT_EQ(links(items[1]), (Links{0, 3}));
    EXPECT_EQ(links(items[3]), (Links{1, 0}));
    EXPECT_EQ(items[2], empty);
    EXPECT_EQ(items[0].prev_in_class(), 0);
    EXPECT_EQ(items[0].next_in_class(), 0);
}

// Class 0 never gets a class record, so nothing owns this item's links and even stale values must
// survive.
TEST(LinkItems, ItemsOfClassesNotInTheFileKeepTheirLinks) {
    std::vector<ItemRecord> items = items_of_classes({0, 2});
    items[1].set_prev_in_class(5);
    items[1].set_next_in_class(6);
    const ItemRecord before = items[1];
    std::vector<ClassRecord> classes = class_file_records({2});
    link_items_to_classes(items, classes);
    EXPECT_EQ(items[1], before);
}

TEST(LinkItems, SalesOrderItemsLinkToTheAddedClassWhenTheLimitLeftItOut) {
    std::vector<std::int16_t> item_classes;
    for (std::int16_t c = 1; c <= 500; ++c) item_classes.push_back(c);
    // Class 980 is the 501st distinct class, so classes_of_items drops it and class_file_records
    // adds it back. The file then has 1 reserved + 500 found + 1 added = 502 records, and the item
    // in record 501 still finds its class by number.
    item_classes.push_back(980);
    std::vector<ItemRecord> items = items_of_classes(item_classes);
    std::vector<ClassRecord> classes = class_file_records(classes_of_items(items));
    ASSERT_EQ(classes.size(), 502u);
    link_items_to_classes(items, classes);
    EXPECT_EQ(classes.back().class_no(), 980);
    EXPECT_EQ(classes.back().first_item_link(), 501);
    EXPECT_EQ(classes.back().item_count(), 1);
}

TEST(LinkItems, EveryItemOfAManyClassFileIsOnItsList) {
    std::vector<ItemRecord> items = suite::release13_items(2000, 37);
    std::vector<ClassRecord> classes = class_file_records(classes_of_items(items));
    link_items_to_classes(items, classes);
    int total = 0;
    // Starts at 1 because the reserved record has no list.
    for (std::size_t c = 1; c < classes.size(); ++c) {
        int walked = 0;
        std::int16_t prev = 0;
        for (std::int16_t j = classes[c].first_item_link(); j != 0; j = items[j].next_in_class()) {
            ASSERT_EQ(items[j].class_no(), classes[c].class_no());
            ASSERT_EQ(items[j].prev_in_class(), prev);
            // Record numbers must rise along a list. This checks the order and also stops the walk
            // if the links form a loop.
            ASSERT_GT(j, prev);
            prev = j;
            ++walked;
        }
        EXPECT_EQ(walked, classes[c].item_count()) << "class " << classes[c].class_no();
        total += walked;
    }
    // Within a list no record can repeat, and each one has that list's class, so a total of 2000
    // means that no item was left out.
    EXPECT_EQ(total, 2000);
}

}  // namespace
}  // namespace qk
