#pragma once

// The installation the tests of the order documents, the inquiry and the
// reports share, built with the suite's stand-ins: company ACME TOOLS, today
// 05/14/96 in a calendar around it, four items, the company's billing
// address as receiving location 1, a few master records and the orders each
// test adds.
//
//   customers  rec 1: 12 TWELVE INC (terms D, tax OH), no second names
//              rec 2: 15 FIFTEEN LTD (terms N, tax OH), a bill-to name 2 only
//   terms      rec 1: N  NET 30          rec 2: D  2.0% 10 NET 30
//   sales tax  rec 1: OH 6.0 %
//   salesperson rec 1: 7 JOHN SMITH
//   accounts   rec 1: 100 INVENTORY SALES  rec 2: 200 SERVICE WORK
//   items      rec 1 BOLT, 2 NUT, 3 WASHER, 4 GEAR

#include <cstdint>
#include <string>
#include <vector>

#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "records/sales_order.h"
#include "platform/clock.h"
#include "suite/installation.h"
#include "suite/order_files.h"
#include "suite/record_io.h"
#include "suite/shop_days.h"

namespace qk::test {

inline constexpr CalendarDate order_today{1996, 5, 14};
inline constexpr CalendarDate order_yesterday{1996, 5, 13};
inline constexpr const char* order_company = "ACME TOOLS";

inline constexpr std::int16_t twelve_inc = 1;  // customer records
inline constexpr std::int16_t fifteen_ltd = 2;
inline constexpr std::int16_t bolt = 1;  // item records
inline constexpr std::int16_t nut = 2;
inline constexpr std::int16_t washer = 3;
inline constexpr std::int16_t gear = 4;

// An inventory line of the item in item record item.
inline suite::LineSpec item_line(std::int16_t item, float ordered, float unit_price, float shipped = 0,
                                 char discount_applies = 'Y', std::int16_t line_no = 0) {
    suite::LineSpec l;
    l.item_rec = item;
    l.qty_ordered = ordered;
    l.qty_shipped = shipped;
    l.unit_price = unit_price;
    l.discount_applies = discount_applies;
    l.line_no = line_no;
    return l;
}

// A non-inventory line with its own item number and description.
inline suite::LineSpec text_line(std::string item_no, std::string description, float ordered, float unit_price,
                                 char discount_applies = 'Y') {
    suite::LineSpec l;
    l.item_no = std::move(item_no);
    l.description = std::move(description);
    l.qty_ordered = ordered;
    l.unit_price = unit_price;
    l.discount_applies = discount_applies;
    return l;
}

class OrderInstallation {
public:
    explicit OrderInstallation(const std::string& main_dir) : install_(main_dir), orders_(install_.data_path()) {
        install_.company_name(order_company)
            .inventory_account_no(100)
            .calendar_around(order_today)
            .items({{"BOLT", "HEX BOLT"}, {"NUT", "HEX NUT"}, {"WASHER", "FLAT WASHER"}, {"GEAR", "SPUR GEAR"}});
    }

    suite::Installation& suite() { return install_; }
    const suite::Installation& suite() const { return install_; }
    suite::OrderFiles& orders() { return orders_; }
    std::string data_path() const { return install_.data_path(); }

    // The billing address heading plain paper, with or without its second
    // name line; none at all leaves QKRL.DAT with record 0 only.
    OrderInstallation& location_name2(std::string name2) {
        location_name2_ = std::move(name2);
        return *this;
    }
    OrderInstallation& no_location() {
        with_location_ = false;
        return *this;
    }

    std::int16_t day(const CalendarDate& date) const {
        return suite::shop_day_of(suite::calendar_around(order_today, 36), date);
    }

    // A header as the order entry leaves it: customer, salesperson 1, the
    // customer's terms, inventory account (or the service account for a
    // non-inventory order), booked today.
    SalesOrderHeader header(const std::string& so_no, std::int16_t customer, std::int8_t status,
                            const CalendarDate& due, bool inventory = true) const {
        SalesOrderHeader h;
        h.set_so_no(so_no);
        h.set_customer_rec(customer);
        h.set_account_rec(inventory ? 1 : 2);
        h.set_salesperson_rec(1);
        h.set_terms_rec(customer == twelve_inc ? 2 : 1);
        h.set_booked_day(day(order_today));
        h.set_due_day(day(due));
        h.set_inventory_so(inventory ? 'Y' : 'N');
        h.set_printed('N');
        h.set_status(status);
        return h;
    }

