#pragma once

// An installation for the order entry runs: the suite's files (a calendar of
// 1996, a few items, structure files), the master files written here from
// their record types, and the module's order files as initialization leaves
// them. Tests add orders of their own with their lines chained as the
// module chains them, run the module from the suite's menu with a key
// script, and read the files back record by record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/commission_history.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/history.h"
#include "records/item.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/structure_link.h"
#include "records/terms.h"
#include "records/volume_discount.h"
#include "suite/installation.h"
#include "tests/e2e/maintenance_fixture.h"
#include "tests/support/program_run.h"

namespace qk::e2e {

// ORDER ENTRY from the bar at start-up, then the entry.
inline const std::string open_order_keys = "O1";
inline const std::string change_order_keys = "O2";
inline const std::string force_close_keys = "O3";
inline const std::string add_line_keys = "O4";
inline const std::string change_line_keys = "O5";
inline const std::string delete_line_keys = "O6";

// The header form of a new order for a customer: its number and Enter (its
// salesperson, terms and discount come with it), the account as offered,
// then down to the due date, and F1.
inline std::string header_keys(const std::string& customer, const std::string& due = "04/15/96") {
    return customer + "<Enter><Down><Down><Down><Down><Down><Down><Down>" + due + "<F1>";
}
// The same on another account than the inventory account offered.
inline std::string header_keys_on_account(const std::string& customer, const std::string& account) {
    return customer + "<Enter><F2>" + account + "<Down><Down><Down><Down><Down><Down><Down>04/15/96<F1>";
}

// A line of an order a test puts on file: item record or 0, quantity
// ordered, quantity shipped.
struct LineSpec {
    std::int16_t item_rec;
    float ordered;
    float shipped;
};

// The items of the suite, by record.
enum ItemRec : std::int16_t { widget = 1, gadget = 2, bolt = 3, crate = 4 };

class OrderRun : public ::testing::Test {
protected:
    static constexpr std::int16_t inventory_account = 100;

    OrderRun() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").inventory_account_no(inventory_account).calendar({1996, 1}, {1996, 12});
        // WIDGET has no price, GADGET one of 50, BOLT a volume discount
        // table, CRATE a price of 20.
        suite::ItemSpec widget{"WIDGET", "WIDGET"};
        suite::ItemSpec gadget{"GADGET", "GADGET"};
        gadget.unit_price = 50;
        suite::ItemSpec bolt{"BOLT", "HEX BOLT"};
        bolt.unit_price = 1;
        suite::ItemSpec crate{"CRATE", "SHIPPING CRATE"};
        crate.unit_price = 20;
        install_.items({widget, gadget, bolt, crate});
    }

    // Customer 1001: salesperson 1, terms N, tax OH (6 %), discount 10,
    // a large credit limit. 1002: limit 5000, balance 4000, no tax code.
    // 1003: limit 5000, balance 6000. 1004: tax code OH but exempt.
    static CustomerRecord customer(std::int16_t number, float limit, float balance, std::int16_t tax_rec,
                                   const char* exempt, float discount) {
        CustomerRecord c;
        c.set_customer_no(number);
        c.set_salesperson_no(1);
        c.set_bill_to_name1("CUSTOMER " + std::to_string(number));
        c.set_terms_rec(1);
        c.set_tax_rec(tax_rec);
        c.set_tax_exempt(exempt);
        c.set_discount_pct(discount);
        c.set_credit_limit(limit);
        c.set_balance(balance);
        return c;
    }
    static SalespersonRecord salesperson() {
        SalespersonRecord s;
        s.set_salesperson_no(1);
        s.set_first_name("ANN");
        s.set_last_name("SMITH");
        s.set_bookings(1000);
        s.set_shipments(500);
        s.set_booking_rate(5);
        s.set_shipping_rate(2);
        s.recompute_commission();
        return s;
    }

    // Writes every file. Tests change the installation's options first.
    void write_files() {
        install_.write();
        put("QKCU.DAT",
            file_of<CustomerRecord>({CustomerRecord::reserved(), customer(1001, 100000, 0, 1, "N", 10),
                                     customer(1002, 5000, 4000, 0, "N", 0), customer(1003, 5000, 6000, 0, "N", 0),
                                     customer(1004, 100000, 0, 1, "Y", 0)}));
        put("QKSP.DAT", file_of<SalespersonRecord>({SalespersonRecord::reserved(), salesperson()}));
        TermsRecord net30;
        net30.set_terms_code("N");
        net30.set_description("NET 30");
        net30.set_net_days(30);
        put("QKTM.DAT", file_of<TermsRecord>({TermsRecord::reserved(), net30}));
        SalesTaxRecord oh;
        oh.set_tax_code("OH");
        oh.set_description("OHIO");
        oh.set_tax_rate(6);
        put("QKST.DAT", file_of<SalesTaxRecord>({SalesTaxRecord::reserved(), oh}));
        MarketingAccountRecord inventory, service;
        inventory.set_account_no(inventory_account);
        inventory.set_description("INVENTORY");
        service.set_account_no(200);
        service.set_description("SERVICE");
        put("QKSAC.DAT", file_of<MarketingAccountRecord>({MarketingAccountRecord::reserved(), inventory, service}));
        VolumeDiscountRecord table;
        table.set_item_no("BOLT");
        table.set_break_qty(1, 1);
        table.set_break_price(1, 0.5f);
        table.set_break_qty(2, 100);
        table.set_break_price(2, 0.4f);
        put("QKVD.DAT", file_of<VolumeDiscountRecord>({VolumeDiscountRecord::reserved(), table}));
        ItemRecord bolt_item = item(bolt);
        bolt_item.set_volume_discount_link(1);
        put_record(item_file, bolt, bolt_item);
        put(SalesOrderHeader::file_name, bytes_of(SalesOrderHeader::reserved()));
        put(SalesOrderLine::file_name, bytes_of(SalesOrderLine::reserved()));
        put(NonInventoryRecord::file_name, bytes_of(NonInventoryRecord::reserved()));
        put(SalesOrderLine::free_list_name, bytes_of(FreeRecordEntry::reserved()));
        put(SalesOrderHistoryRecord::file_name, bytes_of(SalesOrderHistoryRecord::reserved()));
        put("QKCH.DAT", bytes_of(CommissionHistoryRecord::reserved()));
    }

