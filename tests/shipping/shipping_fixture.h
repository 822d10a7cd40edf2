#pragma once

// An installation with open orders to ship: the suite's files from the
// suite library (items, work orders, invoices, calendar), the orders with
// their lines, and the master files the shipment reads, written here from
// their record types.
//
// Items: 1 BOLT and 2 NUT (stock items with costs), 3 SETUP (item type 3:
// costs but no stock), 4 SO-A300 (the item of order A300, built on work
// order 2), 5 STEEL, 6 PAINT, 7 WIRE (its components).
// Work orders: 1 OTHER1 (PAINT 3/0), 2 for SO-A300 (STEEL 5/5, PAINT 4/4,
// WIRE 5/2; its PAINT allocation lies in the middle of PAINT's list),
// 3 OTHER2 (PAINT 6/1). Allocation records 1-5 in that order.
// Orders: 1 A100 (open, lines BOLT 10, NUT 5, a non-inventory FREIGHT 2),
// 2 A200 (partially shipped: BOLT 4 with 1 shipped, SETUP 1, a BOLT return
// of -2), 3 A300 (open, line BOLT 2, its item SO-A300), 4 A400 (no lines),
// 5 A500 (shipped complete).
// Salesperson 1 (record 1), customers 1 (taxed at 6.25 %) and 2 (exempt),
// terms 1 (NET 30); a history file with its record 0 only.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/data_lock.h"
#include "records/allocation.h"
#include "records/customer.h"
#include "records/free_list.h"
#include "records/history.h"
#include "records/invoice.h"
#include "records/item.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "records/work_order.h"
#include "suite/installation.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"

namespace qk::test {

class ShippingFixture {
public:
    enum Item : std::int16_t { bolt = 1, nut, setup, so_a300, steel, paint, wire };
    enum Order : std::int16_t { a100 = 1, a200, a300, a400, a500 };
    static constexpr double a100_price = 1200.0;

    ShippingFixture() : install_(dir_.path()) {
        install_.company_name("ACME TOOLS").calendar({1996, 1}, {1996, 12}).accounting(true, 500);
        add_items();
        add_work_orders();
        add_orders();
    }

    suite::Installation& install() { return install_; }
    const suite::Installation& install() const { return install_; }
    const std::string& main_dir() const { return dir_.path(); }
    std::string data_dir() const { return install_.data_path(); }
    std::string path(const std::string& name) const { return install_.data_file(name); }

    // Writes everything: the suite's files, the orders, the masters.
    void write() {
        install_.write();
        put("QKSP.DAT", file_of<SalespersonRecord>({SalespersonRecord::reserved(), salesperson()}));
        put("QKCU.DAT", file_of<CustomerRecord>({CustomerRecord::reserved(), customer(1, "N"), customer(2, "Y")}));
        put("QKST.DAT", file_of<SalesTaxRecord>({SalesTaxRecord::reserved(), sales_tax()}));
        put("QKTM.DAT", file_of<TermsRecord>({TermsRecord::reserved(), terms()}));
        put(SalesOrderHistoryRecord::file_name, bytes_of(SalesOrderHistoryRecord::reserved()));
    }

    void put(const std::string& name, const std::string& bytes) const { write_file(path(name), bytes); }
    std::string file(const std::string& name) const { return read_file(path(name)); }

    template <typename Record>
    Record get(const std::string& name, int n) const {
        return record_in<Record>(file(name), n);
    }
    // Changes record n of a written file in place.
    template <typename Record, typename Change>
    void patch(const std::string& name, int n, Change change) const {
        Record r = get<Record>(name, n);
        change(r);
        std::string bytes = file(name);
        bytes.replace(static_cast<std::size_t>(n) * Record::size, Record::size, bytes_of(r));
        put(name, bytes);
    }

    SalesOrderHeader header(int n) const { return get<SalesOrderHeader>(SalesOrderHeader::file_name, n); }
    SalesOrderLine line(int n) const { return get<SalesOrderLine>(SalesOrderLine::file_name, n); }
    ItemRecord item(int n) const { return get<ItemRecord>("QKITEM.DAT", n); }
    SalespersonRecord salesperson_on_file() const { return get<SalespersonRecord>("QKSP.DAT", 1); }
    AllocationRecord allocation(int n) const { return get<AllocationRecord>("QKAL.DAT", n); }
    WorkOrderRecord work_order(int n) const { return get<WorkOrderRecord>("QKWO.DAT", n); }
    InvoiceHeader invoice(int n) const { return get<InvoiceHeader>("QKINV.DAT", n); }
    InvoiceLine invoice_line(int n) const { return get<InvoiceLine>("QKINVLN.DAT", n); }
    // The line record of the order's k-th line (from 1), as the fixture laid them out.
    static int line_rec(Order order, int k) {
        static const std::map<int, int> first = {{a100, 1}, {a200, 4}, {a300, 7}};
        return first.at(order) + k - 1;
    }

    // Every data file of the data directory with its bytes (the lock file
    // of the locked sections is no data).
    using Files = std::map<std::string, std::string>;
    Files snapshot() const {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
            const std::string name = entry.path().filename().string();
            if (name != DataLock::file_name) files[name] = read_file(entry.path().string());
        }
        return files;
    }
    // The names of the files that differ between two snapshots (or are in
    // one only).
    static std::vector<std::string> changed_files(const Files& before, const Files& after) {
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : after)
            if (!before.contains(name) || before.at(name) != bytes) changed.push_back(name);
        for (const auto& [name, bytes] : before)
            if (!after.contains(name)) changed.push_back(name);
        return changed;
    }

    static SalespersonRecord salesperson() {
        SalespersonRecord s;
        s.set_salesperson_no(1);
        s.set_first_name("JANE");
        s.set_last_name("DOUGLAS");
        s.set_bookings(5000);
        s.set_shipments(100);
        s.set_booking_rate(5);
        s.set_shipping_rate(2.5f);
        s.recompute_commission();
        return s;
    }

