/*
 * Builds a small installation in a temporary directory and runs the sales module on it. The
 * constructor writes the suite's files, and SetUp then alternates program runs with files written
 * whole from record types. A record's number is its position in its file, with the reserved record
 * at 0. The orders, lines, items and masters refer to each other by those numbers, so moving one
 * record means changing each link to it. Derived fixtures call this SetUp first and then put their
 * own files over the result, and tests read back through file, record and printed.
 */
#pragma once

// An installation for closing orders and listing the history: the suite's
// files from the suite library, the module's files made by the "ZZ" launch
// mode, then master records and three orders with their lines written here
// from their record types, and the line free list rebuilt by the "UD"
// launch mode. Order entry is not needed to make them.
//
//   QKSON.DAT  1 A100 shipped complete: customer 1, terms D, lines 1 (item 1,
//                     BOLT) and 2 (non-inventory 1); its sales order item
//                     is item 2, which links back to it
//              2 B200 partially shipped: customer 1, line 3 (item 1)
//              3 C300 shipped complete, non-inventory: customer 2 (tax
//                     exempt), no terms, line 4 (non-inventory 2)
//   Item 1's line chain: line 1, then line 3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/customer.h"
#include "records/history.h"
#include "records/item.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "suite/installation.h"
#include "tests/e2e/maintenance_fixture.h"
#include "tests/support/program_run.h"

namespace qk::e2e {

class HistoryRun : public ::testing::Test {
protected:
    // Passed to the program as QK_TODAY. It has to lie inside the 1996 calendar the constructor
    // sets up.
    static constexpr const char* today = "1996-05-14";

    HistoryRun() : install_(dir_.path()) {
        // The order of the items matters: BOLT becomes record 1 and SO-A100 record 2, the numbers
        // that the lines, order_a100 and write_orders use. Account number 100 is the INVENTORY
        // account of write_masters.
        install_.company_name("ACME TOOLS")
            .inventory_account_no(100)
            .calendar({1996, 1}, {1996, 12})
            .item({"BOLT", "HEX BOLT"})
            .item({"SO-A100", "SALES ORDER A100"})
            .write();
    }

    void SetUp() override {
        // Both launch modes get an empty script and must end with exit code 1. A fatal failure
        // here returns from SetUp, and the test body is then not run on a half-made installation.
        ASSERT_EQ(run("", {"1", "0", "ZZ"}).exit_code, 1);
        write_masters();
        write_orders();
        // Runs last because write_orders replaces QKSOLN.DAT whole; a free list built before that
        // would not match the lines now in the file.
        ASSERT_EQ(run("", {"1", "0", "UD"}).exit_code, 1);
    }

    // --- the records ----------------------------------------------------

    static CustomerRecord customer(const char* name, const char* exempt, std::int16_t terms_rec) {
        CustomerRecord c;
        // The number is the code of the name's first letter: TWELVE INC gets 84 ('T') and FIFTEEN
        // LTD 70 ('F'). Another customer starting with T or F would get a number already in use.
        c.set_customer_no(static_cast<std::int16_t>(name[0]));
        c.set_bill_to_name1(name);
        c.set_ship_to_name1(name);
        c.set_salesperson_no(7);
        // 0 stands for no terms, as for FIFTEEN LTD; 1 is the one terms record of write_masters.
        c.set_terms_rec(terms_rec);
        // Exempt customers point to the tax record too; only the exempt flag sets them apart.
        c.set_tax_rec(1);
        c.set_tax_exempt(exempt);
        c.set_credit_limit(10000);
        return c;
    }

