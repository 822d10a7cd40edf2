// Each salesperson's commission: bookings x booking rate / 100 + shipments
// x shipping rate / 100, as every change of the figures leaves it. (The
// bookings themselves add up over the whole commission period, orders
// shipped, closed into the history or moved to another salesperson
// included, so they cannot be held to the open orders.)
#include <bit>
#include <cmath>
#include <cstdio>

#include "suite/check_rules.h"

namespace qk::suite {

namespace {

// Equal, or one float32 step apart.
bool within_one_step(float stored, float computed) {
    if (std::bit_cast<std::uint32_t>(stored) == std::bit_cast<std::uint32_t>(computed)) return true;
    return std::nextafter(stored, computed) == computed;
}

// Two amounts as two decimals, or with all their digits when the two
// decimals of both are the same.
std::pair<std::string, std::string> texts_of(float stored, float computed) {
    std::string a = money_text(stored);
    std::string b = money_text(computed);
    if (a != b) return {a, b};
    char text[2][32];
    std::snprintf(text[0], sizeof text[0], "%.9g", static_cast<double>(stored));
    std::snprintf(text[1], sizeof text[1], "%.9g", static_cast<double>(computed));
    return {text[0], text[1]};
}

}  // namespace

void check_commissions(const CheckData& d, Problems& problems) {
    for (std::int32_t n = 1; n < d.salespersons.count(); ++n) {
        const SalespersonRecord& salesperson = d.salespersons.records[static_cast<std::size_t>(n)];
        if (salesperson.is_free()) continue;
        SalespersonRecord want = salesperson;
        want.recompute_commission();
        if (within_one_step(salesperson.commission(), want.commission())) continue;
        const auto [is, should] = texts_of(salesperson.commission(), want.commission());
        problems.add({SalespersonRecord::file_name, n, std::string(field_name<SalespersonRecord>("commission")),
                      "is " + is + ", not bookings x booking_rate / 100 + shipments x shipping_rate / 100", should});
    }
}

}  // namespace qk::suite
