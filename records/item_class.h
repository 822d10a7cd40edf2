#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/linked_list.h"
#include "records/item.h"
#include "records/record.h"

namespace qk {

// QKCL.DAT, the item classes: 53 bytes, record n at n * 53. Each class
// heads a doubly linked list of its items in QKITEM.DAT through the item
// records' prev_in_class and next_in_class. Record 0 is reserved (class
// 9999); the classes follow in ascending class number.
class ClassRecord : public Record<ClassRecord, 53> {
public:
    static constexpr const char* file_name = "QKCL.DAT";
    // The class of the items created for sales orders; the class file
    // always holds it.
    static constexpr std::int16_t sales_order_class = ItemRecord::sales_order_class;
    static constexpr char sales_order_class_description[] = "Item #'s for Sales Orders";
    static constexpr std::array fields{
        Field("class_no", 0, FieldType::int16),
        Field("description", 2, FieldType::text, 26),
        // First item of the class, 0 = none.
        Field("first_item_link", 28, FieldType::int16),
        // The number of items linked into the class.
        Field("item_count", 30, FieldType::int16),
    };

    std::int16_t class_no() const { return get<"class_no">(); }
    void set_class_no(std::int16_t v) { set<"class_no">(v); }
    // At most 25 characters.
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }
    std::int16_t first_item_link() const { return get<"first_item_link">(); }
    void set_first_item_link(std::int16_t v) { set<"first_item_link">(v); }
    std::int16_t item_count() const { return get<"item_count">(); }
    void set_item_count(std::int16_t v) { set<"item_count">(v); }

    // Record 0: a class number and description that no entry produces.
    static ClassRecord reserved() {
        ClassRecord r;
        r.set_class_no(9999);
        r.set_description("A234567890123456789012345");
        return r;
    }
};

// The items of a class: from its first_item_link along next_in_class.
inline constexpr LinkedList<ItemRecord, ClassRecord> class_item_chain{
    &ClassRecord::first_item_link, &ClassRecord::set_first_item_link,
    &ItemRecord::prev_in_class,    &ItemRecord::set_prev_in_class,
    &ItemRecord::next_in_class,    &ItemRecord::set_next_in_class,
};

}  // namespace qk