    static SalesOrderHeader order_a100() {
        SalesOrderHeader h;
        h.set_so_no("A100");
        h.set_customer_rec(1);
        h.set_account_rec(1);
        h.set_salesperson_rec(1);
        h.set_terms_rec(1);
        // One half of a two-way link: write_orders sets the link of item record 2 back to order 1.
        // Change both together.
        h.set_so_item_rec(2);
        h.set_first_line_link(1);
        h.set_ship_via("UPS GROUND");
        h.set_fob("DETROIT");
        h.set_customer_po_no("PO-4711");
        h.set_entered_by("JANE");
        h.set_our_order_no("OUR-1");
        h.set_remarks("RUSH");
        // Shop days, not days of the month. With weekdays counted from January 1st, 5 is 01/05/96,
        // 10 is 01/12/96 and 12 is 01/16/96.
        h.set_booked_day(5);
        h.set_due_day(10);
        h.set_shipped_day(12);
        h.set_discount_pct(10);
        h.set_price(150.00);
        h.set_discount(10.00);
        h.set_sales_tax(8.40);
        h.set_shipping(12.50);
        // Nothing here computes the total, so it has to be kept in step by hand: 150.00 - 10.00 +
        // 8.40 + 12.50 = 160.90.
        h.set_total(160.90);
        h.set_material_cost(40.25);
        h.set_labor_cost(20.50);
        // Exactly halfway between two cents and exact in binary, so where it is shown with two
        // decimals the rounding rule alone decides the last digit.
        h.set_overhead_cost(10.125);
        h.set_inventory_so('Y');
        h.set_printed('Y');
        h.set_revision(2);
        h.set_status(SalesOrderStatus::shipped_complete);
        return h;
    }
    // Terms, sales order item, dates and costs are not set and keep the defaults of a new record.
    static SalesOrderHeader order_b200() {
        SalesOrderHeader h;
        h.set_so_no("B200");
        h.set_customer_rec(1);
        h.set_account_rec(1);
        h.set_salesperson_rec(1);
        h.set_first_line_link(3);
        h.set_price(99.00);
        h.set_total(99.00);
        h.set_inventory_so('Y');
        h.set_status(SalesOrderStatus::partially_shipped);
        return h;
    }
    static SalesOrderHeader order_c300() {
        SalesOrderHeader h;
        h.set_so_no("C300");
        h.set_customer_rec(2);
        h.set_account_rec(2);
        h.set_salesperson_rec(1);
        h.set_first_line_link(4);
        h.set_ship_via("OUR TRUCK");
        h.set_entered_by("BOB");
        h.set_booked_day(20);
        h.set_due_day(25);
        h.set_shipped_day(30);
        h.set_price(500.00);
        h.set_shipping(25.00);
        // 500.00 plus 25.00 shipping; the customer is exempt, so no tax is set.
        h.set_total(525.00);
        h.set_labor_cost(300.00);
        h.set_inventory_so('N');
        h.set_status(SalesOrderStatus::shipped_complete);
        return h;
    }

    // A link or record number of 0 means none, and callers give either an item or a non-inventory
    // record. The previous and next links chain the lines of one order; the chain through an
    // item's lines is set by the caller afterwards.
    static SalesOrderLine line(std::int16_t so_rec, std::int16_t item_rec, std::int16_t nonstock_rec, std::int16_t prev,
                               std::int16_t next, std::int16_t line_no) {
        SalesOrderLine l;
        l.set_so_rec(so_rec);
        l.set_item_rec(item_rec);
        l.set_nonstock_rec(nonstock_rec);
        l.set_prev_line_link(prev);
        l.set_next_line_link(next);
        l.set_line_no(line_no);
        // Each line gets the same price and quantities; the amounts in the order headers are set
        // on their own and not summed from these.
        l.set_unit_price(15);
        l.set_qty_ordered(10);
        l.set_qty_shipped(10);
        l.set_discount_applies('Y');
        return l;
    }
    static NonInventoryRecord text(const char* item_no, const char* description) {
        NonInventoryRecord r;
        r.set_item_no(item_no);
        r.set_description(description);
        return r;
    }

