#pragma once

// Filling the master forms from their records, and their checks. A check
// first clears the error marks of its form, converts every field into the
// record as it goes (the entry writes the record only when nothing was
// rejected) and returns -1 (an empty key on add: the entry is finished),
// 0 (accepted) or 1 (fields marked).

#include "frame/module.h"
#include "masters/master_forms.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"

namespace qk {

void load_customer_form(Module& m, CustomerForm& form, const CustomerRecord& r, bool adding);
int check_customer_form(Module& m, CustomerForm& form, CustomerRecord& r, bool adding);

void load_salesperson_form(SalespersonForm& form, const SalespersonRecord& r);
int check_salesperson_form(Module& m, SalespersonForm& form, SalespersonRecord& r, bool adding);

void load_account_form(AccountForm& form, const MarketingAccountRecord& r);
int check_account_form(Module& m, AccountForm& form, MarketingAccountRecord& r, bool adding);

void load_sales_tax_form(SalesTaxForm& form, const SalesTaxRecord& r);
int check_sales_tax_form(Module& m, SalesTaxForm& form, SalesTaxRecord& r, bool adding);

void load_terms_form(TermsForm& form, const TermsRecord& r);
int check_terms_form(Module& m, TermsForm& form, TermsRecord& r, bool adding);

// A key number below 1 stands for no record: record 0 and empty records
// carry 0, and a negative number would be a key no list or prompt can reach.
inline bool usable_key(std::int32_t number) { return number >= 1; }

}  // namespace qk
