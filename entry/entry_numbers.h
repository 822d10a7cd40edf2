#pragma once

// The conversions between form texts and the numbers of the records.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qk::entry {

// The largest magnitude a float field of a record holds: quantities,
// prices, rates and percentages are stored as float.
inline constexpr double float_limit = std::numeric_limits<float>::max();
inline constexpr std::int32_t int16_low = std::numeric_limits<std::int16_t>::min();
inline constexpr std::int32_t int16_high = std::numeric_limits<std::int16_t>::max();
inline constexpr std::int32_t int32_high = std::numeric_limits<std::int32_t>::max();

// The checked conversions of typed numbers, for every place a number is
// typed. A text is read as the input routines read a number (leading
// blanks, a sign, the digits, the first other character ends it; a text
// without digits, "INF" and "NAN" among them, is 0), but nothing comes
// back for a number written with an exponent ("9E99", "1e-3") or for a
// value its field cannot hold: a decimal whose magnitude is above `limit`,
// a whole number outside low..high. The caller refuses the entry then, so
// no typed text ever stores an infinite or not-a-number value.
std::optional<double> typed_decimal(std::string_view text, double limit = float_limit);
std::optional<std::int32_t> typed_whole(std::string_view text, std::int32_t low, std::int32_t high);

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
