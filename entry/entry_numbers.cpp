#include "entry/entry_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "ui/input.h"

namespace qk::entry {

std::int32_t whole_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            value = std::numeric_limits<std::int32_t>::max();
            break;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

double decimal_value(std::string_view text) {
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

std::string whole_text(std::int32_t value) { return std::to_string(value); }

std::string whole_text_or_empty(std::int32_t value) { return value == 0 ? std::string() : whole_text(value); }

std::string significant_text(double value, int significant) {
    if (significant < 1) significant = 1;
    if (!std::isfinite(value) || value == 0.0) return "0";
    // The digits and the exponent as the exponent notation rounds them.
    char buffer[64];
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
        const std::size_t point = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= point) {
            whole = digits + std::string(point - digits.size(), '0');
        } else {
            whole = digits.substr(0, point);
            fraction = digits.substr(point);
        }
    } else {
        whole = "0";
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
