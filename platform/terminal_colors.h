#pragma once

#include <cstdint>

// How PC text attributes are shown on a curses terminal. Kept free of curses
// calls so the mapping can be checked on its own.
namespace qk::terminal {

// What the terminal can show, chosen once at start-up.
enum class ColorTier {
    mono,            // no colours (or NO_COLOR): bold, reverse and blink only
    eight,           // 8 colours: bright foregrounds as bold
    sixteen,         // 16 colours, 16x8 pairs
    sixteen_bright,  // 16 colours, 16x16 pairs: bright backgrounds stand in for blink
};

// The tier for a terminal with this many colours and colour pairs.
ColorTier choose_tier(bool has_colors, int colors, int pairs, bool no_color);

// PC colour numbers put blue in bit 0 and red in bit 2; curses has them the
// other way round. The intensity bit (3) stays where it is.
constexpr int pc_to_curses_color(int pc) { return (pc & 0b1010) | ((pc & 1) << 2) | ((pc >> 2) & 1); }

// The colour pairs a tier uses.
struct PairLayout {
    int foregrounds = 0;  // 8 or 16
    int backgrounds = 0;  // 8 or 16
    int first_pair = 0;   // 0 when pair 0 itself must hold light grey on black
    int count() const { return foregrounds * backgrounds; }
};
PairLayout pair_layout(ColorTier tier, int pairs);

// The pair for a PC foreground (0-15, or 0-7 in the 8-colour tier) on a PC
// background. Light grey on black is the lowest pair, so that a terminal
// with exactly as many pairs as needed can use its default pair for it.
constexpr int pair_number(const PairLayout& layout, int pc_fg, int pc_bg) {
    return layout.first_pair + pc_bg * layout.foregrounds + (pc_fg ^ 7);
}

// The curses colours of a PC foreground/background of the layout.
struct PairColors {
    int pc_fg = 0;
    int pc_bg = 0;
    int curses_fg = 0;
    int curses_bg = 0;
};
// The colours of the index-th pair of the layout (index 0 .. count()-1).
PairColors pair_colors(const PairLayout& layout, int index);

// How one attribute byte is drawn.
struct CellLook {
    int pair = 0;          // colour pair (0 in the mono tier)
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool blank = false;    // nothing visible (black on black): draw a space
    bool operator==(const CellLook&) const = default;
};

// blink_available: the terminal can blink text (otherwise the blink bit
// gives a bright background where the tier has them).
CellLook look_of(std::uint8_t attribute, ColorTier tier, const PairLayout& layout, bool blink_available);

}  // namespace qk::terminal
