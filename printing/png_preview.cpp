/*
 * Each page is drawn into an image in memory by PagePainter, the class that also paints the PDF,
 * and then stored as a numbered PNG. The first failed write is kept in error_, and later pages are
 * passed over.
 */
#include "printing/png_preview.h"

#include <cmath>
#include <cstdio>

namespace qk::printing {

SurfaceHandle page_image(const Page& page, const FontSet& fonts, const Paper& paper, double dpi) {
    // The painter works in points, 72 to the inch: at 96 dpi the scale is 4/3, and a letter sheet
    // of 612 x 792 points becomes 816 x 1056 pixels.
    const double scale = dpi / 72.0;
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                     static_cast<int>(std::lround(paper.width * scale)),
                                                     static_cast<int>(std::lround(paper.height * scale))));
    ContextHandle cr(cairo_create(surface.get()));
    // A new image starts out black, so black text would not show without this white ground.
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    FontOptionsHandle options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr.get(), options.get());
    PagePainter(fonts).paint(cr.get(), page);
    cr.reset();
    cairo_surface_flush(surface.get());
    return surface;
}

std::string PngPreviews::file_name(const std::string& prefix, int page_number) {
    char number[16];
    // Three digits are a minimum: page 7 gives -007.png, page 1000 gives -1000.png. Ten digits
    // still fit the buffer with the terminator.
    std::snprintf(number, sizeof number, "-%03d.png", page_number);
    return prefix + number;
}

void PngPreviews::page(Page& page) {
    if (!error_.empty()) return;
    const SurfaceHandle image = page_image(page, fonts_, paper_, dpi_);
    const std::string path = file_name(prefix_, page.number);
    const cairo_status_t status = cairo_surface_write_to_png(image.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) error_ = "cannot write " + path + ": " + cairo_status_to_string(status);
}

}  // namespace qk::printing
