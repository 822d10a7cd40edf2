/*
 * Cairo turns each painted page into PDF bytes and pushes them through write_to into the ByteSink,
 * so every page must come before finish, which flushes the remainder and tells whether the
 * document as a whole succeeded.
 */
#include "printing/pdf_document.h"

#include <cairo-pdf.h>

namespace qk::printing {

PdfDocument::PdfDocument(ByteSink& out, const FontSet& fonts, const Paper& paper, const std::string& title)
    : out_(out),
      painter_(fonts),
      surface_(cairo_pdf_surface_create_for_stream(&PdfDocument::write_to, this, paper.width, paper.height)),
      cr_(cairo_create(surface_.get())) {
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "qkprint");
}

// A false from the sink becomes a cairo write error. Pages are not checked one by one; finish
// reads the outcome from the surface.
cairo_status_t PdfDocument::write_to(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfDocument*>(closure);
    return self->out_.write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void PdfDocument::page(Page& page) {
    painter_.paint(cr_.get(), page);
    cairo_show_page(cr_.get());
}

bool PdfDocument::finish(std::string& error) {
    // A second call skips the closing steps and only reports the status again.
    if (!finished_) {
        finished_ = true;
        cr_.reset();
        cairo_surface_finish(surface_.get());
    }
    const cairo_status_t status = cairo_surface_status(surface_.get());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = cairo_status_to_string(status);
    return false;
}

}  // namespace qk::printing
