#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKCL.DAT, the item class file: one class per record, 53 bytes. Each class
// heads a doubly linked list of its items through the item records'
// prev_in_class and next_in_class. Record 0 is reserved (class 9999); the
// classes follow in ascending class number.
class ClassRecord : public Record<ClassRecord, 53> {
public:
    static constexpr char file_name[] = "QKCL.DAT";
    // The class of the items created for sales orders; the class file
    // always holds it.
    static constexpr std::int16_t sales_order_class = 980;
    static constexpr char sales_order_class_description[] = "Item #'s for Sales Orders";

    static constexpr std::array fields{
        Field{"class_no", 0, FieldType::int16},
        Field{"description", 2, FieldType::text, 26},
        Field{"first_item_link", 28, FieldType::int16},
        Field{"item_count", 30, FieldType::int16},
    };

    std::int16_t class_no() const { return get<"class_no">(); }
    void set_class_no(std::int16_t v) { set<"class_no">(v); }
    // At most 25 characters.
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }
    // First item of the class (QKITEM.DAT record number), 0 = none.
    std::int16_t first_item_link() const { return get<"first_item_link">(); }
    void set_first_item_link(std::int16_t v) { set<"first_item_link">(v); }
    // The number of items on the class's list.
    std::int16_t item_count() const { return get<"item_count">(); }
    void set_item_count(std::int16_t v) { set<"item_count">(v); }

    // Record 0 of QKCL.DAT: a class number and description that no entry
    // produces.
    static ClassRecord reserved() {
        ClassRecord r;
        r.set_class_no(9999);
        r.set_description("A234567890123456789012345");
        return r;
    }
};
static_assert(ClassRecord::layout_checked());

}  // namespace qk
