#pragma once

// The question for the number of an open sales order, as the inquiry, the
// reports and the printing of orders ask it.

#include <optional>
#include <string>
#include <string_view>

#include "frame/module.h"
#include "records/sales_order.h"
#include "records/record.h"

namespace qk {

inline constexpr std::string_view not_an_order_text = "\n\r This is not a valid Sales Order number.";

// Asks with the question (at most 10 characters, no spaces) until an open
// order's number is typed, refusing any other with the message and a beep;
// nothing when the entry is left empty. number_text holds what was typed.
std::optional<Found<SalesOrderHeader>> prompt_existing_order(Module& m, std::string_view question,
                                                             std::string& number_text);

}  // namespace qk
