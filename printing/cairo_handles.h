/*
 * Ties each cairo or fontconfig pointer type to its release function through unique_ptr, so
 * leaving a scope or resetting a handle releases the object. The function is a template argument,
 * so the deleter stores nothing.
 */
#pragma once

// Owning handles for the reference-counted objects of cairo and fontconfig.

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace qk::printing {

// A handle takes over a reference its creator already owns; a borrowed pointer needs a reference
// of its own before it is wrapped.
template <typename T, void (*destroy)(T*)>
struct Destroyer {
    void operator()(T* object) const {
        if (object) destroy(object);
    }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, Destroyer<cairo_surface_t, cairo_surface_destroy>>;
using ContextHandle = std::unique_ptr<cairo_t, Destroyer<cairo_t, cairo_destroy>>;
using FontFaceHandle = std::unique_ptr<cairo_font_face_t, Destroyer<cairo_font_face_t, cairo_font_face_destroy>>;
using ScaledFontHandle =
    std::unique_ptr<cairo_scaled_font_t, Destroyer<cairo_scaled_font_t, cairo_scaled_font_destroy>>;
using FontOptionsHandle =
    std::unique_ptr<cairo_font_options_t, Destroyer<cairo_font_options_t, cairo_font_options_destroy>>;
using PatternHandle = std::unique_ptr<FcPattern, Destroyer<FcPattern, FcPatternDestroy>>;

}  // namespace qk::printing
