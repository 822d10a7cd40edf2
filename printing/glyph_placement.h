#pragma once

// Where and how big a struck character is drawn: its face, its size (the
// width of its pitch, the height of the printer's characters) and the
// position of its glyph on the sheet, in points.

#include <cairo.h>

#include <cstdint>

#include "printing/font_set.h"
#include "printing/page.h"

namespace qk::printing {

constexpr double points_per_unit = 72.0 / units_per_inch;
// The baseline of a character below the top of its print line.
constexpr double baseline = 8.5;

// A face at one size: glyphs of one key are drawn together.
struct FontKey {
    int face = 0;
    double xx = 0;  // horizontal scale of the em, in points
    double yy = 0;  // vertical scale of the em, in points
    bool operator==(const FontKey&) const = default;
};

struct PlacedGlyph {
    FontKey key;
    cairo_glyph_t glyph;
};

// The top of a print line on the sheet.
double line_top(std::int32_t y);

// The glyph of the strike as drawn; `code` other than the strike's own
// (a space to fill a gap) takes the strike's place and style.
PlacedGlyph place(const FontSet& fonts, const Strike& s);
PlacedGlyph place(const FontSet& fonts, const Strike& s, std::uint8_t code, std::int32_t x);

void use_font(cairo_t* cr, const FontSet& fonts, const FontKey& key);

}  // namespace qk::printing