private:
    static CustomerRecord customer(std::int16_t number, const char* exempt) {
        CustomerRecord c;
        c.set_customer_no(number);
        c.set_bill_to_name1(number == 1 ? "TWELVE INC" : "FIFTEEN LTD");
        c.set_salesperson_no(1);
        c.set_terms_rec(1);
        c.set_tax_rec(1);
        c.set_tax_exempt(exempt);
        c.set_credit_limit(100000);
        return c;
    }
    static SalesTaxRecord sales_tax() {
        SalesTaxRecord t;
        t.set_tax_code("OH");
        t.set_description("OHIO");
        t.set_tax_rate(6.25f);
        return t;
    }
    static TermsRecord terms() {
        TermsRecord t;
        t.set_terms_code("N");
        t.set_description("NET 30");
        t.set_net_days(30);
        return t;
    }

    void add_items() {
        suite::ItemSpec bolt{"BOLT", "HEX BOLT"};
        bolt.material_cost = 1.0f;
        bolt.material_cost_2 = 0.5f;
        bolt.labor_cost = 2.0f;
        bolt.labor_cost_2 = 0.25f;
        bolt.overhead_cost = 0.5f;
        bolt.overhead_cost_2 = 0.125f;
        bolt.qty_on_hand = 100;
        bolt.qty_used = 7;
        suite::ItemSpec nut{"NUT", "HEX NUT"};
        nut.material_cost = 0.25f;
        nut.labor_cost = 0.5f;
        nut.qty_on_hand = 50;
        suite::ItemSpec setup{"SETUP", "MACHINE SETUP"};
        setup.item_type = 3;
        setup.material_cost = 4;
        setup.labor_cost = 8;
        setup.overhead_cost = 2;
        setup.qty_on_hand = 3;
        suite::ItemSpec so_item{"SO-A300", "Sales Order Number"};
        so_item.item_type = 2;
        so_item.class_no = ItemRecord::sales_order_class;
        suite::ItemSpec steel{"STEEL", "STEEL BAR"};
        steel.material_cost = 3;
        steel.labor_cost_2 = 1;
        steel.qty_allocated = 10;
        suite::ItemSpec paint{"PAINT", "RED PAINT"};
        paint.material_cost = 2;
        paint.overhead_cost = 0.5f;
        paint.qty_allocated = 20;
        suite::ItemSpec wire{"WIRE", "COPPER WIRE"};
        wire.material_cost = 1.5f;
        wire.labor_cost = 0.5f;
        wire.qty_allocated = 30;
        install_.items({bolt, nut, setup, so_item, steel, paint, wire});
    }

    void add_work_orders() {
        install_.work_order({"OTHER1", 0, {{paint, 3, 0}}, 0});
        install_.work_order({"SO-A300 BUILD", so_a300, {{steel, 5, 5}, {paint, 4, 4}, {wire, 5, 2}}, 1});
        install_.work_order({"OTHER2", 0, {{paint, 6, 1}}, 0});
    }

    static SalesOrderHeader order_header(const char* so_no, std::int16_t customer, std::int8_t status) {
        SalesOrderHeader h;
        h.set_so_no(so_no);
        h.set_customer_rec(customer);
        h.set_account_rec(1);
        h.set_salesperson_rec(1);
        h.set_terms_rec(1);
        h.set_ship_via("UPS GROUND");
        h.set_fob("DAYTON");
        h.set_customer_po_no("PO-77");
        h.set_entered_by("JD");
        h.set_our_order_no("OUR-1");
        h.set_remarks("RUSH");
        h.set_booked_day(20);
        h.set_due_day(40);
        h.set_inventory_so('Y');
        h.set_printed('Y');
        h.set_status(status);
        return h;
    }

    void add_orders() {
        SalesOrderHeader a100 = order_header("A100", 1, 10);
        a100.set_price(a100_price);
        a100.set_sales_tax(75);
        a100.set_total(1275);
        install_.sales_order(
            {a100,
             {{bolt, "", "", 10, 0, 100}, {nut, "", "", 5, 0, 20}, {0, "FREIGHT", "FREIGHT CHARGE", 2, 0, 50, 'N'}}});
        SalesOrderHeader a200 = order_header("A200", 2, 20);
        a200.set_price(500);
        a200.set_total(510);
        a200.set_shipping(10);
        a200.set_shipped_day(25);
        a200.set_material_cost(1.5);
        install_.sales_order(
            {a200, {{bolt, "", "", 4, 1, 100, 'Y', 25}, {setup, "", "", 1, 0, 120}, {bolt, "", "", -2, 0, 100}}});
        SalesOrderHeader a300 = order_header("A300", 1, 10);
        a300.set_so_item_rec(so_a300);
        a300.set_price(200);
        a300.set_total(200);
        install_.sales_order({a300, {{bolt, "", "", 2, 0, 100}}});
        install_.sales_order({order_header("A400", 1, 10), {}});
        install_.sales_order({order_header("A500", 1, 60), {{nut, "", "", 1, 1, 20}}});
    }

    TempDir dir_;
    suite::Installation install_;
};

}  // namespace qk::test
