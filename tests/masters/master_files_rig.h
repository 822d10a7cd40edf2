#pragma once

// A module over a small set of master files, for the tests of the forms
// that look records up: customers 15 (record 1, within its credit limit)
// and 16 (record 2, over it), salesperson 7, accounts 100 and 200, terms N,
// tax code IL, a calendar of 1996 with today 03/15/96; the inventory
// account is 100.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <span>
#include <string>

#include "entry/form_engine.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"
#include "suite/calendar_file.h"
#include "tests/frame/item_test_rig.h"

namespace qk::test {

inline CustomerRecord rig_customer(std::int16_t number, float balance) {
    CustomerRecord c;
    c.set_customer_no(number);
    c.set_salesperson_no(7);
    c.set_bill_to_name1("ACME");
    c.set_terms_rec(1);
    c.set_discount_pct(2.25f);
    c.set_finance_charge_pct(1.5f);
    c.set_credit_limit(5000);
    c.set_balance(balance);
    c.set_tax_exempt("Y");
    return c;
}

class MasterFilesTest : public ::testing::Test {
protected:
    explicit MasterFilesTest(const std::string& keys = "") : rig_(keys) {
        rig_.m().clock().set_today({1996, 3, 15});
        suite::write_calendar(rig_.path("QKCAL.DAT"), suite::build_calendar({{1996, 1}, {1996, 12}, {}, 1}));
        rig_.m().display.calendar_path = rig_.path("QKCAL.DAT");
        write_records_file<CustomerRecord>(
            rig_.path("QKCU.DAT"), {CustomerRecord::reserved(), rig_customer(15, 0), rig_customer(16, 6000)});
        SalespersonRecord s;
        s.set_salesperson_no(7);
        write_records_file<SalespersonRecord>(rig_.path("QKSP.DAT"), {SalespersonRecord::reserved(), s});
        MarketingAccountRecord a100, a200;
        a100.set_account_no(100);
        a200.set_account_no(200);
        write_records_file<MarketingAccountRecord>(rig_.path("QKSAC.DAT"),
                                                   {MarketingAccountRecord::reserved(), a100, a200});
        TermsRecord n;
        n.set_terms_code("N");
        write_records_file<TermsRecord>(rig_.path("QKTM.DAT"), {TermsRecord::reserved(), n});
        SalesTaxRecord il;
        il.set_tax_code("IL");
        il.set_tax_rate(0.1f);
        write_records_file<SalesTaxRecord>(rig_.path("QKST.DAT"), {SalesTaxRecord::reserved(), il});
        rig_.m().config.set_inventory_account_no(100);
    }

    // The fields of a form whose error mark is set.
    static std::set<int> marked(std::span<const entry::FieldDescriptor> form) {
        std::set<int> out;
        for (std::size_t i = 0; i < form.size(); ++i)
            if (form[i].error_mark != 0) out.insert(static_cast<int>(i));
        return out;
    }

    ModuleRig rig_;
};

}  // namespace qk::test
