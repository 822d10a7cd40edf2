#pragma once

// "7 Print Sales Order" and "Print Shipped Orders": the sales order
// document on the printer, for orders chosen by number or for every order
// that is new or changed since it was last printed. Each order is marked
// printed (its `printed` flag 'Y') just before its document is printed.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/module.h"
#include "orders/order_reader.h"
#include "records/receiving_location.h"

namespace qk {

inline constexpr const char* print_orders_title = "PRINT NON SHIPPED SALES ORDERS";
inline constexpr const char* print_shipped_orders_title = "PRINT SHIPPED SALES ORDERS";
inline constexpr std::string_view no_billing_location_text =
    "\n\n There isn't a \"Receiving Location\" Number \"1\", it must be the Corporate\n\r Billing address. It is "
    "used to address S/O's, Invoices and Statements if\n\r Preprinted forms are not used.";
inline constexpr std::string_view not_shipped_text = "   This S/O has not been shipped.";

// The menu operation; shipped chooses the shipped orders.
void print_sales_orders(Module& m, bool shipped);

enum class PrintResult {
    printed,
    // The order is no longer on file as it was chosen: nothing was done.
    gone,
    // The mark could not be written (the lock was busy or the write
    // failed; the user was told): nothing was printed.
    not_marked,
    // Marked, but the printer stream failed (the user was told).
    printer_failed,
};

// Marks the order so_no in header record rec printed and prints its
// document (on plain paper under the location, on the pre-printed form
// when location is null). The header is read again under the data lock,
// so the document shows the order as it is on file.
PrintResult print_sales_order(OrderReader& reader, std::int16_t rec, const std::string& so_no,
                              const ReceivingLocationRecord* location);

}  // namespace qk
