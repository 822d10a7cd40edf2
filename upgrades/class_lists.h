#pragma once

// The item class file built from the item file, and the items linked into
// one doubly linked list per class.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/item.h"
#include "records/item_class.h"

namespace qk {

// The class file holds at most this many classes found in the items.
inline constexpr std::size_t max_found_classes = 500;

// The class numbers of the item records (record 0 and empty records
// included), each once, in ascending order. Class 0 is no class; once 500
// classes are found, further ones are not kept.
std::vector<std::int16_t> classes_of_items(const std::vector<ItemRecord>& items);

// The records of the class file: the reserved record 0, one empty record per
// class in the order given, and the class of the items created for sales
// orders, with its description, when the classes do not hold it.
std::vector<ClassRecord> class_file_records(const std::vector<std::int16_t>& classes);

// Appends every item (from record 1 on, empty records left out) to the list
// of its class in record order, in one pass that keeps each class's last
// item: first_item_link and item_count of the class, prev_in_class and
// next_in_class of the items. Items of a class that is not in the file keep
// their links as they were.
void link_items_to_classes(std::vector<ItemRecord>& items, std::vector<ClassRecord>& classes);

}  // namespace qk
