#include "printing/escape_length.h"

#include <cstdint>

namespace qk::printing {

namespace {

std::uint8_t at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

EscapeLength need(std::size_t bytes) { return {false, bytes, 0, 0, true}; }

EscapeLength done(std::size_t bytes, std::size_t data = 0) { return {true, bytes, data, 0, true}; }

// Commands with a fixed number of parameter bytes after ESC and the
// command letter, by that number.
constexpr std::string_view no_parameters("@012456789<=>#EFGHMOPTg\x0E\x0F");
constexpr std::string_view one_parameter("\x19 !%+-/3AIJNQRSUWahijklmpqrstwx");
constexpr std::string_view two_parameters("$\\?cef");
constexpr std::string_view three_parameters(":X");

// -1 for the commands whose length is not fixed (handled below) and for
// letters the printer does not know.
int fixed_parameters(std::uint8_t command) {
    const char c = static_cast<char>(command);
    if (no_parameters.find(c) != std::string_view::npos) return 0;
    if (one_parameter.find(c) != std::string_view::npos) return 1;
    if (two_parameters.find(c) != std::string_view::npos) return 2;
    if (three_parameters.find(c) != std::string_view::npos) return 3;
    return -1;
}

// ESC D, ESC B, ESC b: a list of values ended by NUL, at most `limit`
// values, starting after `first` bytes.
EscapeLength nul_ended(std::string_view p, std::size_t first, std::size_t limit) {
    for (std::size_t i = first; i < p.size(); ++i) {
        if (at(p, i) == 0) return done(i + 1);
        if (i + 1 - first == limit) return done(i + 1);
    }
    return need(p.size() + 1);
}

// Bytes per column of the bit image modes of ESC *.
std::size_t bytes_per_column(std::uint8_t mode) {
    if (mode >= 64) return 6;
    if (mode >= 32) return 3;
    return 1;
}

// ESC & NUL n m, then for each character from n to m: a0 a1 a2 and 3 x a1
// column bytes (the user-defined characters of 24-pin printers).
EscapeLength user_characters(std::string_view p) {
    if (p.size() < 5) return need(5);
    const int first = at(p, 3);
    const int last = at(p, 4);
    std::size_t pos = 5;
    for (int c = first; c <= last; ++c) {
        if (p.size() < pos + 3) return need(pos + 3);
        pos += 3 + 3 * static_cast<std::size_t>(at(p, pos + 1));
    }
    if (p.size() < pos) return need(pos);
    return done(pos);
}

// ESC . c v h m nL nH: a raster image of m rows of nL + 256 nH dots.
EscapeLength raster_image(std::string_view p) {
    if (p.size() < 8) return need(8);
    const std::size_t row_bytes = (at(p, 6) + 256u * at(p, 7) + 7) / 8;
    const std::size_t unpacked = row_bytes * at(p, 5);
    switch (at(p, 2)) {
    case 0: return done(8, unpacked);
    case 1: return {true, 8, 0, unpacked, true};
    default:
        // Another compression the length of which the header does not tell.
        return {true, 8, 0, 0, false};
    }
}

EscapeLength variable(std::string_view p) {
    const std::uint8_t command = at(p, 1);
    switch (command) {
    case 'C':  // page length in lines, or NUL and inches
        if (p.size() < 3) return need(3);
        return done(at(p, 2) == 0 ? 4 : 3);
    case 'D': return nul_ended(p, 2, 32);
    case 'B': return nul_ended(p, 2, 16);
    case 'b':  // channel, then a list like ESC B
        if (p.size() < 3) return need(3);
        return nul_ended(p, 3, 16);
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // bit images: nL nH, one byte a column
        if (p.size() < 4) return need(4);
        return done(4, at(p, 2) + 256u * at(p, 3));
    case '*':  // bit image: mode nL nH
        if (p.size() < 5) return need(5);
        return done(5, bytes_per_column(at(p, 2)) * (at(p, 3) + 256u * at(p, 4)));
    case '^':  // 9-pin graphics: mode nL nH, two bytes a column
        if (p.size() < 5) return need(5);
        return done(5, 2u * (at(p, 3) + 256u * at(p, 4)));
    case '(':  // extended commands: letter nL nH and that many parameter bytes
        if (p.size() < 5) return need(5);
        return done(5, at(p, 3) + 256u * at(p, 4));
    case '&': return user_characters(p);
    case '.': return raster_image(p);
    default: return {true, 2, 0, 0, false};
    }
}

}  // namespace

EscapeLength escape_length(std::string_view prefix) {
    if (prefix.size() < 2) return need(2);
    const int fixed = fixed_parameters(at(prefix, 1));
    if (fixed >= 0) {
        const std::size_t bytes = 2 + static_cast<std::size_t>(fixed);
        return prefix.size() < bytes ? need(bytes) : done(bytes);
    }
    const EscapeLength length = variable(prefix);
    // A parameter seen only now may make the command longer than the prefix.
    if (length.complete && length.bytes > prefix.size()) return need(length.bytes);
    return length;
}

}  // namespace qk::printing
