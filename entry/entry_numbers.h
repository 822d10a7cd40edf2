#pragma once

// The conversions between form texts and the numbers of the records.

#include <cstdint>
#include <string>
#include <string_view>

namespace qk::entry {

// A typed whole number: leading blanks and a sign allowed, reading stops at
// the first other character; empty (or no digits) gives 0.
std::int32_t whole_value(std::string_view text);
// A typed decimal number read the same way as a floating-point number.
double decimal_value(std::string_view text);

// A whole number as the form shows it.
std::string whole_text(std::int32_t value);
// As whole_text, but empty for 0.
std::string whole_text_or_empty(std::int32_t value);

// The shortest plain decimal text (no exponent, no trailing zeros) with at
// most `significant` significant digits.
std::string significant_text(double value, int significant);
// significant_text cut to `decimals` decimals by the decimal-text rounding
// of the input routines (shorter texts stay as they are).
std::string decimal_text(double value, int significant, int decimals);

}  // namespace qk::entry
