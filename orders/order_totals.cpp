/*
 * Works out an order's amounts from its lines and carries the change of price to the salesperson.
 * total_order changes only the header it is given; compute_order_totals looks up the tax rate
 * before it and books after it. Booking the difference lets an order be totalled again without
 * counting its price twice.
 */
#include "orders/order_totals.h"

#include "frame/write_refusal.h"
#include "masters/master_access.h"
#include "orders/linked_records.h"
#include "ui/input.h"

namespace qk {

namespace {

double rounded(double amount) {
    ui::round_to_decimals(amount, 2);
    return amount;
}

}  // namespace

double extended_price(const SalesOrderLine& line) {
    return rounded(static_cast<double>(line.unit_price()) * static_cast<double>(line.qty_ordered()));
}

bool customer_pays_tax(const CustomerRecord& customer) {
    return customer.tax_exempt() != "Y" && customer.tax_rec() != 0;
}

double order_tax_rate(OpenFiles& files, const SalesOrderHeader& header) {
    const CustomerRecord customer = read_linked_master<CustomerRecord>(files, header.customer_rec());
    if (!customer_pays_tax(customer)) return 0;
    return read_linked_master<SalesTaxRecord>(files, customer.tax_rec()).tax_rate();
}

// Lines of 100.00 with discount and 50.00 without, at 10% discount, 8% tax and 5.00 shipping, give
// price 150.00, discount 10.00, tax 11.20 on 140.00, and total 156.20. Shipping is added after the
// tax and so bears none.
bool total_order(SalesOrderHeader& header, std::span<const OrderLine> lines, double tax_rate) {
    double price = 0;
    double discountable = 0;
    bool stock = false;
    for (const OrderLine& l : lines) {
        const double extended = extended_price(l.line);
        price += extended;
        if (l.line.order_discount_applies() && header.discount_pct() != 0) discountable += extended;
        // A line without an item record, or with a quantity of 0 or less, still counts in the
        // price but not as stock.
        if (l.line.item_rec() != 0 && l.line.qty_ordered() > 0) stock = true;
    }
    double discount = 0;
    if (discountable != 0) discount = rounded(static_cast<double>(header.discount_pct()) * discountable / 100);
    double sales_tax = 0;
    if (tax_rate != 0) sales_tax = rounded((price - discount) * tax_rate / 100);
    header.set_price(price);
    header.set_discount(discount);
    header.set_sales_tax(sales_tax);
    header.set_total(price - discount + sales_tax + header.shipping());
    return stock;
}

void book_on_salesperson(OpenFiles& files, std::int16_t rec, double change, ShopDay today) {
    SalespersonRecord salesperson = read_linked_master<SalespersonRecord>(files, rec);
    salesperson.set_bookings(static_cast<float>(static_cast<double>(salesperson.bookings()) + change));
    // Follows set_bookings, so that the commission is worked out with the new bookings in place.
    salesperson.recompute_commission();
    salesperson.set_last_activity_day(today);
    const Written written = store_master_record(files.module(), rec, salesperson);
    if (!written) leave_refused(files.module(), written);
}

bool compute_order_totals(OpenFiles& files, SalesOrderHeader& header, std::span<const OrderLine> lines, ShopDay today) {
    // Kept before total_order overwrites it: a price going from 120.00 to 150.00 books 30.00.
    const double old_price = header.price();
    const bool stock = total_order(header, lines, order_tax_rate(files, header));
    book_on_salesperson(files, header.salesperson_rec(), header.price() - old_price, today);
    return stock;
}

}  // namespace qk
