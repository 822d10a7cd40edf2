/*
 * Maps PC text attributes to what a curses terminal can show. choose_tier settles the tier,
 * pair_layout numbers its colour pairs, pair_colors gives the colours of a pair, and look_of turns
 * an attribute into a pair number and flags. The last two need the same layout, or cells get wrong
 * colours.
 */
#include "platform/terminal_colors.h"

namespace qk::terminal {

ColorTier choose_tier(bool has_colors, int colors, int pairs, bool no_color) {
    if (no_color || !has_colors) return ColorTier::mono;
    if (colors >= 16 && pairs >= 256) return ColorTier::sixteen_bright;
    if (colors >= 16 && pairs >= 128) return ColorTier::sixteen;
    if (colors >= 8 && pairs >= 64) return ColorTier::eight;
    return ColorTier::mono;
}

PairLayout pair_layout(ColorTier tier, int pairs) {
    PairLayout layout;
    switch (tier) {
    case ColorTier::mono: return layout;
    case ColorTier::eight: layout.foregrounds = 8; layout.backgrounds = 8; break;
    case ColorTier::sixteen: layout.foregrounds = 16; layout.backgrounds = 8; break;
    case ColorTier::sixteen_bright: layout.foregrounds = 16; layout.backgrounds = 16; break;
    }
    // Pair 0 is the terminal's default pair; use it only when every other
    // pair is spoken for.
    layout.first_pair = pairs > layout.count() ? 1 : 0;
    return layout;
}

PairColors pair_colors(const PairLayout& layout, int index) {
    PairColors c;
    // Undoes pair_number: with 8 foregrounds and index 9, background 1 and foreground 6. A mono
    // layout has 0 foregrounds and must not come here.
    c.pc_bg = index / layout.foregrounds;
    c.pc_fg = (index % layout.foregrounds) ^ 7;
    c.curses_fg = pc_to_curses_color(c.pc_fg);
    c.curses_bg = pc_to_curses_color(c.pc_bg);
    return c;
}

CellLook look_of(std::uint8_t attribute, ColorTier tier, const PairLayout& layout, bool blink_available) {
    int fg = attribute & 0x0F;
    int bg = (attribute >> 4) & 0x07;
    bool blink = (attribute & 0x80) != 0;
    CellLook look;
    if (tier == ColorTier::mono) {
        // Light backgrounds read as reverse video, bright text as bold.
        look.reverse = bg != 0;
        look.bold = fg >= 8;
        look.blank = fg == 0 && bg == 0;
        look.blink = blink && blink_available && !look.blank;
        return look;
    }
    if (blink) {
        // Without blinking, background 1 becomes 9 in the tier with 16 backgrounds; the others
        // drop the bit, having no pairs for it.
        if (blink_available)
            look.blink = true;
        else if (tier == ColorTier::sixteen_bright)
            bg += 8;
    }
    if (tier == ColorTier::eight) {
        // Bold is taken before the mask. Unmasked, foreground 14 would give offset 14 ^ 7 = 9,
        // among the next background's pairs.
        look.bold = fg >= 8;
        fg &= 7;
    }
    look.pair = pair_number(layout, fg, bg);
    return look;
}

}  // namespace qk::terminal
