#pragma once

// How long an ESC/P escape sequence is. The printer reads a sequence to its
// end whether or not it acts on it, so a command the print filter does not
// render must still be passed over by its full length, graphics data and
// all, or its parameters would print as characters.

#include <cstddef>
#include <string_view>

namespace qk::printing {

struct EscapeLength {
    // False: the prefix is too short to tell; ask again once it holds
    // `bytes` bytes (always more than it holds now).
    bool complete = false;
    // Complete: the bytes of the command with its parameters, all in the
    // prefix.
    std::size_t bytes = 0;
    // Data that follows the command and is passed over unread (graphics).
    std::size_t data = 0;
    // Run-length coded raster data that follows the command and unpacks to
    // this many bytes (ESC . with compression 1); passed over unread.
    std::size_t packed_data = 0;
    // The printer knows the command (its length is its own, not a guess).
    bool known = true;
};

// The length of the escape sequence at the start of prefix, which begins
// with ESC.
EscapeLength escape_length(std::string_view prefix);

}  // namespace qk::printing
