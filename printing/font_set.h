#pragma once

// The faces the pages are drawn with, found through fontconfig: DejaVu Sans
// Mono for the fixed pitches (regular, bold, oblique, bold oblique) and
// DejaVu Sans for proportional spacing, with the glyph of every code page
// 437 character looked up once.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "printing/cairo_handles.h"
#include "printing/escp_interpreter.h"

namespace qk::printing {

// Gives back what fontconfig and cairo keep of fonts for the whole process
// (their caches and the configuration), once no cairo object is left: the
// end of a program or test run that drew pages, so that nothing of it is
// left for a leak checker to find.
void release_font_caches();

class FontSet : public ProportionalWidths {
public:
    static constexpr const char* mono_family = "DejaVu Sans Mono";
    static constexpr const char* proportional_family = "DejaVu Sans";
    // Height of the printer's characters, in points: the em of the face.
    static constexpr double em_points = 11.0;

    // The faces, or nullptr with a message naming what is missing.
    static std::unique_ptr<FontSet> load(std::string& error);

    // Faces by their number: 1 bold, 2 oblique, 4 proportional.
    static int face_number(std::uint16_t style_bits);
    cairo_font_face_t* face(int number) const { return faces_[static_cast<std::size_t>(number)].face.get(); }
    unsigned long glyph(int number, std::uint8_t code) const {
        return faces_[static_cast<std::size_t>(number)].glyphs[code];
    }
    // The advance of every glyph of the monospaced face, in ems.
    double mono_advance() const { return mono_advance_; }

    int width(std::uint8_t code, bool emphasized) const override;

private:
    struct Face {
        PatternHandle pattern;
        FontFaceHandle face;
        std::array<unsigned long, 256> glyphs{};
        std::array<int, 256> widths{};  // at em_points, in 1/360 inch
    };

    FontSet() = default;
    bool load_face(int number, std::string& error);

    std::array<Face, 8> faces_;
    double mono_advance_ = 0.6;
};

}  // namespace qk::printing
