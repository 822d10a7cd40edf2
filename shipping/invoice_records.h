/*
 * Gives named access to the bytes of an invoice header and its lines, each getter and setter pair
 * working on one fixed offset, so a record is handled just as its file holds it. The two types
 * form one structure: first_line_link leads from the header to its first line, next_line_link and
 * prev_line_link join the lines, and invoice_rec in a line points back to the header's self_rec.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace qk {

// QKINV.DAT, invoice headers shared with the accounting module: 227 bytes,
// record n at n * 227; a new invoice is always appended. Dates are shop
// days. Bytes without an accessor are the accounting module's; invoices
// written here leave them zero.
class InvoiceHeader : public RecordBytes<227> {
public:
    std::uint16_t invoice_no() const { return u16(0); }
    void set_invoice_no(std::uint16_t v) { set_u16(0, v); }
    // Known only once the header has been appended, so the first copy written holds 0;
    // finish_invoice writes the real number along with the totals.
    std::int16_t self_rec() const { return i16(2); }
    void set_self_rec(std::int16_t v) { set_i16(2, v); }
    std::int16_t customer_rec() const { return i16(4); }
    void set_customer_rec(std::int16_t v) { set_i16(4, v); }
    std::int16_t salesperson_rec() const { return i16(6); }
    void set_salesperson_rec(std::int16_t v) { set_i16(6, v); }
    // 0 = no terms.
    std::int16_t terms_rec() const { return i16(8); }
    void set_terms_rec(std::int16_t v) { set_i16(8, v); }
    // Text fields take a start and a length: bytes 10 to 20 here, which puts the next field at the
    // odd offset 21, where an ordinary struct would not align a 16-bit member.
    std::string so_no() const { return text(10, 11); }
    void set_so_no(std::string_view v) { set_text(10, 11, v); }
    // First QKINVLN.DAT line; 0 = no lines.
    std::int16_t first_line_link() const { return i16(21); }
    void set_first_line_link(std::int16_t v) { set_i16(21, v); }
    std::string ship_via() const { return text(25, 19); }
    void set_ship_via(std::string_view v) { set_text(25, 19, v); }
    std::string fob() const { return text(44, 16); }
    void set_fob(std::string_view v) { set_text(44, 16, v); }
    std::string customer_po_no() const { return text(60, 16); }
    void set_customer_po_no(std::string_view v) { set_text(60, 16, v); }
    std::string entered_by() const { return text(76, 11); }
    void set_entered_by(std::string_view v) { set_text(76, 11, v); }
    std::string our_order_no() const { return text(87, 16); }
    void set_our_order_no(std::string_view v) { set_text(87, 16, v); }
    std::string remarks() const { return text(103, 21); }
    void set_remarks(std::string_view v) { set_text(103, 21, v); }
    std::int16_t booked_day() const { return i16(124); }
    void set_booked_day(std::int16_t v) { set_i16(124, v); }
    std::int16_t shipped_day() const { return i16(126); }
    void set_shipped_day(std::int16_t v) { set_i16(126, v); }
    std::int16_t invoice_day() const { return i16(128); }
    void set_invoice_day(std::int16_t v) { set_i16(128, v); }
    // A percentage, 5 for 5%; finish_invoice applies it only to lines whose discount_applies is
    // 'Y'.
    float discount_pct() const { return f32(132); }
    void set_discount_pct(float v) { set_f32(132, v); }
    // The sum of the lines' amounts before discount, each rounded to cents before it is added.
    double price() const { return f64(136); }
    void set_price(double v) { set_f64(136, v); }
    double discount() const { return f64(144); }
    void set_discount(double v) { set_f64(144, v); }
    double sales_tax() const { return f64(152); }
    void set_sales_tax(double v) { set_f64(152, v); }
    double shipping() const { return f64(160); }
    void set_shipping(double v) { set_f64(160, v); }
    // Price less discount plus tax and shipping, with the tax taken on the discounted price:
    // 100.00 less 5.00 at 8% gives 7.60 tax, and with 10.00 shipping a total of 112.60.
    double total() const { return f64(168); }
    void set_total(double v) { set_f64(168, v); }
    char printed() const { return ch(203); }
    void set_printed(char v) { set_ch(203, v); }
    std::uint8_t status() const { return u8(205); }
    void set_status(std::uint8_t v) { set_u8(205, v); }
};
// Record positions are multiples of the size, so a changed size would misplace every record but
// record 0.
static_assert(InvoiceHeader::size == 227);

// QKINVLN.DAT, invoice lines: 73 bytes, record n at n * 73, chained from
// their header. QKILNPTR.DAT is the file's free-record list.
class InvoiceLine : public RecordBytes<73> {
public:
    // The header's record number (its self_rec).
    std::int16_t invoice_rec() const { return i16(0); }
    void set_invoice_rec(std::int16_t v) { set_i16(0, v); }
    std::string item_no() const { return text(2, 16); }
    void set_item_no(std::string_view v) { set_text(2, 16, v); }
    std::string description() const { return text(18, 21); }
    void set_description(std::string_view v) { set_text(18, 21, v); }
    std::int16_t prev_line_link() const { return i16(39); }
    void set_prev_line_link(std::int16_t v) { set_i16(39, v); }
    std::int16_t next_line_link() const { return i16(41); }
    void set_next_line_link(std::int16_t v) { set_i16(41, v); }
    // One more than the line before it in the chain, 1 for the first.
    std::int16_t line_no() const { return i16(43); }
    void set_line_no(std::int16_t v) { set_i16(43, v); }
    float unit_price() const { return f32(45); }
    void set_unit_price(float v) { set_f32(45, v); }
    // What was still open before the shipment, not what remains after it.
    float qty_due() const { return f32(49); }
    void set_qty_due(float v) { set_f32(49, v); }
    float qty_shipped() const { return f32(53); }
    void set_qty_shipped(float v) { set_f32(53, v); }
    // The order line's discount flag, 'Y' held as 0x0059.
    std::int16_t discount_applies() const { return i16(57); }
    void set_discount_applies(std::int16_t v) { set_i16(57, v); }
};
static_assert(InvoiceLine::size == 73);

}  // namespace qk
