#include "printing/page_painter.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace qk::printing {

namespace {

constexpr double points_per_unit = 72.0 / units_per_inch;
// The baseline of a character below the top of its print line, and how far
// superscripts rise and subscripts sink, which are two thirds high.
constexpr double baseline = 8.5;
constexpr double superscript_rise = 3.0;
constexpr double subscript_drop = 1.5;
constexpr double script_scale = 2.0 / 3.0;
// Double strike prints the line a second time a little lower.
constexpr double second_strike_drop = 0.5;
// The rule of underline mode below the baseline, and its thickness.
constexpr double underline_drop = 1.8;
constexpr double underline_thickness = 0.6;

// A face at one size: glyphs of one key are drawn together.
struct FontKey {
    int face = 0;
    double xx = 0;
    double yy = 0;
    bool operator==(const FontKey&) const = default;
};

struct Placed {
    FontKey key;
    cairo_glyph_t glyph;
};

double line_top(std::int32_t y) { return Paper::top_margin + y * points_per_unit; }

Placed place(const FontSet& fonts, const Strike& s) {
    Placed p;
    p.key.face = FontSet::face_number(s.style);
    const bool wide = s.style & style::double_width;
    p.key.xx = (s.style & style::proportional) ? FontSet::em_points * (wide ? 2 : 1)
                                               : s.advance * points_per_unit / fonts.mono_advance();
    p.key.yy = FontSet::em_points;
    double y = line_top(s.y) + baseline;
    if (s.style & (style::superscript | style::subscript)) {
        p.key.yy *= script_scale;
        y += (s.style & style::superscript) ? -superscript_rise : subscript_drop;
    }
    p.glyph.index = fonts.glyph(p.key.face, s.code);
    p.glyph.x = Paper::left_margin + s.x * points_per_unit;
    p.glyph.y = y;
    return p;
}

void use_font(cairo_t* cr, const FontSet& fonts, const FontKey& key) {
    cairo_set_font_face(cr, fonts.face(key.face));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, key.xx, key.yy);
    cairo_set_font_matrix(cr, &matrix);
}

// Runs of glyphs of one font, drawn as text or added to the path.
template <typename Draw>
void in_runs(cairo_t* cr, const FontSet& fonts, const std::vector<Placed>& placed, Draw draw) {
    std::vector<cairo_glyph_t> run;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        run.push_back(placed[i].glyph);
        if (i + 1 < placed.size() && placed[i + 1].key == placed[i].key) continue;
        use_font(cr, fonts, placed[i].key);
        draw(run);
        run.clear();
    }
}

// The text strikes in reading order (line by line, left to right), so that
// a viewer copies the text out line by line.
std::vector<const Strike*> text_in_reading_order(const Page& page) {
    std::vector<const Strike*> text;
    for (const Strike& s : page.strikes)
        if (s.ink == Ink::text) text.push_back(&s);
    std::stable_sort(text.begin(), text.end(),
                     [](const Strike* a, const Strike* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
    return text;
}

}  // namespace

void PagePainter::paint(cairo_t* cr, const Page& page) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);

    std::vector<Placed> text;
    std::vector<Placed> outlines;
    for (const Strike* s : text_in_reading_order(page)) text.push_back(place(fonts_, *s));
    for (const Strike& s : page.strikes) {
        if (s.ink == Ink::blank) continue;
        Placed p = place(fonts_, s);
        if (s.ink == Ink::overprint) outlines.push_back(p);
        if (s.style & style::double_strike) {
            p.glyph.y += second_strike_drop;
            outlines.push_back(p);
        }
    }

    in_runs(cr, fonts_, text, [cr](const std::vector<cairo_glyph_t>& run) {
        cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
    });
    cairo_new_path(cr);
    in_runs(cr, fonts_, outlines, [cr](const std::vector<cairo_glyph_t>& run) {
        cairo_glyph_path(cr, run.data(), static_cast<int>(run.size()));
    });
    for (const UnderlineRun& u : page.underlines)
        cairo_rectangle(cr, Paper::left_margin + u.x0 * points_per_unit, line_top(u.y) + baseline + underline_drop,
                        (u.x1 - u.x0) * points_per_unit, underline_thickness);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace qk::printing
