/*
 * Turns typed text into checked numbers and numbers back into form text, keeping no state between
 * calls. Reading first marks off the leading number in the text, refuses an exponent behind it,
 * then converts that stretch and checks the range; an empty optional means the caller must refuse
 * the entry. Writing rounds once through exponent notation, then lays the digits out without an
 * exponent, and can cut the result to a number of decimals.
 */
#include "entry/entry_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "ui/input.h"

namespace qk::entry {

namespace {

// The typed number at the start of a text, as the input routines read one:
// blanks, a sign, digits with at most one point (digits only for a whole
// number). `end` is where it stops.
struct NumberText {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool has_digits = false;
};

NumberText number_at_start(std::string_view text, bool decimal) {
    NumberText n;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Blanks are skipped but the sign is kept, because typed_whole looks for it at `begin`.
    n.begin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            n.has_digits = true;
        } else if (decimal && c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    n.end = i;
    return n;
}

// A number written with an exponent ("9E99", "1e-3"): a floating-point
// reader would take the exponent as part of it.
bool has_exponent(std::string_view text, const NumberText& n) {
    // Setting bit 0x20 folds "E" onto "e". A digit must follow, so "5E" and "5E+" still read as 5
    // while "5E2" is refused.
    if (!n.has_digits || n.end >= text.size() || (text[n.end] | 0x20) != 'e') return false;
    std::size_t i = n.end + 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace

std::optional<double> typed_decimal(std::string_view text, double limit) {
    const NumberText n = number_at_start(text, true);
    if (has_exponent(text, n)) return std::nullopt;
    if (!n.has_digits) return 0.0;
    // Only the marked stretch reaches strtod, so it never sees "INF" or a hexadecimal form: "0x1A"
    // gives 0.
    const std::string digits(text.substr(n.begin, n.end - n.begin));
    const double value = std::strtod(digits.c_str(), nullptr);
    // A very long row of digits makes strtod return infinity, which is refused here too.
    if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
    return value;
}

std::optional<std::int32_t> typed_whole(std::string_view text, std::int32_t low, std::int32_t high) {
    const NumberText n = number_at_start(text, false);
    if (has_exponent(text, n)) return std::nullopt;
    // Text without digits counts as 0 and must pass the range as well: with low 1 and high 9 an
    // empty field is refused.
    if (!n.has_digits) return low <= 0 && 0 <= high ? std::optional<std::int32_t>(0) : std::nullopt;
    // Past 2^32 the number is outside every range a field can have.
    std::int64_t value = 0;
    std::size_t i = n.begin;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    for (; i < n.end; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the product above cannot overflow 64 bits however many
        // digits are typed.
        if (value > std::int64_t{1} << 32) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string whole_text(std::int32_t value) { return std::to_string(value); }

std::string whole_text_or_empty(std::int32_t value) { return value == 0 ? std::string() : whole_text(value); }

std::string significant_text(double value, int significant) {
    if (significant < 1) significant = 1;
    if (!std::isfinite(value) || value == 0.0) return "0";
    // The digits and the exponent as the exponent notation rounds them.
    char buffer[64];
    // The precision counts the digits after the point, hence one less than `significant`. 1234.5
    // with 3 digits gives "1.23e+03".
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    std::string text(buffer);
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string whole, fraction;
    if (exponent >= 0) {
        // An exponent of 3 means four places before the point, so the digits "123" are filled up
        // to "1230".
        const std::size_t point = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= point) {
            whole = digits + std::string(point - digits.size(), '0');
        } else {
            whole = digits.substr(0, point);
            fraction = digits.substr(point);
        }
    } else {
        whole = "0";
        // 0.05 has the digit "5" and exponent -2: one zero goes in front and the fraction becomes
        // "05".
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string result = negative ? "-" : "";
    result += whole;
    if (!fraction.empty()) result += "." + fraction;
    return result;
}

std::string decimal_text(double value, int significant, int decimals) {
    std::string text = significant_text(value, significant);
    ui::round_decimal_text(text, decimals);
    return text;
}

}  // namespace qk::entry
