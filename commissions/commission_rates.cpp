#include "commissions/commission_rates.h"

#include <string>
#include <string_view>

#include "entry/entry_numbers.h"
#include "masters/master_access.h"
#include "masters/master_entry.h"
#include "records/salesperson.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// A rate field holds four characters ("12.5", "7.25"); the stored rate is
// offered as the shortest text of four significant digits cut to cents.
constexpr int rate_width = 4;

// Asks for one rate over the stored one. An emptied entry is a rate of 0;
// a text that is no number reads as 0 too, so a typed "NAN" or "INF" can
// never reach the commission.
float ask_rate(Module& m, std::string_view prompt, float stored) {
    std::string text = entry::decimal_text(stored, 4, 2);
    ui::input_field(m.display, prompt, text, rate_width, true);
    return static_cast<float>(entry::decimal_value(text));
}

// The commission of the current period at the record's rates, worked out in
// double precision; the record holds it as a float like every other figure.
float commission_of(const SalespersonRecord& s) {
    const double on_bookings = static_cast<double>(s.bookings()) * static_cast<double>(s.booking_rate()) / 100.0;
    const double on_shipments = static_cast<double>(s.shipments()) * static_cast<double>(s.shipping_rate()) / 100.0;
    return static_cast<float>(on_bookings + on_shipments);
}

}  // namespace

void enter_commission_rates(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, "SALESPERSON COMMISSION RATE");
    for (;;) {
        const MasterEntry<SalespersonRecord> e = enter_salesperson_number(m, "\n\r Salesperson Number");
        if (e.rec == 0) return;
        SalespersonRecord current = e.record;
        ui::put_text(d, "\n\n\r " + current.first_name() + " " + current.last_name() + " ");
        current.set_booking_rate(ask_rate(m, "\n\n\r Booking Rate (%)", current.booking_rate()));
        current.set_shipping_rate(ask_rate(m, "\n\n\r Shipping Rate (%)", current.shipping_rate()));
        current.set_commission(commission_of(current));
        write_master_record(m, e.rec, current);
        ui::put_text(d, "\n\r");
    }
}

}  // namespace qk
