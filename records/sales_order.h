#pragma once

// The sales order files: headers (QKSON.DAT), lines (QKSOLN.DAT, with the
// free-record list QKSLNPTR.DAT) and non-inventory records (QKSONI.DAT).
// Record 0 of each is a reserved record whose key no entry can produce, so
// record number 0 means "none" in every link and "not found" in every
// search; the first real record is record 1.

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/linked_list.h"
#include "records/item.h"
#include "records/record.h"

namespace qk {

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
class SalesOrderHeader : public Record<SalesOrderHeader, 223> {
public:
    static constexpr const char* file_name = "QKSON.DAT";
    static constexpr std::array fields{
        // 1 to 10 characters; first byte 0 = a free record.
        Field("so_no", 0, FieldType::text, 11),
        // The header's own record number; 0 until the first order update.
        Field("self_rec", 11, FieldType::int16),
        Field("customer_rec", 13, FieldType::int16),
        Field("account_rec", 15, FieldType::int16),
        Field("salesperson_rec", 17, FieldType::int16),
        Field("terms_rec", 19, FieldType::int16),
        // The QKITEM.DAT item that stands for the whole order; 0 = none.
        Field("so_item_rec", 21, FieldType::int16),
        // First QKSOLN.DAT line; 0 = no lines.
        Field("first_line_link", 23, FieldType::int16),
        Field("ship_via", 25, FieldType::text, 19),
        Field("fob", 44, FieldType::text, 16),
        Field("customer_po_no", 60, FieldType::text, 16),
        Field("entered_by", 76, FieldType::text, 11),
        Field("our_order_no", 87, FieldType::text, 16),
        Field("remarks", 103, FieldType::text, 21),
        // Shop days; 0 = no date.
        Field("booked_day", 124, FieldType::int16),
        Field("due_day", 126, FieldType::int16),
        Field("shipped_day", 128, FieldType::int16),
        // Percent figure: 7.5 means 7.5 %.
        Field("discount_pct", 130, FieldType::float32),
        Field("price", 134, FieldType::float64),
        Field("discount", 142, FieldType::float64),
        Field("sales_tax", 150, FieldType::float64),
        Field("shipping", 158, FieldType::float64),
        Field("total", 166, FieldType::float64),
        Field("material_cost", 174, FieldType::float64),
        Field("labor_cost", 182, FieldType::float64),
        Field("overhead_cost", 190, FieldType::float64),
        // 'Y': the marketing account is the inventory account, so lines may
        // be inventory lines; 'N': every line is a non-inventory line.
        Field("inventory_so", 198, FieldType::character),
        Field("printed", 199, FieldType::character),
        Field("revision", 200, FieldType::int8),
        Field("status", 201, FieldType::int8),
    };

