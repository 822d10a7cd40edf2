#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKIDX2.DAT, the binary search tree over item numbers: node k at k * 22.
// Node 0 is the root where every search and insertion starts; the node of
// item record n is node n + 1. Keys compare as NUL-terminated byte strings;
// equal keys go right.
class ItemTreeNode : public Record<ItemTreeNode, 22> {
public:
    static constexpr const char* file_name = "QKIDX2.DAT";
    static constexpr std::int16_t none = -1;
    static constexpr std::array fields{
        Field("key", 0, FieldType::text, 16),
        Field("item_record", 16, FieldType::int16),
        // Subtree of smaller keys, -1 = none.
        Field("left", 18, FieldType::int16),
        // Subtree of greater (and equal) keys, -1 = none.
        Field("right", 20, FieldType::int16),
    };

    std::string key() const { return text<"key">(); }
    void set_key(std::string_view v) { set_text<"key">(v); }
    std::int16_t item_record() const { return get<"item_record">(); }
    void set_item_record(std::int16_t v) { set<"item_record">(v); }
    std::int16_t left() const { return get<"left">(); }
    void set_left(std::int16_t v) { set<"left">(v); }
    std::int16_t right() const { return get<"right">(); }
    void set_right(std::int16_t v) { set<"right">(v); }
};

// QKIDX1.DAT, the suite's index of items sorted by item number: one entry
// per item whose item_no begins with neither byte 0 nor byte 1, ascending.
// The module only reads it; adding an item marks it stale in QKCFG.BIN so
// that the suite rebuilds it.
class ItemSortEntry : public Record<ItemSortEntry, 20> {
public:
    static constexpr const char* file_name = "QKIDX1.DAT";
    static constexpr std::array fields{
        Field("item_no", 0, FieldType::text, 16),
        Field("class_no", 16, FieldType::int16),
        Field("item_record", 18, FieldType::int16),
    };

    std::string item_no() const { return text<"item_no">(); }
    void set_item_no(std::string_view v) { set_text<"item_no">(v); }
    std::int16_t class_no() const { return get<"class_no">(); }
    void set_class_no(std::int16_t v) { set<"class_no">(v); }
    std::int16_t item_record() const { return get<"item_record">(); }
    void set_item_record(std::int16_t v) { set<"item_record">(v); }
};

}  // namespace qk
