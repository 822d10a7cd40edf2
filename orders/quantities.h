#pragma once

// Whole-unit arithmetic on the quantities of lines and items. Quantities
// of lines are float32, those of items int32; a damaged record can hold
// any bit pattern, so a value beyond int32 is held at the nearest end and
// one that is no number counts as 0.

#include <cmath>
#include <cstdint>
#include <limits>

namespace qk {

// The quantity truncated toward zero to whole units.
inline std::int32_t whole_units(double q) {
    if (std::isnan(q)) return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (q <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (q >= highest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(q));
}

// a + b, held within int32.
inline std::int32_t add_units(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum);
}

// What is still open of a line: the ordered quantity truncated, less the
// quantity shipped, truncated again. Quantities within a billion, as every
// real line's are, take the direct conversions, whose truncation is the
// same (the difference stays within int32); the checker sums this over
// every line of the order file.
inline std::int32_t open_units(float ordered, float shipped) {
    constexpr float ordinary = 1e9f;
    if (std::fabs(ordered) < ordinary && std::fabs(shipped) < ordinary)
        return static_cast<std::int32_t>(static_cast<double>(static_cast<std::int32_t>(ordered)) -
                                         static_cast<double>(shipped));
    return whole_units(static_cast<double>(whole_units(ordered)) - static_cast<double>(shipped));
}

}  // namespace qk
