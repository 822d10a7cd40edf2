#pragma once

// Pictures of printed pages: PNG files for a preview, one a page.

#include <string>

#include "printing/cairo_handles.h"
#include "printing/page_painter.h"

namespace qk::printing {

// The page drawn on white paper at the resolution, in dots an inch.
SurfaceHandle page_image(const Page& page, const FontSet& fonts, const Paper& paper, double dpi);

// Writes PREFIX-001.png, PREFIX-002.png, ... as the pages come.
class PngPreviews : public PageSink {
public:
    static constexpr double default_dpi = 96;

    PngPreviews(const FontSet& fonts, const Paper& paper, std::string prefix, double dpi = default_dpi)
        : fonts_(fonts), paper_(paper), prefix_(std::move(prefix)), dpi_(dpi) {}

    void page(Page& page) override;
    // The first file that could not be written, if any.
    const std::string& error() const { return error_; }

    static std::string file_name(const std::string& prefix, int page_number);

private:
    const FontSet& fonts_;
    Paper paper_;
    std::string prefix_;
    double dpi_;
    std::string error_;
};

}  // namespace qk::printing
