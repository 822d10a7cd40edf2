#pragma once

// What the printer puts on one sheet: every character it struck, where and
// in which style, and the underline rules it drew. Positions are in the
// printer's own unit, 1/360 inch, measured from column 1 (the left end of
// the print line) and from the top of form (the top of line 1).

#include <cstdint>
#include <vector>

namespace qk::printing {

constexpr int units_per_inch = 360;

// The type style of a struck character, as bits.
namespace style {
constexpr std::uint16_t emphasized = 1 << 0;      // ESC E: bold strokes
constexpr std::uint16_t italic = 1 << 1;          // ESC 4
constexpr std::uint16_t proportional = 1 << 2;    // ESC p 1: the proportional face and its widths
constexpr std::uint16_t double_strike = 1 << 3;   // ESC G: each dot struck twice, a little lower
constexpr std::uint16_t superscript = 1 << 4;     // ESC S 0: small, in the upper part of the line
constexpr std::uint16_t subscript = 1 << 5;       // ESC S 1: small, in the lower part of the line
constexpr std::uint16_t double_width = 1 << 6;    // ESC W 1 or SO: stretched to twice the width
constexpr std::uint16_t letter_quality = 1 << 7;  // ESC x 1
}  // namespace style

// How a struck character is drawn. Only one character of a place on the
// line carries the text a reader copies out of the page; whatever is
// printed over it (a rule of underscores after a carriage return, the same
// letter again for a darker print) is drawn as outlines, so the page looks
// as printed and its text stays what the line says.
enum class Ink : std::uint8_t {
    text,       // drawn as text
    overprint,  // drawn as outlines over the text of its place
    blank,      // a space: nothing drawn, but the place counts as printed
};

struct Strike {
    std::int32_t x = 0;        // left edge of the character cell
    std::int32_t y = 0;        // top of its print line
    std::int32_t advance = 0;  // width of the cell
    std::uint8_t code = 0;     // the byte as sent, code page 437
    std::uint16_t style = 0;   // style:: bits
    Ink ink = Ink::text;
};

// A stretch of the underline the printer draws in underline mode (ESC -),
// from x0 to x1 on the print line at y.
struct UnderlineRun {
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y = 0;
};

struct Page {
    int number = 0;  // from 1 within the whole input
    std::vector<Strike> strikes;
    std::vector<UnderlineRun> underlines;

    // Anything that leaves a mark on the paper.
    bool has_ink() const {
        if (!underlines.empty()) return true;
        for (const Strike& s : strikes)
            if (s.ink != Ink::blank) return true;
        return false;
    }
};

// Where finished pages go, one at a time, so a long job never has to be
// held whole.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void page(Page& page) = 0;
};

}  // namespace qk::printing