    std::string so_no() const { return text<"so_no">(); }
    void set_so_no(std::string_view v) { set_text<"so_no">(v); }
    bool is_free() const { return raw<"so_no">()[0] == 0; }
    std::int16_t self_rec() const { return get<"self_rec">(); }
    void set_self_rec(std::int16_t v) { set<"self_rec">(v); }
    std::int16_t customer_rec() const { return get<"customer_rec">(); }
    void set_customer_rec(std::int16_t v) { set<"customer_rec">(v); }
    std::int16_t account_rec() const { return get<"account_rec">(); }
    void set_account_rec(std::int16_t v) { set<"account_rec">(v); }
    std::int16_t salesperson_rec() const { return get<"salesperson_rec">(); }
    void set_salesperson_rec(std::int16_t v) { set<"salesperson_rec">(v); }
    std::int16_t terms_rec() const { return get<"terms_rec">(); }
    void set_terms_rec(std::int16_t v) { set<"terms_rec">(v); }
    std::int16_t so_item_rec() const { return get<"so_item_rec">(); }
    void set_so_item_rec(std::int16_t v) { set<"so_item_rec">(v); }
    std::int16_t first_line_link() const { return get<"first_line_link">(); }
    void set_first_line_link(std::int16_t v) { set<"first_line_link">(v); }
    std::string ship_via() const { return text<"ship_via">(); }
    void set_ship_via(std::string_view v) { set_text<"ship_via">(v); }
    std::string fob() const { return text<"fob">(); }
    void set_fob(std::string_view v) { set_text<"fob">(v); }
    std::string customer_po_no() const { return text<"customer_po_no">(); }
    void set_customer_po_no(std::string_view v) { set_text<"customer_po_no">(v); }
    std::string entered_by() const { return text<"entered_by">(); }
    void set_entered_by(std::string_view v) { set_text<"entered_by">(v); }
    std::string our_order_no() const { return text<"our_order_no">(); }
    void set_our_order_no(std::string_view v) { set_text<"our_order_no">(v); }
    std::string remarks() const { return text<"remarks">(); }
    void set_remarks(std::string_view v) { set_text<"remarks">(v); }
    std::int16_t booked_day() const { return get<"booked_day">(); }
    void set_booked_day(std::int16_t v) { set<"booked_day">(v); }
    std::int16_t due_day() const { return get<"due_day">(); }
    void set_due_day(std::int16_t v) { set<"due_day">(v); }
    std::int16_t shipped_day() const { return get<"shipped_day">(); }
    void set_shipped_day(std::int16_t v) { set<"shipped_day">(v); }
    float discount_pct() const { return get<"discount_pct">(); }
    void set_discount_pct(float v) { set<"discount_pct">(v); }
    double price() const { return get<"price">(); }
    void set_price(double v) { set<"price">(v); }
    double discount() const { return get<"discount">(); }
    void set_discount(double v) { set<"discount">(v); }
    double sales_tax() const { return get<"sales_tax">(); }
    void set_sales_tax(double v) { set<"sales_tax">(v); }
    double shipping() const { return get<"shipping">(); }
    void set_shipping(double v) { set<"shipping">(v); }
    double total() const { return get<"total">(); }
    void set_total(double v) { set<"total">(v); }
    double material_cost() const { return get<"material_cost">(); }
    void set_material_cost(double v) { set<"material_cost">(v); }
    double labor_cost() const { return get<"labor_cost">(); }
    void set_labor_cost(double v) { set<"labor_cost">(v); }
    double overhead_cost() const { return get<"overhead_cost">(); }
    void set_overhead_cost(double v) { set<"overhead_cost">(v); }
    char inventory_so() const { return get<"inventory_so">(); }
    void set_inventory_so(char v) { set<"inventory_so">(v); }
    char printed() const { return get<"printed">(); }
    void set_printed(char v) { set<"printed">(v); }
    std::int8_t revision() const { return get<"revision">(); }
    void set_revision(std::int8_t v) { set<"revision">(v); }
    std::int8_t status() const { return get<"status">(); }
    void set_status(std::int8_t v) { set<"status">(v); }
    void set_status(SalesOrderStatus v) { set<"status">(status_value(v)); }
    // Anything beyond open counts as shipped: no more changes.
    bool is_shipped() const { return status() > status_value(SalesOrderStatus::open); }

    static SalesOrderHeader reserved() {
        SalesOrderHeader r;
        r.set_so_no("\x01" "234567890");
        return r;
    }
};

// QKSOLN.DAT, one order line per record, 48 bytes. A line is on its order's
// list and, when it names an item, on that item's list over all orders.
class SalesOrderLine : public Record<SalesOrderLine, 48> {
public:
    static constexpr const char* file_name = "QKSOLN.DAT";
    // The free-record list of the file.
    static constexpr const char* free_list_name = "QKSLNPTR.DAT";
    static constexpr std::array fields{
        // The order's QKSON.DAT record; 0 = a free line record.
        Field("so_rec", 0, FieldType::int16),
        // QKITEM.DAT record of an inventory line; 0 = non-inventory line.
        Field("item_rec", 2, FieldType::int16),
        // QKSONI.DAT record of a non-inventory line.
        Field("nonstock_rec", 4, FieldType::int16),
        Field("prev_line_link", 6, FieldType::int16),
        Field("next_line_link", 8, FieldType::int16),
        Field("prev_item_line_link", 10, FieldType::int16),
        Field("next_item_line_link", 12, FieldType::int16),
        // From 1; gaps after removals.
        Field("line_no", 14, FieldType::int16),
        Field("unit_price", 16, FieldType::float32),
        // Zero or negative: a credit for a return.
        Field("qty_ordered", 20, FieldType::float32),
        Field("qty_shipped", 24, FieldType::float32),
        Field("shipped_day", 28, FieldType::int16),
        // The header's due day when the line was added.
        Field("due_day", 30, FieldType::int16),
        // The character typed for the discount question, held in 16 bits.
        Field("discount_applies", 32, FieldType::int16),
    };

