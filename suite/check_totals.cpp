// The money of each order: price, discount, sales tax and total against
// the order totals of the module (orders/order_totals.h) over its lines.
#include <cmath>
#include <optional>
#include <vector>

#include "orders/order_totals.h"
#include "suite/check_chains.h"
#include "suite/check_rules.h"

namespace qk::suite {

namespace {

using Header = SalesOrderHeader;

// Amounts within half a cent are the same money: shipping adds its charges
// to shipping and to total separately, so the two sides of the total's sum
// may differ in their last bits.
bool same_money(double a, double b) { return std::fabs(a - b) < 0.005; }

// The total the other money fields make, summed as the totals sum them.
double total_of(double price, double discount, double sales_tax, double shipping) {
    return price - discount + sales_tax + shipping;
}

// The tax rate the order's customer has now; none when the customer link
// or the customer's tax code does not lead to a live record.
std::optional<double> current_tax_rate(const CheckData& d, const Header& order) {
    const std::int32_t c = order.customer_rec();
    if (!d.customers.in_range(c)) return std::nullopt;
    const CustomerRecord& customer = d.customers.records[static_cast<std::size_t>(c)];
    if (customer.is_free()) return std::nullopt;
    if (!customer_pays_tax(customer)) return 0.0;
    const std::int32_t t = customer.tax_rec();
    if (!d.sales_taxes.in_range(t) || d.sales_taxes.records[static_cast<std::size_t>(t)].is_free()) return std::nullopt;
    return d.sales_taxes.records[static_cast<std::size_t>(t)].tax_rate();
}

// The header as the order totals leave it after an update now.
Header recomputed(const CheckData& d, const Header& order, std::optional<double> rate) {
    std::vector<OrderLine> lines;
    walk_loaded(order_line_chain, d.lines, order, [&lines](std::int32_t rec, const SalesOrderLine& line) {
        lines.push_back({static_cast<std::int16_t>(rec), line});
    });
    Header want = order;
    total_order(want, lines, rate.value_or(0));
    return want;
}

}  // namespace

// The money fields are written together by each order update, and shipping
// adds its charges to shipping and total alike, so total is always price -
// discount + sales tax + shipping. They need not match the lines as they are
// now: a line form left with Esc keeps the lines added or changed before it
// without an update (and an order whose opening was left so was never
// totalled: every field 0), and the tax follows the customer's rate at the
// last update. So only a total that its own fields do not add up to is a
// fault; the field to blame is the one whose recomputed value makes the sum
// come right, else the total itself.
bool order_adds_up(const Header& order) {
    return same_money(order.total(), total_of(order.price(), order.discount(), order.sales_tax(), order.shipping()));
}

void check_order_totals(const CheckData& d, std::int32_t rec, const Header& order, Problems& problems) {
    if (order_adds_up(order)) return;
    const double price = order.price();
    const double discount = order.discount();
    const double tax = order.sales_tax();
    const double shipping = order.shipping();
    const std::optional<double> rate = current_tax_rate(d, order);
    const Header want = recomputed(d, order, rate);
    const auto report = [&](std::string_view field, double is, std::string_view why, double should) {
        problems.add({Header::file_name, rec, std::string(field), "is " + money_text(is) + ", " + std::string(why),
                      money_text(should)});
    };
    const auto sums_with = [&](double p, double dsc, double t) {
        return same_money(order.total(), total_of(p, dsc, t, shipping));
    };
    if (!same_money(price, want.price()) && sums_with(want.price(), discount, tax))
        report(field_name<Header>("price"), price, "not the sum of its lines", want.price());
    else if (!same_money(discount, want.discount()) && sums_with(price, want.discount(), tax))
        report(field_name<Header>("discount"), discount, "not the order discount on the lines it applies to",
               want.discount());
    else if (rate && !same_money(tax, want.sales_tax()) && sums_with(price, discount, want.sales_tax()))
        report(field_name<Header>("sales_tax"), tax, "not the tax of the price less discount at the customer's rate",
               want.sales_tax());
    else
        report(field_name<Header>("total"), order.total(), "not price - discount + sales_tax + shipping",
               total_of(price, discount, tax, shipping));
}

}  // namespace qk::suite
