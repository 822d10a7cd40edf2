#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/record.h"

namespace qk {

// QKSOHIN.DAT, the sales order history: one record per closed order, 240
// bytes, record n at n * 240. Records are only ever appended. Dates are
// shop days; record 0 is reserved and never matches a search.
class SalesOrderHistoryRecord : public RecordBytes<240> {
public:
    static constexpr std::size_t so_no_width = 11;

    std::string so_no() const { return text(0, so_no_width); }
    void set_so_no(std::string_view v) { set_text(0, so_no_width, v); }
    std::int16_t account_rec() const { return i16(11); }
    void set_account_rec(std::int16_t v) { set_i16(11, v); }
    std::int16_t customer_rec() const { return i16(13); }
    void set_customer_rec(std::int16_t v) { set_i16(13, v); }
    std::int16_t salesperson_rec() const { return i16(15); }
    void set_salesperson_rec(std::int16_t v) { set_i16(15, v); }
    std::string ship_via() const { return text(17, 19); }
    void set_ship_via(std::string_view v) { set_text(17, 19, v); }
    std::string fob() const { return text(36, 16); }
    void set_fob(std::string_view v) { set_text(36, 16, v); }
    // The order's terms written out at closing ("%4.1f%% %2d NET %2d").
    std::string terms_text() const { return text(52, 21); }
    void set_terms_text(std::string_view v) { set_text(52, 21, v); }
    std::string customer_po_no() const { return text(73, 16); }
    void set_customer_po_no(std::string_view v) { set_text(73, 16, v); }
    std::string entered_by() const { return text(89, 11); }
    void set_entered_by(std::string_view v) { set_text(89, 11, v); }
    std::string our_order_no() const { return text(100, 16); }
    void set_our_order_no(std::string_view v) { set_text(100, 16, v); }
    std::string remarks() const { return text(116, 21); }
    void set_remarks(std::string_view v) { set_text(116, 21, v); }
    std::int16_t booked_day() const { return i16(137); }
    void set_booked_day(std::int16_t v) { set_i16(137, v); }
    std::int16_t due_day() const { return i16(139); }
    void set_due_day(std::int16_t v) { set_i16(139, v); }
    // The ship date of the last shipment.
    std::int16_t shipped_day() const { return i16(141); }
    void set_shipped_day(std::int16_t v) { set_i16(141, v); }
    float discount_pct() const { return f32(143); }
    void set_discount_pct(float v) { set_f32(143, v); }
    // The customer's tax rate at closing; 0 for an exempt customer.
    float tax_rate() const { return f32(147); }
    void set_tax_rate(float v) { set_f32(147, v); }
    double price() const { return f64(151); }
    void set_price(double v) { set_f64(151, v); }
    double discount() const { return f64(159); }
    void set_discount(double v) { set_f64(159, v); }
    double sales_tax() const { return f64(167); }
    void set_sales_tax(double v) { set_f64(167, v); }
    double shipping() const { return f64(175); }
    void set_shipping(double v) { set_f64(175, v); }
    double total() const { return f64(183); }
    void set_total(double v) { set_f64(183, v); }
    double material_cost() const { return f64(191); }
    void set_material_cost(double v) { set_f64(191, v); }
    double labor_cost() const { return f64(199); }
    void set_labor_cost(double v) { set_f64(199, v); }
    double overhead_cost() const { return f64(207); }
    void set_overhead_cost(double v) { set_f64(207, v); }
    // 'Y' inventory order, 'N' non-inventory order.
    char inventory_so() const { return ch(215); }
    void set_inventory_so(char v) { set_ch(215, v); }
    std::uint8_t revision() const { return u8(216); }
    void set_revision(std::uint8_t v) { set_u8(216, v); }

    // The reserved record 0 written when the file is initialized.
    static SalesOrderHistoryRecord reserved() {
        SalesOrderHistoryRecord r;
        r.set_so_no("\x01" "234567890");
        return r;
    }
};
static_assert(SalesOrderHistoryRecord::size == 240);

inline constexpr const char* history_file_name = "QKSOHIN.DAT";

}  // namespace qk
