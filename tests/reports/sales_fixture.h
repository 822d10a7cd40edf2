#pragma once

// The data of the bookings, costs and commission tests: a few masters, open
// orders and closed orders built from their record types, and the files
// they make (record 0 first). Dates are given as MM/DD/YY and stored as
// the shop days of the calendar the test writes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "records/commission_history.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/salesperson.h"
#include "records/sales_order.h"
#include "records/history.h"
#include "suite/calendar_file.h"
#include "suite/record_io.h"
#include "ui/dates.h"

namespace qk::test {

// The calendar of every test here: 36 months around May 1996, with
// Memorial Day (Monday 05/27/96) a holiday.
inline constexpr CalendarDate fixture_today{1996, 5, 14};
inline const std::vector<CalendarDate> fixture_holidays{{1996, 5, 27}};

inline void write_fixture_calendar(const std::string& path) {
    suite::write_calendar(path, suite::build_calendar(suite::calendar_around(fixture_today, 36, fixture_holidays)));
}

// The shop day of a date of that calendar (0 for none), found as the
// module's date conversion finds it.
inline ShopDay fixture_day(const std::string& mm_dd_yy) {
    static const std::vector<CalendarRecord> months =
        suite::build_calendar(suite::calendar_around(fixture_today, 36, fixture_holidays));
    int month = 0, day = 0, year = 0;
    if (std::sscanf(mm_dd_yy.c_str(), "%d/%d/%d", &month, &day, &year) != 3) return 0;
    for (const CalendarRecord& r : months) {
        if (r.year() != year || r.month() != month) continue;
        for (int i = 0; i < r.day_count(); ++i)
            if (r.work_day(i) == day) return r.shop_day(i);
    }
    return 0;
}

inline CustomerRecord customer_of(std::int16_t number, const std::string& name, std::int16_t salesperson_no = 0) {
    CustomerRecord c;
    c.set_customer_no(number);
    c.set_bill_to_name1(name);
    c.set_ship_to_name1(name);
    c.set_salesperson_no(salesperson_no);
    return c;
}

inline SalespersonRecord salesperson_of(std::int16_t number, const std::string& last, const std::string& first) {
    SalespersonRecord s;
    s.set_salesperson_no(number);
    s.set_last_name(last);
    s.set_first_name(first);
    return s;
}

inline MarketingAccountRecord account_of(std::int16_t number, const std::string& description) {
    MarketingAccountRecord a;
    a.set_account_no(number);
    a.set_description(description);
    return a;
}

// What an open or closed order of the tests holds; record numbers of the
// masters, dates as MM/DD/YY ("" = no date).
struct OrderSpec {
    std::string so_no;
    std::int16_t customer_rec = 0;
    std::int16_t salesperson_rec = 0;
    std::int16_t account_rec = 0;
    std::string booked;
    std::string due;
    std::string shipped;
    double price = 0;
    double discount = 0;
    std::int8_t revision = 0;
    std::int8_t status = 10;
    double material = 0;
    double labor = 0;
    double overhead = 0;
};

template <typename Order>
void fill_order(Order& o, const OrderSpec& s) {
    o.set_so_no(s.so_no);
    o.set_customer_rec(s.customer_rec);
    o.set_salesperson_rec(s.salesperson_rec);
    o.set_account_rec(s.account_rec);
    o.set_booked_day(s.booked.empty() ? 0 : fixture_day(s.booked));
    o.set_due_day(s.due.empty() ? 0 : fixture_day(s.due));
    o.set_shipped_day(s.shipped.empty() ? 0 : fixture_day(s.shipped));
    o.set_price(s.price);
    o.set_discount(s.discount);
    o.set_total(s.price - s.discount);
    o.set_material_cost(s.material);
    o.set_labor_cost(s.labor);
    o.set_overhead_cost(s.overhead);
    o.set_revision(static_cast<std::uint8_t>(s.revision));
}

inline SalesOrderHeader open_order(const OrderSpec& s) {
    SalesOrderHeader h;
    fill_order(h, s);
    h.set_status(s.status);
    return h;
}

inline SalesOrderHistoryRecord closed_order(const OrderSpec& s) {
    SalesOrderHistoryRecord h;
    fill_order(h, s);
    return h;
}

// A module file: record 0 first, then the records in order.
template <typename Record>
void write_module_file(const std::string& path, const Record& record_zero, std::vector<Record> records) {
    records.insert(records.begin(), record_zero);
    suite::write_records(path, records);
}

// The masters every bookings test shares: customers 12 TWELVE INC (record
// 1), 15 FIFTEEN LTD (2) and 20 TWENTY CO (3); salespersons 3 SMITH (1) and
// 7 JONES (2); accounts 100 (1) and 200 (2).
inline void write_fixture_masters(const std::string& dir) {
    write_module_file(
        suite::in_dir(dir, "QKCU.DAT"), CustomerRecord::reserved(),
        {customer_of(12, "TWELVE INC", 3), customer_of(15, "FIFTEEN LTD", 7), customer_of(20, "TWENTY CO", 3)});
    write_module_file(suite::in_dir(dir, "QKSP.DAT"), SalespersonRecord::reserved(),
                      {salesperson_of(3, "SMITH", "ANN"), salesperson_of(7, "JONES", "BOB")});
    write_module_file(suite::in_dir(dir, "QKSAC.DAT"), MarketingAccountRecord::reserved(),
                      {account_of(100, "INVENTORY"), account_of(200, "SERVICE")});
}

inline void write_open_orders(const std::string& dir, const std::vector<OrderSpec>& specs) {
    std::vector<SalesOrderHeader> headers;
    for (const OrderSpec& s : specs) headers.push_back(open_order(s));
    write_module_file(suite::in_dir(dir, "QKSON.DAT"), SalesOrderHeader::reserved(), headers);
}

inline void write_closed_orders(const std::string& dir, const std::vector<OrderSpec>& specs) {
    std::vector<SalesOrderHistoryRecord> records;
    for (const OrderSpec& s : specs) records.push_back(closed_order(s));
    write_module_file(suite::in_dir(dir, "QKSOHIN.DAT"), SalesOrderHistoryRecord::reserved(), records);
}

}  // namespace qk::test
