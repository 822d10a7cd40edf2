#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKITEM.DAT, the manufacturing module's item file: 200 bytes per record,
// record n at n * 200. Bytes without a field belong to the suite and are
// written back exactly as read. Record 0 is the suite's; writing record
// number 0 means appending a new item. Link fields hold record numbers of
// the named file, 0 = none.
class ItemRecord : public Record<ItemRecord, 200> {
public:
    static constexpr const char* file_name = "QKITEM.DAT";
    // Items created for sales orders are kept in this class.
    static constexpr std::int16_t sales_order_class = 980;
    static constexpr std::array fields{
        // First QKPS.DAT link in which this item is the parent.
        Field("first_structure_link", 0, FieldType::int16),
        // First QKPS.DAT link in which this item is the component.
        Field("first_where_used_link", 2, FieldType::int16),
        // First QKAL.DAT allocation of this item.
        Field("first_allocation_link", 8, FieldType::int16),
        // Upper case, at most 15 characters. First byte 0: an empty record;
        // first byte 1: a record the suite reserves for itself.
        Field("item_no", 12, FieldType::text, 16),
        Field("description", 28, FieldType::text, 21),
        Field("source_code", 49, FieldType::character),
        Field("unit_of_measure", 50, FieldType::text, 11),
        // Level in the product structure counted from the bottom.
        Field("structure_level", 61, FieldType::int16),
        Field("class_no", 63, FieldType::int16),
        // Shipping moves stock only for items whose type is not 3.
        Field("item_type", 65, FieldType::int16),
        // In shop days.
        Field("lead_time", 67, FieldType::int16),
        Field("qty_on_hand", 69, FieldType::int32),
        Field("qty_on_work_orders", 73, FieldType::int32),
        Field("qty_allocated", 77, FieldType::int32),
        Field("qty_used", 101, FieldType::int32),
        Field("unit_price", 109, FieldType::float32),
        // Each cost comes in two parts; a shipment charges the sum of both.
        Field("labor_cost", 121, FieldType::float32),
        Field("material_cost", 125, FieldType::float32),
        Field("overhead_cost", 129, FieldType::float32),
        Field("material_cost_2", 133, FieldType::float32),
        Field("labor_cost_2", 137, FieldType::float32),
        Field("overhead_cost_2", 141, FieldType::float32),
        // First QKSOLN.DAT line ordering this item.
        Field("first_so_line_link", 169, FieldType::int16),
        // For an item created for a sales order: the order's QKSON.DAT record.
        Field("so_link", 171, FieldType::int16),
        Field("qty_on_sales_orders", 173, FieldType::int32),
        // QKVD.DAT record of the item's volume discount table.
        Field("volume_discount_link", 177, FieldType::int16),
        // QKWO.DAT record of the work order of a sales order item.
        Field("work_order_link", 179, FieldType::int16),
        // The item's neighbours on its class's list (QKCL.DAT).
        Field("prev_in_class", 181, FieldType::int16),
        Field("next_in_class", 183, FieldType::int16),
        // 1 for an item created for a sales order.
        Field("so_item_flag", 185, FieldType::uint8),
    };