    // An open order at header record rec for customer record 1 on the
    // inventory account, with its lines (unit price 10) chained to the
    // order and their items, and the items' quantities on sales orders
    // counted as adding them does.
    void put_order(std::int16_t rec, const std::string& number, const std::vector<LineSpec>& lines,
                   std::int8_t status = 10) {
        SalesOrderHeader h;
        h.set_so_no(number);
        h.set_self_rec(rec);
        h.set_customer_rec(1);
        h.set_account_rec(1);
        h.set_salesperson_rec(1);
        h.set_terms_rec(1);
        h.set_booked_day(55);  // 03/15/96
        h.set_due_day(76);     // 04/15/96
        h.set_inventory_so('Y');
        h.set_printed('N');
        h.set_status(status);
        std::string soln = file(SalesOrderLine::file_name);
        std::int16_t prev = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::int16_t lr = static_cast<std::int16_t>(soln.size() / SalesOrderLine::size);
            SalesOrderLine l;
            l.set_so_rec(rec);
            l.set_item_rec(lines[i].item_rec);
            l.set_line_no(static_cast<std::int16_t>(i + 1));
            l.set_prev_line_link(prev);
            l.set_unit_price(10);
            l.set_qty_ordered(lines[i].ordered);
            l.set_qty_shipped(lines[i].shipped);
            l.set_discount_applies('Y');
            if (prev == 0)
                h.set_first_line_link(lr);
            else {
                SalesOrderLine p = record_at<SalesOrderLine>(soln, prev);
                p.set_next_line_link(lr);
                soln.replace(static_cast<std::size_t>(prev) * SalesOrderLine::size, SalesOrderLine::size, bytes_of(p));
            }
            if (lines[i].item_rec != 0) {
                ItemRecord it = item(lines[i].item_rec);
                if (it.first_so_line_link() == 0) {
                    it.set_first_so_line_link(lr);
                } else {
                    std::int16_t last = it.first_so_line_link();
                    for (SalesOrderLine x = record_at<SalesOrderLine>(soln, last); x.next_item_line_link() != 0;
                         x = record_at<SalesOrderLine>(soln, last))
                        last = x.next_item_line_link();
                    SalesOrderLine p = record_at<SalesOrderLine>(soln, last);
                    p.set_next_item_line_link(lr);
                    soln.replace(static_cast<std::size_t>(last) * SalesOrderLine::size, SalesOrderLine::size,
                                 bytes_of(p));
                    l.set_prev_item_line_link(last);
                }
                if (lines[i].ordered > 0)
                    it.set_qty_on_sales_orders(it.qty_on_sales_orders() + static_cast<std::int32_t>(lines[i].ordered));
                put_record(item_file, lines[i].item_rec, it);
            }
            soln += bytes_of(l);
            prev = lr;
        }
        put(SalesOrderLine::file_name, soln);
        put_record(SalesOrderHeader::file_name, rec, h);
    }

    void put(const std::string& name, const std::string& bytes) { test::write_file(install_.data_file(name), bytes); }
    std::string file(const std::string& name) const { return test::read_file(install_.data_file(name)); }
    template <typename Record>
    void put_record(const std::string& name, int n, const Record& r) {
        std::string bytes = file(name);
        const std::size_t at = static_cast<std::size_t>(n) * Record::size;
        if (bytes.size() < at + Record::size) bytes.resize(at + Record::size, '\0');
        bytes.replace(at, Record::size, bytes_of(r));
        put(name, bytes);
    }
    SalesOrderHeader header(int n) const { return record_at<SalesOrderHeader>(file(SalesOrderHeader::file_name), n); }
    SalesOrderLine line(int n) const { return record_at<SalesOrderLine>(file(SalesOrderLine::file_name), n); }
    ItemRecord item(int n) const { return record_at<ItemRecord>(file(item_file), n); }
    SalespersonRecord salesperson_on_file() const { return record_at<SalespersonRecord>(file("QKSP.DAT"), 1); }
    int records(const std::string& name, std::size_t size) const { return static_cast<int>(file(name).size() / size); }

    // The module from the suite's menu with the keys; "1996-03-15" is today.
    test::RunResult run(const std::string& script) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        return test::run_script("qkmkt", {"1", "0", "QK"}, script, options);
    }

    static constexpr const char* item_file = "QKITEM.DAT";
    test::TempDir dir_;
    suite::Installation install_;
};

}  // namespace qk::e2e
