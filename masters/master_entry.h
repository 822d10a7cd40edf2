#pragma once

// Asking the user for an existing customer or salesperson number or master
// code. Each question starts from an empty entry, with spaces refused and
// letters folded to upper case, and is asked again (with the kind's message
// and the short beep) until the key is on file or the entry is left empty.
// The record found is left in the caller's current record.

#include <cstdint>
#include <string_view>

#include "frame/module.h"
#include "masters/master_records.h"

namespace qk {

// What was entered: the record number (0 when the user left the entry
// empty) and, for the numbered kinds, the number typed.
struct MasterEntry {
    std::int16_t rec = 0;
    std::int32_t number = 0;
};

MasterEntry enter_customer_number(Module& m, CustomerRecord& current,
                                  std::string_view prompt = "\n\r Customer Number");
MasterEntry enter_salesperson_number(Module& m, SalespersonRecord& current,
                                     std::string_view prompt = "\n\r Salesperson Number");

// The code entries for sales tax codes, terms codes and marketing account
// numbers; the prompt is the caller's.
std::int16_t enter_master_code(Module& m, std::string_view prompt, SalesTaxRecord& current);
std::int16_t enter_master_code(Module& m, std::string_view prompt, TermsRecord& current);
MasterEntry enter_master_code(Module& m, std::string_view prompt, MarketingAccountRecord& current);

}  // namespace qk