    std::int16_t so_rec() const { return get<"so_rec">(); }
    void set_so_rec(std::int16_t v) { set<"so_rec">(v); }
    bool is_free() const { return so_rec() == 0; }
    std::int16_t item_rec() const { return get<"item_rec">(); }
    void set_item_rec(std::int16_t v) { set<"item_rec">(v); }
    std::int16_t nonstock_rec() const { return get<"nonstock_rec">(); }
    void set_nonstock_rec(std::int16_t v) { set<"nonstock_rec">(v); }
    std::int16_t prev_line_link() const { return get<"prev_line_link">(); }
    void set_prev_line_link(std::int16_t v) { set<"prev_line_link">(v); }
    std::int16_t next_line_link() const { return get<"next_line_link">(); }
    void set_next_line_link(std::int16_t v) { set<"next_line_link">(v); }
    std::int16_t prev_item_line_link() const { return get<"prev_item_line_link">(); }
    void set_prev_item_line_link(std::int16_t v) { set<"prev_item_line_link">(v); }
    std::int16_t next_item_line_link() const { return get<"next_item_line_link">(); }
    void set_next_item_line_link(std::int16_t v) { set<"next_item_line_link">(v); }
    std::int16_t line_no() const { return get<"line_no">(); }
    void set_line_no(std::int16_t v) { set<"line_no">(v); }
    float unit_price() const { return get<"unit_price">(); }
    void set_unit_price(float v) { set<"unit_price">(v); }
    float qty_ordered() const { return get<"qty_ordered">(); }
    void set_qty_ordered(float v) { set<"qty_ordered">(v); }
    float qty_shipped() const { return get<"qty_shipped">(); }
    void set_qty_shipped(float v) { set<"qty_shipped">(v); }
    std::int16_t shipped_day() const { return get<"shipped_day">(); }
    void set_shipped_day(std::int16_t v) { set<"shipped_day">(v); }
    std::int16_t due_day() const { return get<"due_day">(); }
    void set_due_day(std::int16_t v) { set<"due_day">(v); }
    std::int16_t discount_applies() const { return get<"discount_applies">(); }
    void set_discount_applies(std::int16_t v) { set<"discount_applies">(v); }
    bool order_discount_applies() const { return discount_applies() == 'Y'; }

    static SalesOrderLine reserved() {
        SalesOrderLine r;
        r.set_so_rec(32767);
        r.set_item_rec(32767);
        r.set_nonstock_rec(32767);
        r.set_prev_line_link(-1);
        r.set_next_line_link(-1);
        r.set_prev_item_line_link(-1);
        r.set_next_item_line_link(-1);
        r.set_unit_price(std::bit_cast<float>(std::uint32_t{0x47F12064}));   // 123456.78
        r.set_qty_ordered(std::bit_cast<float>(std::uint32_t{0x4640E6AE}));  // 12345.67
        r.set_qty_shipped(std::bit_cast<float>(std::uint32_t{0x4640E6AE}));
        return r;
    }
};

// QKSONI.DAT, the item number and description typed for a non-inventory
// line, 51 bytes.
class NonInventoryRecord : public Record<NonInventoryRecord, 51> {
public:
    static constexpr const char* file_name = "QKSONI.DAT";
    static constexpr std::array fields{
        // First byte 0 = a free record.
        Field("item_no", 0, FieldType::text, 16),
        Field("description", 16, FieldType::text, 21),
    };

    std::string item_no() const { return text<"item_no">(); }
    void set_item_no(std::string_view v) { set_text<"item_no">(v); }
    bool is_free() const { return raw<"item_no">()[0] == 0; }
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }

    static NonInventoryRecord reserved() {
        NonInventoryRecord r;
        r.set_item_no("\x01" "23456789012345");
        r.set_description("A2345678901234567890");
        return r;
    }
};

// The lines of one order, from the header's first_line_link along
// next_line_link.
inline constexpr LinkedList<SalesOrderLine, SalesOrderHeader> order_line_chain{
    &SalesOrderHeader::first_line_link, &SalesOrderHeader::set_first_line_link,
    &SalesOrderLine::prev_line_link,    &SalesOrderLine::set_prev_line_link,
    &SalesOrderLine::next_line_link,    &SalesOrderLine::set_next_line_link,
};

// The inventory lines of one item over all orders, from the item's
// first_so_line_link along next_item_line_link.
inline constexpr LinkedList<SalesOrderLine, ItemRecord> item_line_chain{
    &ItemRecord::first_so_line_link,         &ItemRecord::set_first_so_line_link,
    &SalesOrderLine::prev_item_line_link,    &SalesOrderLine::set_prev_item_line_link,
    &SalesOrderLine::next_item_line_link,    &SalesOrderLine::set_next_item_line_link,
};

}  // namespace qk
