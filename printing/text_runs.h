#pragma once

// The text of a page in runs: the characters of one line in one face and
// size, with the blank places between them filled by spaces. Each run is
// drawn as one piece of text that names its characters, spaces included,
// so that a PDF reader finds every space of the line where the printer
// left it, not only a gap it has to guess the width of.

#include <string>
#include <vector>

#include "printing/glyph_placement.h"

namespace qk::printing {

struct TextRun {
    FontKey key;
    std::vector<cairo_glyph_t> glyphs;  // one a place, a space glyph for a blank one
    std::string utf8;                   // the run's text, one character a glyph
};

// The runs of the page's text strikes, line by line from the top and left
// to right. A run of a fixed pitch takes in the blank places up to its next
// character, and to the next run of the line when that starts a whole
// number of its places further on; a proportional run ends at a gap.
std::vector<TextRun> text_runs(const Page& page, const FontSet& fonts);

}  // namespace qk::printing
