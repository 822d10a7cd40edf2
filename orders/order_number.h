#pragma once

// The question for a sales order number: a new number, refused while it is
// an open order or in the history, or the number of an open order.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/module.h"
#include "records/sales_order.h"

namespace qk {

enum class NumberWanted { new_number, existing };

inline constexpr std::string_view number_in_history_text = "\n\r This Sales Order number is in History.";
inline constexpr std::string_view number_in_use_text = "\n\r This Sales Order number is already in use.";
inline constexpr std::string_view number_not_valid_text = "\n\r This is not a valid Sales Order number.";

// Asks (the question in front of a field of 10 characters, spaces refused)
// until the number is acceptable or the entry is left empty. Returns the
// record of the existing order, which is then in header; 0 for an empty
// entry and for an accepted new number. The number typed is left in
// number_text (empty when the entry was left empty).
std::int16_t prompt_so_number(Module& m, NumberWanted wanted, std::string_view question, std::string& number_text,
                              SalesOrderHeader& header);

}  // namespace qk
