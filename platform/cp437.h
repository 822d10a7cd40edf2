#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qk::cp437 {

// The Unicode character shown for a code page 437 byte. Codes 1-31 and 127
// are the PC's glyphs (smileys, arrows, ...), never control characters;
// code 0 shows as a space.
char32_t to_unicode(std::uint8_t code);
// The code page 437 byte of a Unicode character, if it has one.
std::optional<std::uint8_t> from_unicode(char32_t ch);

// Appends the UTF-8 form of a Unicode character.
void append_utf8(std::string& out, char32_t ch);

}  // namespace qk::cp437
