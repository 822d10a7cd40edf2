#pragma once

// The files of release 1.2 that the upgrade converts, as far as it reads
// them. Their names are those of the old files; the current layouts are in
// sales_order.h and history.h. Only the fields the upgrade carries over are
// named; the bytes between them meant nothing to the current release.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKSO.DAT, the sales order header of release 1.2: 206 bytes, one order per
// record. Amounts are float32 where the current header holds doubles.
class Release12SalesOrderHeader : public Record<Release12SalesOrderHeader, 206> {
public:
    static constexpr const char* file_name = "QKSO.DAT";
    static constexpr std::array fields{
        Field("so_no", 0, FieldType::text, 11),
        Field("self_rec", 11, FieldType::int16),
        Field("customer_rec", 13, FieldType::int16),
        Field("account_rec", 15, FieldType::int16),
        Field("salesperson_rec", 17, FieldType::int16),
        Field("so_item_rec", 19, FieldType::int16),
        // First QKSOLN.DAT line of the order; the line file kept its layout.
        Field("first_line_link", 21, FieldType::int16),
        Field("ship_via", 23, FieldType::text, 19),
        Field("fob", 42, FieldType::text, 16),
        Field("customer_po_no", 79, FieldType::text, 16),
        Field("entered_by", 95, FieldType::text, 11),
        Field("our_order_no", 106, FieldType::text, 16),
        Field("remarks", 122, FieldType::text, 21),
        Field("booked_day", 143, FieldType::int16),
        Field("due_day", 145, FieldType::int16),
        Field("shipped_day", 147, FieldType::int16),
        // Percent figures.
        Field("discount_pct", 149, FieldType::float32),
        Field("sales_tax_rate", 157, FieldType::float32),
        Field("shipping", 161, FieldType::float32),
        Field("material_cost", 169, FieldType::float32),
        Field("labor_cost", 173, FieldType::float32),
        Field("overhead_cost", 177, FieldType::float32),
        // The flags and status, copied byte for byte into the new header.
        Field("inventory_so", 181, FieldType::character),
        Field("printed", 182, FieldType::character),
        Field("revision", 183, FieldType::int8),
        Field("status", 184, FieldType::int8),
    };

    std::string so_no() const { return text<"so_no">(); }
    void set_so_no(std::string_view v) { set_text<"so_no">(v); }
    std::int16_t self_rec() const { return get<"self_rec">(); }
    void set_self_rec(std::int16_t v) { set<"self_rec">(v); }
    std::int16_t customer_rec() const { return get<"customer_rec">(); }
    void set_customer_rec(std::int16_t v) { set<"customer_rec">(v); }
    std::int16_t account_rec() const { return get<"account_rec">(); }
    void set_account_rec(std::int16_t v) { set<"account_rec">(v); }
    std::int16_t salesperson_rec() const { return get<"salesperson_rec">(); }
    void set_salesperson_rec(std::int16_t v) { set<"salesperson_rec">(v); }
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
    float sales_tax_rate() const { return get<"sales_tax_rate">(); }
    void set_sales_tax_rate(float v) { set<"sales_tax_rate">(v); }
    float shipping() const { return get<"shipping">(); }
    void set_shipping(float v) { set<"shipping">(v); }
    float material_cost() const { return get<"material_cost">(); }
    void set_material_cost(float v) { set<"material_cost">(v); }
    float labor_cost() const { return get<"labor_cost">(); }
    void set_labor_cost(float v) { set<"labor_cost">(v); }
    float overhead_cost() const { return get<"overhead_cost">(); }
    void set_overhead_cost(float v) { set<"overhead_cost">(v); }

    // The flags and status close the record (inventory order, printed,
    // revision, status and the spare bytes after them) and lie in the same
    // order in the last bytes of the current header: from inventory_so to
    // the end of the record.
    static constexpr std::size_t closing_offset = field_named(fields, "inventory_so").offset;
    std::span<const std::uint8_t> closing_bytes() const { return std::span(bytes()).subspan(closing_offset); }
    std::span<std::uint8_t> closing_bytes() { return std::span(bytes()).subspan(closing_offset); }
};

