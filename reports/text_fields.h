#pragma once

// A report line built field by field as printf would write it ("%-10s",
// "%8s", "%3d", "%10.2f"), for reports that write a line for every one of
// tens of thousands of records. The line lives in a buffer of the size the
// caller gives, which must hold the longest line its fields can make.

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

namespace qk {

// The longest double in fixed notation: 309 digits, a sign, the point and
// the decimals.
inline constexpr std::size_t fixed_text_room = 330;

template <std::size_t Capacity>
class TextLine {
public:
    void clear() { size_ = 0; }
    std::string_view view() const { return {chars_.data(), size_}; }

    void text(std::string_view s) {
        std::memcpy(chars_.data() + size_, s.data(), s.size());
        size_ += s.size();
    }
    // Padded to the width on the right ("%-Ns") or on the left ("%Ns"); a
    // longer text is written whole.
    void left(std::string_view s, std::size_t width) {
        text(s);
        pad(s.size(), width);
    }
    void right(std::string_view s, std::size_t width) {
        pad(s.size(), width);
        text(s);
    }
    // "%Nd".
    void number(long value, std::size_t width) {
        std::array<char, 24> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        right({digits.data(), static_cast<std::size_t>(end - digits.data())}, width);
    }
    // "%N.Df", rounded as printf rounds.
    void fixed(double value, std::size_t width, int decimals) {
        if (decimals == 2 && cents(value, width)) return;
        std::array<char, fixed_text_room> digits;
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals).ptr;
        right({digits.data(), static_cast<std::size_t>(end - digits.data())}, width);
    }

private:
    // Amounts of money, the common case, without the general conversion:
    // value x 100 is exact in a long double of 64 bits of mantissa (53 bits
    // times the 7 of 100), and rounding it to a whole number with ties to
    // even is what printf does with the exact value. False for an amount
    // beyond that range (the general conversion writes it).
    // llrintl rounds in the current rounding mode, as nearbyintl does (the
    // programs never leave the default, to nearest with ties to even), but
    // without saving and restoring the floating-point environment around
    // it, which made nearbyintl the largest single cost of a report line.
    bool cents(double value, std::size_t width) {
        if constexpr (std::numeric_limits<long double>::digits < 60) return false;
        if (!(std::fabs(value) < 1e15)) return false;
        const long long whole = std::llrintl(static_cast<long double>(value) * 100);
        std::array<char, 24> digits;
        char* end = std::to_chars(digits.data(), digits.data() + digits.size(), whole < 0 ? -whole : whole).ptr;
        std::size_t count = static_cast<std::size_t>(end - digits.data());
        std::array<char, 28> text;
        std::size_t n = 0;
        if (std::signbit(value)) text[n++] = '-';
        if (count < 3) {
            // 0.05 is "5": the leading zeros of the cents.
            std::memmove(digits.data() + (3 - count), digits.data(), count);
            std::memset(digits.data(), '0', 3 - count);
            count = 3;
        }
        std::memcpy(text.data() + n, digits.data(), count - 2);
        n += count - 2;
        text[n++] = '.';
        text[n++] = digits[count - 2];
        text[n++] = digits[count - 1];
        right({text.data(), n}, width);
        return true;
    }

    void pad(std::size_t used, std::size_t width) {
        if (used >= width) return;
        std::memset(chars_.data() + size_, ' ', width - used);
        size_ += width - used;
    }

    std::array<char, Capacity> chars_;
    std::size_t size_ = 0;
};

}  // namespace qk
