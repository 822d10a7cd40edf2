#pragma once

// Draws a printed page with cairo: each character in its face, at its
// pitch's width and the printer's character height, on its print line;
// overprints and the second pass of double strike as outlines; the
// underline of underline mode as a rule.

#include <cairo.h>

#include "printing/font_set.h"
#include "printing/page.h"
#include "printing/paper.h"

namespace qk::printing {

class PagePainter {
public:
    explicit PagePainter(const FontSet& fonts) : fonts_(fonts) {}

    // Draws on a context whose unit is the point, with the sheet's top left
    // corner at the origin.
    void paint(cairo_t* cr, const Page& page) const;

private:
    const FontSet& fonts_;
};

}  // namespace qk::printing