    void write_masters() {
        put("QKCU.DAT", file_of<CustomerRecord>({CustomerRecord::reserved(), customer("TWELVE INC", "N", 1),
                                                 customer("FIFTEEN LTD", "Y", 0)}));
        SalespersonRecord smith;
        // Customers name the salesperson by this number, 7, while the orders use the record
        // number, 1.
        smith.set_salesperson_no(7);
        smith.set_last_name("SMITH");
        smith.set_first_name("ANN");
        put("QKSP.DAT", file_of<SalespersonRecord>({SalespersonRecord::reserved(), smith}));
        MarketingAccountRecord inventory;
        inventory.set_account_no(100);
        inventory.set_description("INVENTORY");
        MarketingAccountRecord service;
        service.set_account_no(200);
        service.set_description("SERVICE");
        put("QKSAC.DAT", file_of<MarketingAccountRecord>({MarketingAccountRecord::reserved(), inventory, service}));
        TermsRecord terms;
        terms.set_terms_code("D");
        terms.set_description("2% 10 NET 30");
        terms.set_discount_pct(2);
        terms.set_discount_days(10);
        terms.set_net_days(30);
        put("QKTM.DAT", file_of<TermsRecord>({TermsRecord::reserved(), terms}));
        SalesTaxRecord tax;
        tax.set_tax_code("IL");
        tax.set_tax_rate(6.25f);
        put("QKST.DAT", file_of<SalesTaxRecord>({SalesTaxRecord::reserved(), tax}));
    }

    void write_orders() {
        put("QKSON.DAT",
            file_of<SalesOrderHeader>({SalesOrderHeader::reserved(), order_a100(), order_b200(), order_c300()}));
        SalesOrderLine bolt = line(1, 1, 0, 0, 2, 1);
        // Item 1's chain crosses orders: record 1 of A100 points on to record 3 of B200, which
        // points back.
        bolt.set_next_item_line_link(3);
        SalesOrderLine other_bolt = line(2, 1, 0, 0, 0, 1);
        other_bolt.set_prev_item_line_link(1);
        put("QKSOLN.DAT", file_of<SalesOrderLine>({SalesOrderLine::reserved(), bolt, line(1, 0, 1, 1, 0, 2), other_bolt,
                                                   line(3, 0, 2, 0, 0, 1)}));
        put("QKSONI.DAT",
            file_of<NonInventoryRecord>(
                {NonInventoryRecord::reserved(), text("FREIGHT", "FREIGHT CHARGE"), text("SERVICE", "INSTALLATION")}));
        // The item file is changed rather than made anew, so the other fields the suite library
        // wrote for the two items stay as they are.
        std::string items = file("QKITEM.DAT");
        ItemRecord bolt_item = record_at<ItemRecord>(items, 1);
        bolt_item.set_first_so_line_link(1);
        ItemRecord so_item = record_at<ItemRecord>(items, 2);
        so_item.set_so_link(1);
        // Keeps record 0 as it was and appends the two changed items. Records after 2 would be
        // dropped, so a third item in the constructor needs adding here.
        put("QKITEM.DAT", items.substr(0, ItemRecord::size) + bytes_of(bolt_item) + bytes_of(so_item));
    }

    // --- running and reading --------------------------------------------

    void put(const std::string& name, const std::string& bytes) { test::write_file(install_.data_file(name), bytes); }
    std::string file(const std::string& name) const { return test::read_file(install_.data_file(name)); }
    // Reads the file again on each call, so it shows what the latest run left. Orders and masters
    // start at n = 1.
    template <typename Record>
    Record record(const std::string& name, int n) const {
        return record_at<Record>(file(name), n);
    }

    // Each call starts the program anew on the same directory, so files left by one run are the
    // input of the next. The default arguments start the module normally; SetUp swaps the third
    // for a launch mode.
    test::RunResult run(const std::string& script, std::vector<std::string> args = {"1", "0", "QK"}) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", today}, {"QK_PRINTER", printer_file()}};
        return test::run_script("qkmkt", args, script, options);
    }
    std::string printer_file() const { return printer_dir_ / "printer.prn"; }
    std::string printed() const { return test::read_file(printer_file()); }

    // Must stay declared before install_, which is built from its path; members are constructed in
    // order of declaration.
    test::TempDir dir_;
    test::TempDir printer_dir_;
    suite::Installation install_;
};

}  // namespace qk::e2e