    // Writes everything; again after a change (or after the module's own
    // initialization has emptied its files).
    void write() {
        if (with_location_ && !location_added_)
            install_.receiving_location(
                {1, "ACME TOOLS INC", location_name2_, "100 FACTORY RD", "DAYTON, OH", "45402"});
        location_added_ = true;
        install_.write();
        const std::string data = install_.data_path();
        suite::write_records(suite::in_dir(data, "QKCU.DAT"),
                             std::vector<CustomerRecord>{CustomerRecord::reserved(), twelve(), fifteen()});
        suite::write_records(
            suite::in_dir(data, "QKTM.DAT"),
            std::vector<TermsRecord>{TermsRecord::reserved(), terms("N", 0, 0, 30), terms("D", 2, 10, 30)});
        SalesTaxRecord oh;
        oh.set_tax_code("OH");
        oh.set_tax_rate(6.0f);
        suite::write_records(suite::in_dir(data, "QKST.DAT"),
                             std::vector<SalesTaxRecord>{SalesTaxRecord::reserved(), oh});
        SalespersonRecord smith;
        smith.set_salesperson_no(7);
        smith.set_last_name("SMITH");
        smith.set_first_name("JOHN");
        suite::write_records(suite::in_dir(data, "QKSP.DAT"),
                             std::vector<SalespersonRecord>{SalespersonRecord::reserved(), smith});
        suite::write_records(
            suite::in_dir(data, "QKSAC.DAT"),
            std::vector<MarketingAccountRecord>{MarketingAccountRecord::reserved(), account(100, "INVENTORY SALES"),
                                                account(200, "SERVICE WORK")});
        orders_.write();
    }

private:
    static CustomerRecord twelve() {
        CustomerRecord c;
        c.set_customer_no(12);
        c.set_bill_to_name1("TWELVE INC");
        c.set_bill_to_street("12 MAIN ST");
        c.set_bill_to_city_st("NEWARK, NJ");
        c.set_bill_to_zip("07102");
        c.set_ship_to_name1("TWELVE INC WAREHOUSE");
        c.set_ship_to_street("400 RIVER RD");
        c.set_ship_to_city_st("TRENTON, NJ");
        c.set_ship_to_zip("08601");
        c.set_salesperson_no(7);
        c.set_terms_rec(2);
        c.set_tax_rec(1);
        c.set_tax_exempt("N");
        return c;
    }
    static CustomerRecord fifteen() {
        CustomerRecord c;
        c.set_customer_no(15);
        c.set_bill_to_name1("FIFTEEN LTD");
        c.set_bill_to_name2("ACCOUNTS PAYABLE");
        c.set_bill_to_street("1 BILL ST");
        c.set_bill_to_city_st("BILLTOWN, OH");
        c.set_bill_to_zip("44101");
        c.set_ship_to_name1("FIFTEEN PLANT 2");
        c.set_ship_to_street("9 SHIP RD");
        c.set_ship_to_city_st("SHIPTON, OH");
        c.set_ship_to_zip("44102");
        c.set_salesperson_no(7);
        c.set_terms_rec(1);
        c.set_tax_rec(1);
        c.set_tax_exempt("N");
        return c;
    }
    static TermsRecord terms(const char* code, float pct, std::int16_t discount_days, std::int16_t net_days) {
        TermsRecord t;
        t.set_terms_code(code);
        t.set_discount_pct(pct);
        t.set_discount_days(discount_days);
        t.set_net_days(net_days);
        return t;
    }
    static MarketingAccountRecord account(std::int16_t no, const char* description) {
        MarketingAccountRecord a;
        a.set_account_no(no);
        a.set_description(description);
        return a;
    }

    suite::Installation install_;
    suite::OrderFiles orders_;
    std::string location_name2_ = "SALES OFFICE";
    bool with_location_ = true;
    bool location_added_ = false;
};

}  // namespace qk::test
