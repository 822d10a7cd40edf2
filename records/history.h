/*
 * Maps the 240-byte history record of a closed sales order onto typed getters and setters. The
 * constexpr table gives every field a name, offset and type, and the accessors pick their entry by
 * that name as a template argument, so the table alone decides where a value lies on disk. Terms,
 * rates and amounts are held as values in the record itself, while account, customer and
 * salesperson remain record numbers that have to be looked up elsewhere. A static factory builds
 * the entry that occupies record 0, which leaves the real orders to start at record 1.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

namespace qk {

// QKSOHIN.DAT, the sales order history: one record per closed order, 240
// bytes, record n at n * 240. Records are only ever appended and never
// free. Dates are shop days; record 0 is reserved and never matches a
// search.
class SalesOrderHistoryRecord : public Record<SalesOrderHistoryRecord, 240> {
public:
    static constexpr const char* file_name = "QKSOHIN.DAT";
    // The fields lie back to back from byte 0 to byte 216, so many numbers start at odd offsets,
    // for example account_rec at 11 and price at 151; a struct with normal alignment would not
    // match. Bytes 217 to 239 have no field. Moving or widening an entry changes how records
    // already on disk are read.
    static constexpr std::array fields{
        Field("so_no", 0, FieldType::text, 11),
        Field("account_rec", 11, FieldType::int16),
        Field("customer_rec", 13, FieldType::int16),
        Field("salesperson_rec", 15, FieldType::int16),
        Field("ship_via", 17, FieldType::text, 19),
        Field("fob", 36, FieldType::text, 16),
        // The order's terms written out at closing ("%4.1f%% %2d NET %2d").
        Field("terms_text", 52, FieldType::text, 21),
        Field("customer_po_no", 73, FieldType::text, 16),
        Field("entered_by", 89, FieldType::text, 11),
        Field("our_order_no", 100, FieldType::text, 16),
        Field("remarks", 116, FieldType::text, 21),
        Field("booked_day", 137, FieldType::int16),
        Field("due_day", 139, FieldType::int16),
        // The ship date of the last shipment.
        Field("shipped_day", 141, FieldType::int16),
        Field("discount_pct", 143, FieldType::float32),
        // The customer's tax rate at closing; 0 for an exempt customer.
        Field("tax_rate", 147, FieldType::float32),
        Field("price", 151, FieldType::float64),
        Field("discount", 159, FieldType::float64),
        Field("sales_tax", 167, FieldType::float64),
        Field("shipping", 175, FieldType::float64),
        Field("total", 183, FieldType::float64),
        Field("material_cost", 191, FieldType::float64),
        Field("labor_cost", 199, FieldType::float64),
        Field("overhead_cost", 207, FieldType::float64),
        // 'Y' inventory order, 'N' non-inventory order.
        Field("inventory_so", 215, FieldType::character),
        // The order header's revision byte, 0 to 99.
        Field("revision", 216, FieldType::int8),
    };

    std::string so_no() const { return text<"so_no">(); }
    void set_so_no(std::string_view v) { set_text<"so_no">(v); }
    std::int16_t account_rec() const { return get<"account_rec">(); }
    void set_account_rec(std::int16_t v) { set<"account_rec">(v); }
    std::int16_t customer_rec() const { return get<"customer_rec">(); }
    void set_customer_rec(std::int16_t v) { set<"customer_rec">(v); }
    // A record number, unlike CustomerRecord's salesperson_no, which holds the salesperson's own
    // number. The two must not be copied into each other without a lookup.
    std::int16_t salesperson_rec() const { return get<"salesperson_rec">(); }
    void set_salesperson_rec(std::int16_t v) { set<"salesperson_rec">(v); }
    std::string ship_via() const { return text<"ship_via">(); }
    void set_ship_via(std::string_view v) { set_text<"ship_via">(v); }
    std::string fob() const { return text<"fob">(); }
    void set_fob(std::string_view v) { set_text<"fob">(v); }
    // Kept as text so that a later change to the terms record leaves closed orders as they were.
    // With 2.0, 10 and 30 the format gives " 2.0% 10 NET 30", 15 characters in a 21-byte field.
    std::string terms_text() const { return text<"terms_text">(); }
    void set_terms_text(std::string_view v) { set_text<"terms_text">(v); }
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
    // The percentage is a 4-byte float, while the discount amount below is a separate 8-byte
    // field; setting one does not update the other.
    float discount_pct() const { return get<"discount_pct">(); }
    void set_discount_pct(float v) { set<"discount_pct">(v); }
    // Zero does not tell an exempt customer from one whose rate was simply zero.
    float tax_rate() const { return get<"tax_rate">(); }
    void set_tax_rate(float v) { set<"tax_rate">(v); }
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
    // A single byte without a terminator, so it is compared with 'Y' or 'N' as a char, not as a
    // string like CustomerRecord's tax_exempt.
    char inventory_so() const { return get<"inventory_so">(); }
    void set_inventory_so(char v) { set<"inventory_so">(v); }
    // A signed byte holds up to 127, which covers the range 0 to 99.
    std::int8_t revision() const { return get<"revision">(); }
    void set_revision(std::int8_t v) { set<"revision">(v); }

    // The reserved record 0 written when the file is initialized.
    static SalesOrderHistoryRecord reserved() {
        SalesOrderHistoryRecord r;
        // The leading byte 1 is a control character that a typed order number does not contain.
        // The literal is split because a hex escape takes in every hex digit that follows it:
        // unsplit, the digits 234567890 would become part of the escape. The result is 10
        // characters in the 11-byte field.
        r.set_so_no("\x01" "234567890");
        return r;
    }
};

}  // namespace qk
