#pragma once

// The salespersons and the commission history of the commission tests.
//
// QKSP.DAT: SMITH 3 (record 1) with bookings of 200.00 at 5 % and
// shipments of 100.00 at 3 % (commission 13.00), JONES 7 (record 2), a
// free record 3 and ADAMS 9 (record 4) with nothing booked yet; in
// last-name order ADAMS, JONES, SMITH.
//
// QKCH.DAT: four closed periods after record 0; the third names
// salesperson record 9, which QKSP.DAT does not have.

#include <string>
#include <vector>

#include "records/commission_history.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/salesperson.h"
#include "tests/reports/sales_fixture.h"

namespace qk::test {

inline SalespersonRecord smith() {
    SalespersonRecord s = salesperson_of(3, "SMITH", "ANN");
    s.set_bookings(200);
    s.set_shipments(100);
    s.set_booking_rate(5);
    s.set_shipping_rate(3);
    s.set_commission(13);
    s.set_last_activity_day(fixture_day("05/10/96"));
    s.set_clock_no(31);
    return s;
}

inline SalespersonRecord jones() {
    SalespersonRecord s = salesperson_of(7, "JONES", "BOB");
    s.set_bookings(12345.5f);
    s.set_shipments(2500.25f);
    s.set_booking_rate(2.5f);
    s.set_shipping_rate(1);
    s.set_commission(333.64f);
    s.set_last_activity_day(fixture_day("05/13/96"));
    return s;
}

inline SalespersonRecord adams() {
    SalespersonRecord s = salesperson_of(9, "ADAMS", "CAL");
    s.set_booking_rate(4);
    return s;
}

inline void write_salespersons(const std::string& dir) {
    write_module_file(suite::in_dir(dir, "QKSP.DAT"), SalespersonRecord::reserved(),
                      {smith(), jones(), SalespersonRecord(), adams()});
}

inline CommissionHistoryRecord period(std::int16_t salesperson_rec, float bookings, float shipments,
                                      const std::string& last, const std::string& closed) {
    CommissionHistoryRecord r;
    r.set_salesperson_rec(salesperson_rec);
    r.set_bookings(bookings);
    r.set_shipments(shipments);
    r.set_booking_rate(5);
    r.set_shipping_rate(3);
    r.set_commission(static_cast<float>(bookings * 0.05 + shipments * 0.03));
    r.set_last_activity_day(fixture_day(last));
    r.set_closed_day(fixture_day(closed));
    return r;
}

inline std::vector<CommissionHistoryRecord> history_periods() {
    return {period(1, 10000, 5000, "03/04/96", "03/29/96"), period(2, 9999, 20000, "04/12/96", "04/30/96"),
            period(9, 10001, 0, "04/01/96", "04/30/96"), period(1, 500, 10000, "05/10/96", "05/14/96")};
}

inline void write_history(const std::string& dir) {
    write_module_file(suite::in_dir(dir, "QKCH.DAT"), CommissionHistoryRecord::reserved(), history_periods());
}

}  // namespace qk::test
