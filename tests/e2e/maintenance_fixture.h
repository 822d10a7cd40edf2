#pragma once

// An installation for the master file maintenance runs: the suite's files
// from the suite library, and the module's files written here from their
// record types (record 0 first) with a few master records, one open order
// and one invoice that refer to them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commissions/commission_history_file.h"
#include "records/customer.h"
#include "records/history.h"
#include "records/invoice.h"
#include "records/marketing_account.h"
#include "records/sales_order.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "suite/installation.h"
#include "tests/support/program_run.h"
#include "tests/support/record_files.h"

namespace qk::e2e {

using test::bytes_of;
using test::file_of;

// Record n of a file's bytes.
template <typename Record>
Record record_at(const std::string& file_bytes, int n) {
    return test::record_in<Record>(file_bytes, n);
}

// Customers 12 (record 1) and 15 (record 2); salesperson 7; terms N (record
// 1) and C (record 2); sales tax IL (record 1); accounts 100 (the inventory
// account), 200 and 300. Customer 15, the open order and the invoice use
// terms C; the open order uses customer 15, account 200 and salesperson 7.
class MaintenanceRun : public ::testing::Test {
public:
    static constexpr std::int16_t inventory_account = 100;

    // The whole installation of these runs, through install (for the runs
    // that build one of their own, as the fault sweeps do).
    static void write_installation(suite::Installation& install) {
        configure(install);
        install.write();
        write_module_files(install);
    }

protected:
    MaintenanceRun() : install_(dir_.path()) { configure(install_); }

    static void configure(suite::Installation& install) {
        install.company_name("ACME TOOLS").inventory_account_no(inventory_account).calendar({1996, 1}, {1996, 12});
    }

    static CustomerRecord customer_12() {
        CustomerRecord c;
        c.set_customer_no(12);
        c.set_salesperson_no(7);
        c.set_bill_to_name1("TWELVE INC");
        c.set_ship_to_name1("TWELVE INC");
        c.set_terms_rec(1);
        c.set_tax_rec(1);
        c.set_tax_exempt("N");
        c.set_credit_limit(1000);
        return c;
    }
    static CustomerRecord customer_15() {
        CustomerRecord c;
        c.set_customer_no(15);
        c.set_salesperson_no(7);
        c.set_bill_to_name1("FIFTEEN LTD");
        c.set_bill_to_street("1 BILL ST");
        c.set_bill_to_city_st("BILLTOWN, OH");
        c.set_ship_to_name1("FIFTEEN WAREHOUSE");
        c.set_ship_to_street("9 SHIP RD");
        c.set_ship_to_city_st("SHIPTON, OH");
        c.set_ship_to_zip("44101");
        c.set_terms_rec(2);
        c.set_tax_exempt("Y");
        c.set_discount_pct(2.5f);
        c.set_finance_charge_pct(1.5f);
        c.set_credit_limit(5000);
        c.set_balance(1234.5f);
        return c;
    }
    static SalespersonRecord salesperson_7() {
        SalespersonRecord s;
        s.set_salesperson_no(7);
        s.set_first_name("ANN");
        s.set_last_name("SMITH");
        return s;
    }
    static TermsRecord terms(const char* code, const char* description, std::int16_t net) {
        TermsRecord t;
        t.set_terms_code(code);
        t.set_description(description);
        t.set_net_days(net);
        return t;
    }
    static SalesTaxRecord tax_il() {
        SalesTaxRecord t;
        t.set_tax_code("IL");
        t.set_description("ILLINOIS");
        t.set_tax_rate(6.25f);
        return t;
    }
    static MarketingAccountRecord account(std::int16_t number, const char* description) {
        MarketingAccountRecord a;
        a.set_account_no(number);
        a.set_description(description);
        return a;
    }

    void SetUp() override {
        install_.write();
        write_module_files(install_);
    }

    static void write_module_files(suite::Installation& install) {
        const auto put = [&install](const std::string& name, const std::string& bytes) {
            test::write_file(install.data_file(name), bytes);
        };
        put("QKCU.DAT", file_of<CustomerRecord>({CustomerRecord::reserved(), customer_12(), customer_15()}));
        put("QKSP.DAT", file_of<SalespersonRecord>({SalespersonRecord::reserved(), salesperson_7()}));
        put("QKTM.DAT",
            file_of<TermsRecord>({TermsRecord::reserved(), terms("N", "NET 30", 30), terms("C", "CASH", 0)}));
        put("QKST.DAT", file_of<SalesTaxRecord>({SalesTaxRecord::reserved(), tax_il()}));
        put("QKSAC.DAT", file_of<MarketingAccountRecord>({MarketingAccountRecord::reserved(),
                                                          account(inventory_account, "INVENTORY"),
                                                          account(200, "SERVICE"), account(300, "SPARE")}));
        SalesOrderHeader order;
        order.set_so_no("A100");
        order.set_customer_rec(2);
        order.set_account_rec(2);
        order.set_salesperson_rec(1);
        order.set_terms_rec(2);
        order.set_status(SalesOrderStatus::open);
        put("QKSON.DAT", file_of<SalesOrderHeader>({SalesOrderHeader::reserved(), order}));
        put("QKSOHIN.DAT", bytes_of(SalesOrderHistoryRecord::reserved()));
        put("QKCH.DAT", bytes_of(CommissionHistoryRecord::reserved()));
        InvoiceHeader invoice;
        invoice.set_terms_rec(2);
        put("QKINV.DAT", test::read_file(install.data_file("QKINV.DAT")) + bytes_of(invoice));
    }

    void put(const std::string& name, const std::string& bytes) { test::write_file(install_.data_file(name), bytes); }
    std::string file(const std::string& name) const { return test::read_file(install_.data_file(name)); }

    // The module from the suite's menu: "1", "0", "QK", with the keys.
    test::RunResult run(const std::string& script) {
        test::RunOptions options;
        options.directory = dir_.path();
        options.env = {{"QK_TODAY", "1996-03-15"}};
        return test::run_script("qkmkt", {"1", "0", "QK"}, script, options);
    }

    test::TempDir dir_;
    suite::Installation install_;
};

// Colours of the default colour set.
inline constexpr int main_text_colour = 0x1E;
inline constexpr int input_text_colour = 0x70;

}  // namespace qk::e2e
