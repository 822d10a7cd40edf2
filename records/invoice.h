/*
 * Describes an invoice as one 227-byte header and a chain of 73-byte lines kept in a second file.
 * The header holds the record number of its first line, each line links to its neighbours and
 * names its header, and invoice_line_chain ties these accessors together so that list code can
 * walk or change the chain. All links are record numbers, with 0 meaning none, which is why both
 * files need a reserved record 0. Header and line records obtain their space differently: headers
 * are appended, while lines draw on a list of free records.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/linked_list.h"
#include "records/record.h"

namespace qk {

// QKINV.DAT, invoice headers shared with the accounting module: 227 bytes,
// record n at n * 227; a new invoice is always appended. Dates are shop
// days. Bytes without a field are the accounting module's; invoices
// written here leave them zero.
class InvoiceHeader : public Record<InvoiceHeader, 227> {
public:
    static constexpr const char* file_name = "QKINV.DAT";
    // The gaps are part of the layout: bytes 23-24, 130-131, 176-202, 204 and 206-226 have no
    // field here. When an existing header is updated, the whole record has to be read first and
    // written back with those bytes intact, since they belong to the accounting module.
    static constexpr std::array fields{
        Field("invoice_no", 0, FieldType::uint16),
        Field("self_rec", 2, FieldType::int16),
        Field("customer_rec", 4, FieldType::int16),
        Field("salesperson_rec", 6, FieldType::int16),
        // 0 = no terms.
        Field("terms_rec", 8, FieldType::int16),
        Field("so_no", 10, FieldType::text, 11),
        // First QKINVLN.DAT line; 0 = no lines.
        Field("first_line_link", 21, FieldType::int16),
        Field("ship_via", 25, FieldType::text, 19),
        Field("fob", 44, FieldType::text, 16),
        Field("customer_po_no", 60, FieldType::text, 16),
        Field("entered_by", 76, FieldType::text, 11),
        Field("our_order_no", 87, FieldType::text, 16),
        Field("remarks", 103, FieldType::text, 21),
        Field("booked_day", 124, FieldType::int16),
        Field("shipped_day", 126, FieldType::int16),
        Field("invoice_day", 128, FieldType::int16),
        Field("discount_pct", 132, FieldType::float32),
        Field("price", 136, FieldType::float64),
        Field("discount", 144, FieldType::float64),
        Field("sales_tax", 152, FieldType::float64),
        Field("shipping", 160, FieldType::float64),
        Field("total", 168, FieldType::float64),
        Field("printed", 203, FieldType::character),
        Field("status", 205, FieldType::uint8),
    };

    // Unsigned, so numbers run to 65535, while record numbers are signed and stop at 32767.
    // Passing the number through an int16 would turn 40000 into -25536. It is also not the
    // header's position in the file; self_rec is.
    std::uint16_t invoice_no() const { return get<"invoice_no">(); }
    void set_invoice_no(std::uint16_t v) { set<"invoice_no">(v); }
    // Invoices are never deleted: no record is ever free for a new one.
    bool is_free() const { return false; }
    // The header's own position in QKINV.DAT, and the value its lines carry in invoice_rec. It can
    // only be filled in once the record number of the appended header is known.
    std::int16_t self_rec() const { return get<"self_rec">(); }
    void set_self_rec(std::int16_t v) { set<"self_rec">(v); }
    std::int16_t customer_rec() const { return get<"customer_rec">(); }
    void set_customer_rec(std::int16_t v) { set<"customer_rec">(v); }
    std::int16_t salesperson_rec() const { return get<"salesperson_rec">(); }
    void set_salesperson_rec(std::int16_t v) { set<"salesperson_rec">(v); }
    // A link to the terms record, where the order history keeps the terms as written-out text
    // instead.
    std::int16_t terms_rec() const { return get<"terms_rec">(); }
    void set_terms_rec(std::int16_t v) { set<"terms_rec">(v); }
    std::string so_no() const { return text<"so_no">(); }
    void set_so_no(std::string_view v) { set_text<"so_no">(v); }
    // The head of the line chain. invoice_line_chain takes the address of this getter and its
    // setter, so a change to their signatures has to fit LinkedList as well.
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
    std::int16_t shipped_day() const { return get<"shipped_day">(); }
    void set_shipped_day(std::int16_t v) { set<"shipped_day">(v); }
    std::int16_t invoice_day() const { return get<"invoice_day">(); }
    void set_invoice_day(std::int16_t v) { set<"invoice_day">(v); }
    float discount_pct() const { return get<"discount_pct">(); }
    void set_discount_pct(float v) { set<"discount_pct">(v); }
    // Amounts are 8-byte doubles, while percentages and unit prices are 4-byte floats. Each amount
    // is stored on its own; no setter recomputes the total.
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
    // A single character, whereas status below is an unsigned number; neither is derived from the
    // other here.
    char printed() const { return get<"printed">(); }
    void set_printed(char v) { set<"printed">(v); }
    std::uint8_t status() const { return get<"status">(); }
    void set_status(std::uint8_t v) { set<"status">(v); }

    // Record 0 as the accounting module writes it, so that record number 0
    // means "none" in the links.
    static InvoiceHeader reserved() {
        InvoiceHeader h;
        // The same reserved order number as in the order history, with the literal split so that
        // the hex escape ends after 01. The other fields, self_rec included, keep what a newly
        // constructed record holds.
        h.set_so_no("\x01" "234567890");
        return h;
    }
};

// QKINVLN.DAT, invoice lines: 73 bytes, record n at n * 73, chained from
// their header.
class InvoiceLine : public Record<InvoiceLine, 73> {
public:
    // Since a new line may take any record on the free list, the lines of one invoice need not be
    // adjacent in the file. Only the links give their order.
    static constexpr const char* file_name = "QKINVLN.DAT";
    // The free-record list of the file.
    static constexpr const char* free_list_name = "QKILNPTR.DAT";
    // The fields fill bytes 0 to 58 without gaps, so the floats start at odd offsets such as 45.
    // Bytes 59 to 72 have no field.
    static constexpr std::array fields{
        // The header's record number (its self_rec).
        Field("invoice_rec", 0, FieldType::int16),
        Field("item_no", 2, FieldType::text, 16),
        Field("description", 18, FieldType::text, 21),
        Field("prev_line_link", 39, FieldType::int16),
        Field("next_line_link", 41, FieldType::int16),
        Field("line_no", 43, FieldType::int16),
        Field("unit_price", 45, FieldType::float32),
        Field("qty_due", 49, FieldType::float32),
        Field("qty_shipped", 53, FieldType::float32),
        // The order line's discount flag, 'Y' held as 0x0059.
        Field("discount_applies", 57, FieldType::int16),
    };

    // Leads from a line back to its header, so the owner can be found without walking the chain.
    std::int16_t invoice_rec() const { return get<"invoice_rec">(); }
    void set_invoice_rec(std::int16_t v) { set<"invoice_rec">(v); }
    std::string item_no() const { return text<"item_no">(); }
    void set_item_no(std::string_view v) { set_text<"item_no">(v); }
    std::string description() const { return text<"description">(); }
    void set_description(std::string_view v) { set_text<"description">(v); }
    // Both directions are stored, so inserting or removing a line means updating its neighbours
    // too, and the header when the line is first. Going through invoice_line_chain keeps these
    // links together.
    std::int16_t prev_line_link() const { return get<"prev_line_link">(); }
    void set_prev_line_link(std::int16_t v) { set<"prev_line_link">(v); }
    std::int16_t next_line_link() const { return get<"next_line_link">(); }
    void set_next_line_link(std::int16_t v) { set<"next_line_link">(v); }
    // Plain data as far as the chain is concerned: changing it does not move the line, because the
    // order comes from the links.
    std::int16_t line_no() const { return get<"line_no">(); }
    void set_line_no(std::int16_t v) { set<"line_no">(v); }
    // A float keeps about seven significant digits: 19.99 is stored as roughly 19.9899998.
    // Products and sums should be formed in double and rounded, not compared for exact equality.
    float unit_price() const { return get<"unit_price">(); }
    void set_unit_price(float v) { set<"unit_price">(v); }
    // Quantities are floats here but 32-bit integers in ItemRecord. Whole numbers are exact up to
    // 16,777,216.
    float qty_due() const { return get<"qty_due">(); }
    void set_qty_due(float v) { set<"qty_due">(v); }
    float qty_shipped() const { return get<"qty_shipped">(); }
    void set_qty_shipped(float v) { set<"qty_shipped">(v); }
    // Compare with 'Y', which is 89, and not with 1 or true.
    std::int16_t discount_applies() const { return get<"discount_applies">(); }
    void set_discount_applies(std::int16_t v) { set<"discount_applies">(v); }

    // Record 0 as the accounting module writes it: on no list.
    static InvoiceLine reserved() {
        InvoiceLine l;
        // The largest value an int16 can hold. Leaving 0 would make the reserved line name header
        // record 0 as its invoice.
        l.set_invoice_rec(32767);
        // Byte 1 followed by 14 digits gives 15 characters in the 16-byte field, the same pattern
        // as the reserved item's number.
        l.set_item_no("\x01" "23456789012345");
        // Links of -1 differ from 0, which would mean a line that merely has no neighbour on that
        // side, as in a chain of one.
        l.set_prev_line_link(-1);
        l.set_next_line_link(-1);
        return l;
    }
};

// The lines of one invoice: from the header's first_line_link along
// next_line_link.
inline constexpr LinkedList<InvoiceLine, InvoiceHeader> invoice_line_chain{
    &InvoiceHeader::first_line_link, &InvoiceHeader::set_first_line_link,
    &InvoiceLine::prev_line_link,    &InvoiceLine::set_prev_line_link,
    &InvoiceLine::next_line_link,    &InvoiceLine::set_next_line_link,
};

}  // namespace qk
