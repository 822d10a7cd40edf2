#pragma once

// A PDF of printed pages, written page by page as they come, with the fonts
// embedded.

#include <string>

#include "printing/byte_sink.h"
#include "printing/cairo_handles.h"
#include "printing/page_painter.h"

namespace qk::printing {

class PdfDocument : public PageSink {
public:
    PdfDocument(ByteSink& out, const FontSet& fonts, const Paper& paper, const std::string& title);
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void page(Page& page) override;
    // Writes the rest of the file; false, with what went wrong, when any of
    // it could not be made or written.
    bool finish(std::string& error);

private:
    static cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length);

    ByteSink& out_;
    PagePainter painter_;
    SurfaceHandle surface_;
    ContextHandle cr_;
    bool finished_ = false;
};

}  // namespace qk::printing
