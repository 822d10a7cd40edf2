/*
 * Turns a strike, held in printer units, into a cairo glyph with its font size and its position in
 * points, and selects that font for drawing.
 */
#include "printing/glyph_placement.h"

#include "printing/paper.h"

namespace qk::printing {

namespace {

// Superscripts and subscripts are two thirds high, in the upper and the
// lower part of the line.
constexpr double superscript_rise = 3.0;
// Added to y, which grows down the sheet; the rise above is subtracted.
constexpr double subscript_drop = 1.5;
constexpr double script_scale = 2.0 / 3.0;

}  // namespace

double line_top(std::int32_t y) { return Paper::top_margin + y * points_per_unit; }

PlacedGlyph place(const FontSet& fonts, const Strike& s) { return place(fonts, s, s.code, s.x); }

PlacedGlyph place(const FontSet& fonts, const Strike& s, std::uint8_t code, std::int32_t x) {
    PlacedGlyph p;
    p.key.face = FontSet::face_number(s.style);
    const bool wide = s.style & style::double_width;
    // A fixed-pitch em is stretched until the glyph's advance fills the strike's: 36 units are 7.2
    // points, and over an advance of 0.6 em that gives an em 12 points wide. Proportional text has
    // no such cell and is doubled explicitly.
    p.key.xx = (s.style & style::proportional) ? FontSet::em_points * (wide ? 2 : 1)
                                               : s.advance * points_per_unit / fonts.mono_advance();
    p.key.yy = FontSet::em_points;
    double y = line_top(s.y) + baseline;
    if (s.style & (style::superscript | style::subscript)) {
        // Only the height shrinks, so the columns keep their width.
        p.key.yy *= script_scale;
        y += (s.style & style::superscript) ? -superscript_rise : subscript_drop;
    }
    p.glyph.index = fonts.glyph(p.key.face, code);
    p.glyph.x = Paper::left_margin + x * points_per_unit;
    p.glyph.y = y;
    return p;
}

void use_font(cairo_t* cr, const FontSet& fonts, const FontKey& key) {
    cairo_set_font_face(cr, fonts.face(key.face));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, key.xx, key.yy);
    cairo_set_font_matrix(cr, &matrix);
}

}  // namespace qk::printing
