/*
 * Turns an old order into a new one in steps: its lines are collected along their chain, the
 * amounts are totalled from those lines, and the header takes the old fields plus the totals. A
 * history record is converted from its own stored price, without lines. Nothing here writes a
 * file, and a damaged chain is only reported in the result, so the caller has to look at that
 * before using the totals.
 */
#include "upgrades/order_conversion.h"

#include <algorithm>

#include "ui/input.h"

namespace qk {

namespace {

// The rounding changes its argument in place; the parameter is a copy, so the caller's amount
// stays as it was.
double to_cents(double amount) {
    ui::round_to_decimals(amount, 2);
    return amount;
}

// The flags and status bytes close both the old and the new record, in the
// same order.
template <typename New>
void copy_closing_bytes(std::span<const std::uint8_t> old_bytes, New& record) {
    // Aligned to the end of the new record, so the bytes land last even where the fields before
    // them differ in length. The new record must be at least as long as the span.
    std::copy(old_bytes.begin(), old_bytes.end(), record.bytes().end() - old_bytes.size());
}

}  // namespace

OrderLines read_order_lines(const RecordFile<SalesOrderLine>& line_file, std::int16_t first_line_link) {
    OrderLines result;
    // Each line is stored as the walk reaches it, so the lines before a break are kept.
    const auto end = order_line_chain.walk_from(
        line_file, first_line_link,
        [&result](std::int16_t, const SalesOrderLine& line) { result.lines.push_back(line); });
    result.damaged = end.damaged;
    result.damaged_link = end.bad_link;
    return result;
}

OrderTotals order_totals(const std::vector<SalesOrderLine>& lines, float discount_pct, float tax_rate) {
    OrderTotals totals;
    double discountable = 0;
    for (const SalesOrderLine& line : lines) {
        // Rounded before summing: three lines of 1 at 0.333 give 0.99, not 1.00.
        const double amount = to_cents(static_cast<double>(line.unit_price()) * line.qty_ordered());
        totals.price += amount;
        if (discount_pct != 0 && line.order_discount_applies()) discountable += amount;
    }
    // The discount must be known before the tax. With a price of 100.00, 60.00 of it discountable,
    // 10 percent gives 6.00, and 5 percent tax on the remaining 94.00 gives 4.70.
    if (discountable != 0) totals.discount = to_cents(discount_pct * discountable / 100);
    if (tax_rate != 0) totals.sales_tax = to_cents((totals.price - totals.discount) * tax_rate / 100);
    return totals;
}

SalesOrderHeader convert_order(const Release12SalesOrderHeader& old, const OrderTotals& totals) {
    SalesOrderHeader h;
    h.set_so_no(old.so_no());
    h.set_self_rec(old.self_rec());
    h.set_customer_rec(old.customer_rec());
    h.set_account_rec(old.account_rec());
    h.set_salesperson_rec(old.salesperson_rec());
    h.set_terms_rec(0);
    h.set_so_item_rec(old.so_item_rec());
    h.set_first_line_link(old.first_line_link());
    h.set_ship_via(old.ship_via());
    h.set_fob(old.fob());
    h.set_customer_po_no(old.customer_po_no());
    h.set_entered_by(old.entered_by());
    h.set_our_order_no(old.our_order_no());
    h.set_remarks(old.remarks());
    h.set_booked_day(old.booked_day());
    h.set_due_day(old.due_day());
    h.set_shipped_day(old.shipped_day());
    h.set_discount_pct(old.discount_pct());
    h.set_price(totals.price);
    h.set_discount(totals.discount);
    h.set_sales_tax(totals.sales_tax);
    h.set_shipping(old.shipping());
    // Shipping is read back from the new record, so it has to be set first. Continuing the
    // example, 8.00 shipping makes 100.00 - 6.00 + 4.70 + 8.00 = 106.70.
    h.set_total(totals.price - totals.discount + totals.sales_tax + h.shipping());
    h.set_material_cost(old.material_cost());
    h.set_labor_cost(old.labor_cost());
    h.set_overhead_cost(old.overhead_cost());
    copy_closing_bytes(old.closing_bytes(), h);
    return h;
}

SalesOrderHistoryRecord convert_history(const Release12HistoryRecord& old) {
    SalesOrderHistoryRecord r;
    r.set_so_no(old.so_no());
    r.set_account_rec(old.account_rec());
    r.set_customer_rec(old.customer_rec());
    r.set_salesperson_rec(old.salesperson_rec());
    r.set_ship_via(old.ship_via());
    r.set_fob(old.fob());
    r.set_terms_text(old.terms_text());
    r.set_customer_po_no(old.customer_po_no());
    r.set_entered_by(old.entered_by());
    r.set_our_order_no(old.our_order_no());
    r.set_remarks(old.remarks());
    r.set_booked_day(old.booked_day());
    r.set_due_day(old.due_day());
    r.set_shipped_day(old.shipped_day());
    r.set_discount_pct(old.discount_pct());
    r.set_tax_rate(old.tax_rate());
    const double price = old.price();
    // The rate is a percentage: 200.00 at 5 gives 10.00.
    const double sales_tax = price * old.tax_rate() / 100;
    r.set_price(price);
    r.set_discount(0);
    r.set_sales_tax(sales_tax);
    r.set_shipping(old.shipping());
    r.set_total(price + sales_tax + r.shipping());
    r.set_material_cost(old.material_cost());
    r.set_labor_cost(old.labor_cost());
    r.set_overhead_cost(old.overhead_cost());
    copy_closing_bytes(old.closing_bytes(), r);
    return r;
}

}  // namespace qk
