#pragma once

// Asking the user for an existing customer or salesperson number or master
// code. Each question starts from an empty entry, with spaces refused and
// letters folded to upper case, and is asked again (with the kind's message
// and the short beep) until the key is on file or the entry is left empty.

#include <cstdint>
#include <string_view>

#include "frame/module.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/sales_tax.h"
#include "records/salesperson.h"
#include "records/terms.h"

namespace qk {

// What was entered: the record number (0 when the user left the entry
// empty), for the numbered kinds the number typed, and the record found
// (all zero for an empty entry).
template <typename Record>
struct MasterEntry {
    std::int16_t rec = 0;
    std::int32_t number = 0;
    Record record;
};

MasterEntry<CustomerRecord> enter_customer_number(Module& m, std::string_view prompt = "\n\r Customer Number");
MasterEntry<SalespersonRecord> enter_salesperson_number(Module& m,
                                                        std::string_view prompt = "\n\r Salesperson Number");

// The code entries for sales tax codes, terms codes and marketing account
// numbers; the prompt is the caller's.
//     const auto e = enter_master_code<TermsRecord>(m, "\n\r Change Terms Code");
template <typename Record>
MasterEntry<Record> enter_master_code(Module& m, std::string_view prompt);
template <>
MasterEntry<SalesTaxRecord> enter_master_code(Module& m, std::string_view prompt);
template <>
MasterEntry<TermsRecord> enter_master_code(Module& m, std::string_view prompt);
template <>
MasterEntry<MarketingAccountRecord> enter_master_code(Module& m, std::string_view prompt);

}  // namespace qk