// QKSOHI.DAT, the sales order history of release 1.2: 196 bytes, one closed
// order per record. Amounts are float32.
class Release12HistoryRecord : public Record<Release12HistoryRecord, 196> {
public:
    static constexpr const char* file_name = "QKSOHI.DAT";
    static constexpr std::array fields{
        Field("so_no", 0, FieldType::text, 11),
        Field("account_rec", 11, FieldType::int16),
        Field("customer_rec", 13, FieldType::int16),
        Field("salesperson_rec", 15, FieldType::int16),
        Field("ship_via", 17, FieldType::text, 19),
        Field("fob", 36, FieldType::text, 16),
        Field("terms_text", 52, FieldType::text, 21),
        Field("customer_po_no", 73, FieldType::text, 16),
        Field("entered_by", 89, FieldType::text, 11),
        Field("our_order_no", 100, FieldType::text, 16),
        Field("booked_day", 116, FieldType::int16),
        Field("due_day", 118, FieldType::int16),
        Field("remarks", 120, FieldType::text, 21),
        Field("shipped_day", 141, FieldType::int16),
        Field("discount_pct", 143, FieldType::float32),
        Field("tax_rate", 147, FieldType::float32),
        Field("shipping", 151, FieldType::float32),
        // The order's price before discount and tax.
        Field("price", 155, FieldType::float32),
        Field("material_cost", 159, FieldType::float32),
        Field("labor_cost", 163, FieldType::float32),
        Field("overhead_cost", 167, FieldType::float32),
        Field("inventory_so", 171, FieldType::character),
        Field("revision", 172, FieldType::int8),
    };

    std::string so_no() const { return text<"so_no">(); }
    void set_so_no(std::string_view v) { set_text<"so_no">(v); }
    std::int16_t account_rec() const { return get<"account_rec">(); }
    void set_account_rec(std::int16_t v) { set<"account_rec">(v); }
    std::int16_t customer_rec() const { return get<"customer_rec">(); }
    void set_customer_rec(std::int16_t v) { set<"customer_rec">(v); }
    std::int16_t salesperson_rec() const { return get<"salesperson_rec">(); }
    void set_salesperson_rec(std::int16_t v) { set<"salesperson_rec">(v); }
    std::string ship_via() const { return text<"ship_via">(); }
    void set_ship_via(std::string_view v) { set_text<"ship_via">(v); }
    std::string fob() const { return text<"fob">(); }
    void set_fob(std::string_view v) { set_text<"fob">(v); }
    std::string terms_text() const { return text<"terms_text">(); }
    void set_terms_text(std::string_view v) { set_text<"terms_text">(v); }
    std::string customer_po_no() const { return text<"customer_po_no">(); }
    void set_customer_po_no(std::string_view v) { set_text<"customer_po_no">(v); }
    std::string entered_by() const { return text<"entered_by">(); }
    void set_entered_by(std::string_view v) { set_text<"entered_by">(v); }
    std::string our_order_no() const { return text<"our_order_no">(); }
    void set_our_order_no(std::string_view v) { set_text<"our_order_no">(v); }
    std::int16_t booked_day() const { return get<"booked_day">(); }
    void set_booked_day(std::int16_t v) { set<"booked_day">(v); }
    std::int16_t due_day() const { return get<"due_day">(); }
    void set_due_day(std::int16_t v) { set<"due_day">(v); }
    std::string remarks() const { return text<"remarks">(); }
    void set_remarks(std::string_view v) { set_text<"remarks">(v); }
    std::int16_t shipped_day() const { return get<"shipped_day">(); }
    void set_shipped_day(std::int16_t v) { set<"shipped_day">(v); }
    float discount_pct() const { return get<"discount_pct">(); }
    void set_discount_pct(float v) { set<"discount_pct">(v); }
    float tax_rate() const { return get<"tax_rate">(); }
    void set_tax_rate(float v) { set<"tax_rate">(v); }
    float shipping() const { return get<"shipping">(); }
    void set_shipping(float v) { set<"shipping">(v); }
    float price() const { return get<"price">(); }
    void set_price(float v) { set<"price">(v); }
    float material_cost() const { return get<"material_cost">(); }
    void set_material_cost(float v) { set<"material_cost">(v); }
    float labor_cost() const { return get<"labor_cost">(); }
    void set_labor_cost(float v) { set<"labor_cost">(v); }
    float overhead_cost() const { return get<"overhead_cost">(); }
    void set_overhead_cost(float v) { set<"overhead_cost">(v); }

    // As in the header, the flags close the record (from inventory_so to
    // the end) and lie in the same order in the last bytes of the current
    // history record.
    static constexpr std::size_t closing_offset = field_named(fields, "inventory_so").offset;
    std::span<const std::uint8_t> closing_bytes() const { return std::span(bytes()).subspan(closing_offset); }
    std::span<std::uint8_t> closing_bytes() { return std::span(bytes()).subspan(closing_offset); }
};

}  // namespace qk
