#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace qk {

// The sales order files. Record 0 of each is a reserved record whose key no
// entry can produce, so record number 0 means "none" in every link and "not
// found" in every search; the first real record is record 1.
inline constexpr char so_header_file[] = "QKSON.DAT";
inline constexpr char so_line_file[] = "QKSOLN.DAT";
inline constexpr char so_line_list_file[] = "QKSLNPTR.DAT";
inline constexpr char nonstock_file[] = "QKSONI.DAT";

// One byte in the header. The module itself only stores these three; the
// header form accepts any two-digit status when an order is changed.
enum class SalesOrderStatus : std::int8_t {
    open = 10,
    partially_shipped = 20,
    shipped_complete = 60,
};
constexpr std::int8_t status_value(SalesOrderStatus s) { return static_cast<std::int8_t>(s); }

// QKSON.DAT, one order per record, 223 bytes. Customer, account, salesperson
// and terms are record numbers in their master files.
class SalesOrderHeader : public RecordBytes<223> {
public:
    static constexpr std::size_t so_no_width = 11;
    static constexpr std::size_t ship_via_width = 19;
    static constexpr std::size_t fob_width = 16;
    static constexpr std::size_t customer_po_no_width = 16;
    static constexpr std::size_t entered_by_width = 11;
    static constexpr std::size_t our_order_no_width = 16;
    static constexpr std::size_t remarks_width = 21;

    // 1 to 10 characters; first byte 0 = a free record.
    std::string so_no() const { return text(0, so_no_width); }
    void set_so_no(std::string_view v) { set_text(0, so_no_width, v); }
    bool is_free() const { return u8(0) == 0; }
    // The header's own record number; 0 until the first order update.
    std::int16_t self_rec() const { return i16(11); }
    void set_self_rec(std::int16_t v) { set_i16(11, v); }
    std::int16_t customer_rec() const { return i16(13); }
    void set_customer_rec(std::int16_t v) { set_i16(13, v); }
    std::int16_t account_rec() const { return i16(15); }
    void set_account_rec(std::int16_t v) { set_i16(15, v); }
    std::int16_t salesperson_rec() const { return i16(17); }
    void set_salesperson_rec(std::int16_t v) { set_i16(17, v); }
    std::int16_t terms_rec() const { return i16(19); }
    void set_terms_rec(std::int16_t v) { set_i16(19, v); }
    // The QKITEM.DAT item that stands for the whole order; 0 = none.
    std::int16_t so_item_rec() const { return i16(21); }
    void set_so_item_rec(std::int16_t v) { set_i16(21, v); }
    // First QKSOLN.DAT line; 0 = no lines.
    std::int16_t first_line_link() const { return i16(23); }
    void set_first_line_link(std::int16_t v) { set_i16(23, v); }
    std::string ship_via() const { return text(25, ship_via_width); }
    void set_ship_via(std::string_view v) { set_text(25, ship_via_width, v); }
    std::string fob() const { return text(44, fob_width); }
    void set_fob(std::string_view v) { set_text(44, fob_width, v); }
    std::string customer_po_no() const { return text(60, customer_po_no_width); }
    void set_customer_po_no(std::string_view v) { set_text(60, customer_po_no_width, v); }
    std::string entered_by() const { return text(76, entered_by_width); }
    void set_entered_by(std::string_view v) { set_text(76, entered_by_width, v); }
    std::string our_order_no() const { return text(87, our_order_no_width); }
    void set_our_order_no(std::string_view v) { set_text(87, our_order_no_width, v); }
    std::string remarks() const { return text(103, remarks_width); }
    void set_remarks(std::string_view v) { set_text(103, remarks_width, v); }
    // Shop days; 0 = no date.
    std::int16_t booked_day() const { return i16(124); }
    void set_booked_day(std::int16_t v) { set_i16(124, v); }
    std::int16_t due_day() const { return i16(126); }
    void set_due_day(std::int16_t v) { set_i16(126, v); }
    std::int16_t shipped_day() const { return i16(128); }
    void set_shipped_day(std::int16_t v) { set_i16(128, v); }
    // Percent figure: 7.5 means 7.5 %.
    float discount_pct() const { return f32(130); }
    void set_discount_pct(float v) { set_f32(130, v); }
    double price() const { return f64(134); }
    void set_price(double v) { set_f64(134, v); }
    double discount() const { return f64(142); }
    void set_discount(double v) { set_f64(142, v); }
    double sales_tax() const { return f64(150); }
    void set_sales_tax(double v) { set_f64(150, v); }
    double shipping() const { return f64(158); }
    void set_shipping(double v) { set_f64(158, v); }
    double total() const { return f64(166); }
    void set_total(double v) { set_f64(166, v); }
    double material_cost() const { return f64(174); }
    void set_material_cost(double v) { set_f64(174, v); }
    double labor_cost() const { return f64(182); }
    void set_labor_cost(double v) { set_f64(182, v); }
    double overhead_cost() const { return f64(190); }
    void set_overhead_cost(double v) { set_f64(190, v); }
    // 'Y': the marketing account is the inventory account, so lines may be
    // inventory lines; 'N': every line is a non-inventory line.
    char inventory_so() const { return ch(198); }
    void set_inventory_so(char v) { set_ch(198, v); }
    char printed() const { return ch(199); }
    void set_printed(char v) { set_ch(199, v); }
    std::int8_t revision() const { return i8(200); }
    void set_revision(std::int8_t v) { set_i8(200, v); }
    std::int8_t status() const { return i8(201); }
    void set_status(std::int8_t v) { set_i8(201, v); }
    void set_status(SalesOrderStatus v) { set_i8(201, status_value(v)); }
    // Anything beyond open counts as shipped: no more changes.
    bool is_shipped() const { return status() > status_value(SalesOrderStatus::open); }

