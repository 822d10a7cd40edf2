#include "commissions/commission_rates.h"

#include <string>
#include <string_view>

#include "entry/entry_numbers.h"
#include "frame/data_lock_section.h"
#include "frame/write_refusal.h"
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
// never reach the commission. A number written with an exponent ("9E99",
// "1E38") is refused with the short beep and asked again: the rate and
// the commission would be out of all measure or not a number at all.
float ask_rate(Module& m, std::string_view prompt, float stored) {
    for (;;) {
        std::string text = entry::decimal_text(stored, 4, 2);
        ui::input_field(m.display, prompt, text, rate_width, true);
        if (const auto rate = entry::typed_decimal(text)) return static_cast<float>(*rate);
        ui::beep(m.display, 500, ui::refused_beep_ms);
    }
}

// The commission of the current period at the record's rates, worked out in
// double precision; the record holds it as a float like every other figure.
float commission_of(const SalespersonRecord& s) {
    const double on_bookings = static_cast<double>(s.bookings()) * static_cast<double>(s.booking_rate()) / 100.0;
    const double on_shipments = static_cast<double>(s.shipments()) * static_cast<double>(s.shipping_rate()) / 100.0;
    return static_cast<float>(on_bookings + on_shipments);
}

// Writes the rates into the salesperson's record as it is on file now:
// another clerk's order may have changed the bookings since the record was
// shown, and the commission is worked out from those. A salesperson deleted
// in the meantime is not written back. Returns what was written; a write
// that failed is told by the caller, once the lock is back.
Written store_rates(Module& m, std::int16_t rec, std::int16_t salesperson_no, float booking_rate,
                    float shipping_rate) {
    const auto section = lock_data(m);
    if (!section) return {};
    SalespersonRecord fresh;
    read_master_record(m, rec, fresh);
    if (fresh.salesperson_no() != salesperson_no) {
        ui::put_text(m.display, "  This is not a valid Salesperson number.");
        ui::beep(m.display, 500, ui::refused_beep_ms);
        return {};
    }
    fresh.set_booking_rate(booking_rate);
    fresh.set_shipping_rate(shipping_rate);
    fresh.set_commission(commission_of(fresh));
    return store_master_record(m, rec, fresh);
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
        const float booking_rate = ask_rate(m, "\n\n\r Booking Rate (%)", current.booking_rate());
        const float shipping_rate = ask_rate(m, "\n\n\r Shipping Rate (%)", current.shipping_rate());
        tell_refusal(m, store_rates(m, e.rec, current.salesperson_no(), booking_rate, shipping_rate));
        ui::put_text(d, "\n\r");
    }
}

}  // namespace qk
