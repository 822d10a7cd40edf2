#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace qk {

// QKITEM.DAT, the manufacturing module's item file: 200 bytes per record,
// record n at n * 200. Bytes without an accessor belong to the suite and are
// written back exactly as read. Record 0 is the suite's; writing record
// number 0 means appending a new item. Link fields hold record numbers of
// the named file, 0 = none.
class ItemRecord : public RecordBytes<200> {
public:
    static constexpr std::size_t item_no_width = 16;
    static constexpr std::size_t description_width = 21;
    static constexpr std::size_t unit_of_measure_width = 11;
    // Items created for sales orders are kept in this class.
    static constexpr std::int16_t sales_order_class = 980;

    // First QKPS.DAT link in which this item is the parent.
    std::int16_t first_structure_link() const { return i16(0); }
    void set_first_structure_link(std::int16_t v) { set_i16(0, v); }
    // First QKPS.DAT link in which this item is the component.
    std::int16_t first_where_used_link() const { return i16(2); }
    void set_first_where_used_link(std::int16_t v) { set_i16(2, v); }
    // First QKAL.DAT allocation of this item.
    std::int16_t first_allocation_link() const { return i16(8); }
    void set_first_allocation_link(std::int16_t v) { set_i16(8, v); }
    // Upper case, at most 15 characters. First byte 0: an empty record;
    // first byte 1: a record the suite reserves for itself.
    std::string item_no() const { return text(12, item_no_width); }
    void set_item_no(std::string_view v) { set_text(12, item_no_width, v); }
    std::uint8_t item_no_first_byte() const { return u8(12); }
    std::string description() const { return text(28, description_width); }
    void set_description(std::string_view v) { set_text(28, description_width, v); }
    char source_code() const { return ch(49); }
    void set_source_code(char v) { set_ch(49, v); }
    std::string unit_of_measure() const { return text(50, unit_of_measure_width); }
    void set_unit_of_measure(std::string_view v) { set_text(50, unit_of_measure_width, v); }
    // Level in the product structure counted from the bottom.
    std::int16_t structure_level() const { return i16(61); }
    void set_structure_level(std::int16_t v) { set_i16(61, v); }
    std::int16_t class_no() const { return i16(63); }
    void set_class_no(std::int16_t v) { set_i16(63, v); }
    // Shipping moves stock only for items whose type is not 3.
    std::int16_t item_type() const { return i16(65); }
    void set_item_type(std::int16_t v) { set_i16(65, v); }
    // In shop days.
    std::int16_t lead_time() const { return i16(67); }
    void set_lead_time(std::int16_t v) { set_i16(67, v); }
    std::int32_t qty_on_hand() const { return i32(69); }
    void set_qty_on_hand(std::int32_t v) { set_i32(69, v); }
    std::int32_t qty_on_work_orders() const { return i32(73); }
    void set_qty_on_work_orders(std::int32_t v) { set_i32(73, v); }
    std::int32_t qty_allocated() const { return i32(77); }
    void set_qty_allocated(std::int32_t v) { set_i32(77, v); }
    std::int32_t qty_used() const { return i32(101); }
    void set_qty_used(std::int32_t v) { set_i32(101, v); }
    float unit_price() const { return f32(109); }
    void set_unit_price(float v) { set_f32(109, v); }
    // Each cost comes in two parts; a shipment charges the sum of both.
    float labor_cost() const { return f32(121); }
    void set_labor_cost(float v) { set_f32(121, v); }
    float material_cost() const { return f32(125); }
    void set_material_cost(float v) { set_f32(125, v); }
    float overhead_cost() const { return f32(129); }
    void set_overhead_cost(float v) { set_f32(129, v); }
    float material_cost_2() const { return f32(133); }
    void set_material_cost_2(float v) { set_f32(133, v); }
    float labor_cost_2() const { return f32(137); }
    void set_labor_cost_2(float v) { set_f32(137, v); }
    float overhead_cost_2() const { return f32(141); }
    void set_overhead_cost_2(float v) { set_f32(141, v); }
    // First QKSOLN.DAT line ordering this item.
    std::int16_t first_so_line_link() const { return i16(169); }
    void set_first_so_line_link(std::int16_t v) { set_i16(169, v); }
    // For an item created for a sales order: the order's QKSON.DAT record.
    std::int16_t so_link() const { return i16(171); }
    void set_so_link(std::int16_t v) { set_i16(171, v); }
    std::int32_t qty_on_sales_orders() const { return i32(173); }
    void set_qty_on_sales_orders(std::int32_t v) { set_i32(173, v); }
    // QKVD.DAT record of the item's volume discount table.
    std::int16_t volume_discount_link() const { return i16(177); }
    void set_volume_discount_link(std::int16_t v) { set_i16(177, v); }
    // QKWO.DAT record of the work order of a sales order item.
    std::int16_t work_order_link() const { return i16(179); }
    void set_work_order_link(std::int16_t v) { set_i16(179, v); }
    std::int16_t prev_in_class() const { return i16(181); }
    void set_prev_in_class(std::int16_t v) { set_i16(181, v); }
    std::int16_t next_in_class() const { return i16(183); }
    void set_next_in_class(std::int16_t v) { set_i16(183, v); }
    // 1 for an item created for a sales order.
    std::uint8_t so_item_flag() const { return u8(185); }
    void set_so_item_flag(std::uint8_t v) { set_u8(185, v); }
};
static_assert(ItemRecord::size == 200);

// QKIDX2.DAT, the binary search tree over item numbers: node k at k * 22.
// Node 0 is the root where every search and insertion starts; the node of
// item record n is node n + 1. Keys compare as NUL-terminated byte strings;
// equal keys go right.
class ItemTreeNode : public RecordBytes<22> {
public:
    static constexpr std::int16_t none = -1;

    std::string key() const { return text(0, 16); }
    void set_key(std::string_view v) { set_text(0, 16, v); }
    std::int16_t item_record() const { return i16(16); }
    void set_item_record(std::int16_t v) { set_i16(16, v); }
    // Subtree of smaller keys, -1 = none.
    std::int16_t left() const { return i16(18); }
    void set_left(std::int16_t v) { set_i16(18, v); }
    // Subtree of greater (and equal) keys, -1 = none.
    std::int16_t right() const { return i16(20); }
    void set_right(std::int16_t v) { set_i16(20, v); }
};
static_assert(ItemTreeNode::size == 22);

// QKIDX1.DAT, the suite's index of items sorted by item number: one entry
// per item whose item_no begins with neither byte 0 nor byte 1, ascending.
// The module only reads it; adding an item marks it stale in QKCFG.BIN so
// that the suite rebuilds it.
class ItemSortEntry : public RecordBytes<20> {
public:
    std::string item_no() const { return text(0, 16); }
    void set_item_no(std::string_view v) { set_text(0, 16, v); }
    std::int16_t class_no() const { return i16(16); }
    void set_class_no(std::int16_t v) { set_i16(16, v); }
    std::int16_t item_record() const { return i16(18); }
    void set_item_record(std::int16_t v) { set_i16(18, v); }
};
static_assert(ItemSortEntry::size == 20);

}  // namespace qk