    // Record 0 of QKSON.DAT.
    static SalesOrderHeader reserved() {
        SalesOrderHeader r;
        r.set_so_no("\x01" "234567890");
        return r;
    }
};
static_assert(SalesOrderHeader::size == 223);

// QKSOLN.DAT, one order line per record, 48 bytes. A line is on its order's
// list and, when it names an item, on that item's list over all orders.
class SalesOrderLine : public RecordBytes<48> {
public:
    // The order's QKSON.DAT record; 0 = a free line record.
    std::int16_t so_rec() const { return i16(0); }
    void set_so_rec(std::int16_t v) { set_i16(0, v); }
    bool is_free() const { return so_rec() == 0; }
    // QKITEM.DAT record of an inventory line; 0 = non-inventory line.
    std::int16_t item_rec() const { return i16(2); }
    void set_item_rec(std::int16_t v) { set_i16(2, v); }
    // QKSONI.DAT record of a non-inventory line.
    std::int16_t nonstock_rec() const { return i16(4); }
    void set_nonstock_rec(std::int16_t v) { set_i16(4, v); }
    std::int16_t prev_line_link() const { return i16(6); }
    void set_prev_line_link(std::int16_t v) { set_i16(6, v); }
    std::int16_t next_line_link() const { return i16(8); }
    void set_next_line_link(std::int16_t v) { set_i16(8, v); }
    std::int16_t prev_item_line_link() const { return i16(10); }
    void set_prev_item_line_link(std::int16_t v) { set_i16(10, v); }
    std::int16_t next_item_line_link() const { return i16(12); }
    void set_next_item_line_link(std::int16_t v) { set_i16(12, v); }
    // From 1; gaps after removals.
    std::int16_t line_no() const { return i16(14); }
    void set_line_no(std::int16_t v) { set_i16(14, v); }
    float unit_price() const { return f32(16); }
    void set_unit_price(float v) { set_f32(16, v); }
    // Zero or negative: a credit for a return.
    float qty_ordered() const { return f32(20); }
    void set_qty_ordered(float v) { set_f32(20, v); }
    float qty_shipped() const { return f32(24); }
    void set_qty_shipped(float v) { set_f32(24, v); }
    std::int16_t shipped_day() const { return i16(28); }
    void set_shipped_day(std::int16_t v) { set_i16(28, v); }
    // The header's due day when the line was added.
    std::int16_t due_day() const { return i16(30); }
    void set_due_day(std::int16_t v) { set_i16(30, v); }
    // The character typed for the discount question, held in 16 bits.
    std::int16_t discount_applies() const { return i16(32); }
    void set_discount_applies(std::int16_t v) { set_i16(32, v); }
    bool order_discount_applies() const { return discount_applies() == 'Y'; }

    // Record 0 of QKSOLN.DAT.
    static SalesOrderLine reserved() {
        SalesOrderLine r;
        r.set_so_rec(32767);
        r.set_item_rec(32767);
        r.set_nonstock_rec(32767);
        r.set_prev_line_link(-1);
        r.set_next_line_link(-1);
        r.set_prev_item_line_link(-1);
        r.set_next_item_line_link(-1);
        r.set_u32(16, 0x47F12064u);  // 123456.78
        r.set_u32(20, 0x4640E6AEu);  // 12345.67
        r.set_u32(24, 0x4640E6AEu);
        return r;
    }
};
static_assert(SalesOrderLine::size == 48);

// QKSONI.DAT, the item number and description typed for a non-inventory
// line, 51 bytes.
class NonInventoryRecord : public RecordBytes<51> {
public:
    static constexpr std::size_t item_no_width = 16;
    static constexpr std::size_t description_width = 21;

    // First byte 0 = a free record.
    std::string item_no() const { return text(0, item_no_width); }
    void set_item_no(std::string_view v) { set_text(0, item_no_width, v); }
    bool is_free() const { return u8(0) == 0; }
    std::string description() const { return text(16, description_width); }
    void set_description(std::string_view v) { set_text(16, description_width, v); }

    // Record 0 of QKSONI.DAT.
    static NonInventoryRecord reserved() {
        NonInventoryRecord r;
        r.set_item_no("\x01" "23456789012345");
        r.set_description("A2345678901234567890");
        return r;
    }
};
static_assert(NonInventoryRecord::size == 51);

}  // namespace qk
