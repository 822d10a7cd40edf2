#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/item.h"
#include "records/item_index.h"

namespace qk::suite {

// An item as the manufacturing module enters it.
struct ItemSpec {
    std::string item_no;
    std::string description;
    std::int16_t class_no = 0;
    std::int16_t item_type = 1;
    float unit_price = 0;
    // The six unit costs: material, labour and overhead, each in two parts.
    float material_cost = 0;
    float labor_cost = 0;
    float overhead_cost = 0;
    float material_cost_2 = 0;
    float labor_cost_2 = 0;
    float overhead_cost_2 = 0;
    std::int32_t qty_on_hand = 0;
    std::int32_t qty_on_work_orders = 0;
    std::int32_t qty_allocated = 0;
    std::int32_t qty_used = 0;
    std::int16_t lead_time = 0;
    char source_code = 'M';
    std::string unit_of_measure = "EA";
};

ItemRecord make_item(const ItemSpec& spec);

// The search tree QKIDX2.DAT over the item records (record 0 included):
// node 0 is the root, holding the reserved key of record 0 so that every
// real item number lies to its right; node n + 1 belongs to record n. Items
// are inserted in the order given (record numbers; every record whose
// item_no is neither empty nor reserved must appear once), equal keys going
// right. Records left out (empty ones, record 0) get a node that no other
// node points to.
std::vector<ItemTreeNode> build_item_tree(const std::vector<ItemRecord>& records,
                                          const std::vector<std::int16_t>& insertion_order);
// Insertion in record order, as the suite adds items one by one.
std::vector<std::int16_t> record_order(const std::vector<ItemRecord>& records);
// Insertion in an order that keeps the tree shallow: the median item number
// first, then the medians of both halves, and so on.
std::vector<std::int16_t> balanced_order(const std::vector<ItemRecord>& records);

// QKIDX1.DAT: one entry per item whose item_no begins with neither byte 0
// nor byte 1, ascending by item_no (byte order), records in file order
// among equal numbers.
std::vector<ItemSortEntry> build_sort_index(const std::vector<ItemRecord>& records);

// Writes QKITEM.DAT, QKIDX2.DAT and QKIDX1.DAT into the data directory.
// records[0] is record 0 (normally ItemRecord::reserved()).
void write_item_files(const std::string& data_dir, const std::vector<ItemRecord>& records,
                      const std::vector<std::int16_t>& insertion_order);
void write_item_files(const std::string& data_dir, const std::vector<ItemRecord>& records);

// Rebuilds QKIDX1.DAT from the QKITEM.DAT of the data directory; returns
// the number of entries.
int rebuild_sort_index(const std::string& data_dir);

}  // namespace qk::suite
