#include "printing/page_painter.h"

#include <vector>

#include "printing/glyph_placement.h"
#include "printing/text_runs.h"

namespace qk::printing {

namespace {

// Double strike prints the line a second time a little lower.
constexpr double second_strike_drop = 0.5;
// The rule of underline mode below the baseline, and its thickness.
constexpr double underline_drop = 1.8;
constexpr double underline_thickness = 0.6;

// Each run as one text whose characters, spaces included, are its glyphs.
void show_text(cairo_t* cr, const FontSet& fonts, const std::vector<TextRun>& runs) {
    for (const TextRun& run : runs) {
        use_font(cr, fonts, run.key);
        const cairo_text_cluster_t cluster{static_cast<int>(run.utf8.size()), static_cast<int>(run.glyphs.size())};
        cairo_show_text_glyphs(cr, run.utf8.data(), static_cast<int>(run.utf8.size()), run.glyphs.data(),
                               static_cast<int>(run.glyphs.size()), &cluster, 1, cairo_text_cluster_flags_t{});
    }
}

// Overprints and second strikes, added to the path as outlines.
void add_outlines(cairo_t* cr, const FontSet& fonts, const Page& page) {
    std::vector<PlacedGlyph> outlines;
    for (const Strike& s : page.strikes) {
        if (s.ink == Ink::blank) continue;
        PlacedGlyph p = place(fonts, s);
        if (s.ink == Ink::overprint) outlines.push_back(p);
        if (s.style & style::double_strike) {
            p.glyph.y += second_strike_drop;
            outlines.push_back(p);
        }
    }
    std::vector<cairo_glyph_t> run;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        run.push_back(outlines[i].glyph);
        if (i + 1 < outlines.size() && outlines[i + 1].key == outlines[i].key) continue;
        use_font(cr, fonts, outlines[i].key);
        cairo_glyph_path(cr, run.data(), static_cast<int>(run.size()));
        run.clear();
    }
}

void add_underlines(cairo_t* cr, const Page& page) {
    for (const UnderlineRun& u : page.underlines)
        cairo_rectangle(cr, Paper::left_margin + u.x0 * points_per_unit, line_top(u.y) + baseline + underline_drop,
                        (u.x1 - u.x0) * points_per_unit, underline_thickness);
}

}  // namespace

void PagePainter::paint(cairo_t* cr, const Page& page) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    show_text(cr, fonts_, text_runs(page, fonts_));
    cairo_new_path(cr);
    add_outlines(cr, fonts_, page);
    add_underlines(cr, page);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace qk::printing