    std::int16_t first_structure_link() const { return get<"first_structure_link">(); }
    void set_first_structure_link(std::int16_t v) { set<"first_structure_link">(v); }
    std::int16_t first_where_used_link() const { return get<"first_where_used_link">(); }
    void set_first_where_used_link(std::int16_t v) { set<"first_where_used_link">(v); }
    std::int16_t first_allocation_link() const { return get<"first_allocation_link">(); }
    void set_first_allocation_link(std::int16_t v) { set<"first_allocation_link">(v); }
    std::string item_no() const { return text<"item_no">(); }
    void set_item_no(std::string_view v) { set_text<"item_no">(v); }
    std::uint8_t item_no_first_byte() const { return raw<"item_no">()[0]; }
    // An empty record (first byte 0) may be used for a new item.
    bool is_free() const { return item_no_first_byte() == 0; }
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }
    char source_code() const { return get<"source_code">(); }
    void set_source_code(char v) { set<"source_code">(v); }
    std::string unit_of_measure() const { return text<"unit_of_measure">(); }
    void set_unit_of_measure(std::string_view v) { set_text<"unit_of_measure">(v); }
    std::int16_t structure_level() const { return get<"structure_level">(); }
    void set_structure_level(std::int16_t v) { set<"structure_level">(v); }
    std::int16_t class_no() const { return get<"class_no">(); }
    void set_class_no(std::int16_t v) { set<"class_no">(v); }
    std::int16_t item_type() const { return get<"item_type">(); }
    void set_item_type(std::int16_t v) { set<"item_type">(v); }
    std::int16_t lead_time() const { return get<"lead_time">(); }
    void set_lead_time(std::int16_t v) { set<"lead_time">(v); }
    std::int32_t qty_on_hand() const { return get<"qty_on_hand">(); }
    void set_qty_on_hand(std::int32_t v) { set<"qty_on_hand">(v); }
    std::int32_t qty_on_work_orders() const { return get<"qty_on_work_orders">(); }
    void set_qty_on_work_orders(std::int32_t v) { set<"qty_on_work_orders">(v); }
    std::int32_t qty_allocated() const { return get<"qty_allocated">(); }
    void set_qty_allocated(std::int32_t v) { set<"qty_allocated">(v); }
    std::int32_t qty_used() const { return get<"qty_used">(); }
    void set_qty_used(std::int32_t v) { set<"qty_used">(v); }
    float unit_price() const { return get<"unit_price">(); }
    void set_unit_price(float v) { set<"unit_price">(v); }
    float labor_cost() const { return get<"labor_cost">(); }
    void set_labor_cost(float v) { set<"labor_cost">(v); }
    float material_cost() const { return get<"material_cost">(); }
    void set_material_cost(float v) { set<"material_cost">(v); }
    float overhead_cost() const { return get<"overhead_cost">(); }
    void set_overhead_cost(float v) { set<"overhead_cost">(v); }
    float material_cost_2() const { return get<"material_cost_2">(); }
    void set_material_cost_2(float v) { set<"material_cost_2">(v); }
    float labor_cost_2() const { return get<"labor_cost_2">(); }
    void set_labor_cost_2(float v) { set<"labor_cost_2">(v); }
    float overhead_cost_2() const { return get<"overhead_cost_2">(); }
    void set_overhead_cost_2(float v) { set<"overhead_cost_2">(v); }
    std::int16_t first_so_line_link() const { return get<"first_so_line_link">(); }
    void set_first_so_line_link(std::int16_t v) { set<"first_so_line_link">(v); }
    std::int16_t so_link() const { return get<"so_link">(); }
    void set_so_link(std::int16_t v) { set<"so_link">(v); }
    std::int32_t qty_on_sales_orders() const { return get<"qty_on_sales_orders">(); }
    void set_qty_on_sales_orders(std::int32_t v) { set<"qty_on_sales_orders">(v); }
    std::int16_t volume_discount_link() const { return get<"volume_discount_link">(); }
    void set_volume_discount_link(std::int16_t v) { set<"volume_discount_link">(v); }
    std::int16_t work_order_link() const { return get<"work_order_link">(); }
    void set_work_order_link(std::int16_t v) { set<"work_order_link">(v); }
    std::int16_t prev_in_class() const { return get<"prev_in_class">(); }
    void set_prev_in_class(std::int16_t v) { set<"prev_in_class">(v); }
    std::int16_t next_in_class() const { return get<"next_in_class">(); }
    void set_next_in_class(std::int16_t v) { set<"next_in_class">(v); }
    std::uint8_t so_item_flag() const { return get<"so_item_flag">(); }
    void set_so_item_flag(std::uint8_t v) { set<"so_item_flag">(v); }

    // Record 0 as the suite writes it: its item_no begins with the byte 1,
    // so record number 0 means "no item".
    static ItemRecord reserved() {
        ItemRecord r;
        r.set_item_no("\x01" "23456789012345");
        r.set_description("A2345678901234567890");
        return r;
    }
};

}  // namespace qk
