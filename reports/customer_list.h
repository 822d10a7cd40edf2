#pragma once

// "I Customer Number": customers with their bill-to and ship-to addresses,
// numbers, terms and sales tax codes, either the whole file in bill-to name
// order or picked one by one by number, on the screen or the printer.
// Nothing is written.

#include <string>

#include "frame/module.h"
#include "records/customer.h"

namespace qk {

inline constexpr const char* customer_list_title = "CUSTOMER NUMBER LIST";
inline constexpr const char* partial_customer_list_title = "PARTIAL CUSTOMER NUMBER LIST";
inline constexpr const char* customer_list_headings =
    "\n\r Bill to Address                  Ship to Address             Number  SalesPer "
    "\n\r                                                             TermsCd   STaxCd  \n\r";
// Customers to a screen page and to a printed page (whole file).
inline constexpr int customer_list_screen_items = 3;
inline constexpr int customer_list_print_items = 8;

void list_customers(Module& m);

// The lines of one customer: four, or five when either second name line
// holds something. The codes are those of the customer's terms and sales
// tax records.
std::string customer_list_block(const CustomerRecord& customer, const std::string& terms_code,
                                const std::string& tax_code);
// The same lines appended to block, for a listing that writes thousands.
void append_customer_list_block(std::string& block, const CustomerRecord& customer, const std::string& terms_code,
                                const std::string& tax_code);

}  // namespace qk
