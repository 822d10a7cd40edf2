/*
 * Checks the way from a PC text attribute to what curses draws. choose_tier settles how many
 * colours can be used, pair_layout divides the terminal's pairs among that tier's colour
 * combinations, and pair_number and pair_colors convert between a combination and its pair.
 * look_of then takes the tier and the layout and gives a cell its pair and its bold, blink,
 * reverse and blank flags. Terminal properties go in as plain numbers and flags, so no curses
 * screen has to be opened.
 */
#include "platform/terminal_colors.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

namespace qk::terminal {
namespace {

// The two palettes number red and blue the other way round: PC colour 1 is blue and 4 is red,
// while ncurses has COLOR_RED as 1 and COLOR_BLUE as 4. The step of 8 to the bright half carries
// over, so PC 9 must give COLOR_BLUE + 8.
TEST(TerminalColors, PcColoursBecomeTheSameCursesColours) {
    // PC order: black, blue, green, cyan, red, magenta, brown, light grey.
    const int expected[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    for (int pc = 0; pc < 8; ++pc) {
        EXPECT_EQ(pc_to_curses_color(pc), expected[pc]) << "pc colour " << pc;
        EXPECT_EQ(pc_to_curses_color(pc + 8), expected[pc] + 8) << "bright pc colour " << pc + 8;
    }
}

TEST(TerminalColors, TierFollowsWhatTheTerminalOffers) {
    struct Case {
        bool has_colors;
        int colors;
        int pairs;
        bool no_color;
        ColorTier tier;
    };
    // The limits are foregrounds times backgrounds: 8 x 8 needs 64 pairs, 16 x 8 needs 128 and 16
    // x 16 needs 256. So 16 colours with 64 pairs drop to eight, and 8 colours with 63 pairs, one
    // short, drop to mono. NO_COLOR wins even over 256 colours and 65536 pairs.
    const Case cases[] = {
        {true, 256, 65536, false, ColorTier::sixteen_bright},
        {true, 16, 256, false, ColorTier::sixteen_bright},
        {true, 16, 128, false, ColorTier::sixteen},
        {true, 16, 64, false, ColorTier::eight},
        {true, 8, 64, false, ColorTier::eight},
        {true, 8, 63, false, ColorTier::mono},
        {true, 256, 65536, true, ColorTier::mono},
        {false, 0, 0, false, ColorTier::mono},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose_tier(c.has_colors, c.colors, c.pairs, c.no_color), c.tier)
            << c.colors << " colours, " << c.pairs << " pairs, NO_COLOR " << c.no_color;
}

TEST(TerminalColors, EveryColourCombinationHasItsOwnPairWithinTheTerminalsPairs) {
    struct Case {
        ColorTier tier;
        int pairs;
    };
    // Each tier is tried with just enough pairs and with more, since an exact fit has to use pair
    // 0 as well, while spare pairs let the numbering start above it.
    for (const Case c : {Case{ColorTier::eight, 64}, Case{ColorTier::eight, 256}, Case{ColorTier::sixteen, 128},
                         Case{ColorTier::sixteen, 200}, Case{ColorTier::sixteen_bright, 256},
                         Case{ColorTier::sixteen_bright, 65536}}) {
        PairLayout layout = pair_layout(c.tier, c.pairs);
        std::set<int> used;
        for (int bg = 0; bg < layout.backgrounds; ++bg) {
            for (int fg = 0; fg < layout.foregrounds; ++fg) {
                // pair_number includes layout.first_pair, while pair_colors takes an index counted
                // from it, hence the subtraction. The two must undo each other, or a cell would
                // show colours other than those asked for.
                int pair = pair_number(layout, fg, bg);
                EXPECT_GE(pair, 0);
                EXPECT_LT(pair, c.pairs);
                EXPECT_TRUE(used.insert(pair).second) << "pair " << pair << " used twice";
                // The pair's colours are the ones asked for.
                PairColors colors = pair_colors(layout, pair - layout.first_pair);
                EXPECT_EQ(colors.pc_fg, fg);
                EXPECT_EQ(colors.pc_bg, bg);
                EXPECT_EQ(colors.curses_fg, pc_to_curses_color(fg));
                EXPECT_EQ(colors.curses_bg, pc_to_curses_color(bg));
            }
        }
        EXPECT_EQ(static_cast<int>(used.size()), layout.count());
        // Pair 0 is only taken when nothing else is left, and then for light
        // grey on black (the default pair the console sets to it).
        if (c.pairs > layout.count())
            EXPECT_EQ(used.count(0), 0u);
        else
            EXPECT_EQ(pair_number(layout, 7, 0), 0);
    }
}

TEST(TerminalColors, AttributesLookAsOnThePc) {
    const PairLayout eight = pair_layout(ColorTier::eight, 64);
    const PairLayout sixteen = pair_layout(ColorTier::sixteen, 256);
    const PairLayout bright = pair_layout(ColorTier::sixteen_bright, 256);
    // The loop dereferences the layout pointer of every case, so mono needs an object too,
    // although its expected pair is 0 throughout.
    const PairLayout none = pair_layout(ColorTier::mono, 0);
    struct Case {
        std::uint8_t attribute;
        ColorTier tier;
        const PairLayout* layout;
        bool blink_available;
        CellLook look;
    };
    // The low four bits are the foreground, bits 4 to 6 the background, and bit 7 means blink or a
    // bright background. 0xCE thus has foreground 14 and background 4: with eight colours 14
    // becomes 6 plus bold, and in sixteen_bright without blink the background becomes 4 + 8 = 12.
    // The look's fields run pair, bold, blink, reverse, blank.
    const Case cases[] = {
        // Monochrome: light backgrounds reversed, bright text bold, black on
        // black invisible.
        {0x07, ColorTier::mono, &none, true, {}},
        {0x0F, ColorTier::mono, &none, true, {0, true, false, false, false}},
        {0x70, ColorTier::mono, &none, true, {0, false, false, true, false}},
        {0x1E, ColorTier::mono, &none, true, {0, true, false, true, false}},
        {0x00, ColorTier::mono, &none, true, {0, false, false, false, true}},
        {0x87, ColorTier::mono, &none, true, {0, false, true, false, false}},
        {0x87, ColorTier::mono, &none, false, {}},
        // Eight colours: bright foregrounds bold on the base colour's pair.
        {0x1E, ColorTier::eight, &eight, true, {pair_number(eight, 6, 1), true, false, false, false}},
        {0x16, ColorTier::eight, &eight, true, {pair_number(eight, 6, 1), false, false, false, false}},
        {0xCE, ColorTier::eight, &eight, false, {pair_number(eight, 6, 4), true, false, false, false}},
        // Sixteen colours: blink as blink, or nothing without room for
        // bright backgrounds.
        {0x1E, ColorTier::sixteen, &sixteen, true, {pair_number(sixteen, 14, 1), false, false, false, false}},
        {0xCE, ColorTier::sixteen, &sixteen, true, {pair_number(sixteen, 14, 4), false, true, false, false}},
        {0xCE, ColorTier::sixteen, &sixteen, false, {pair_number(sixteen, 14, 4), false, false, false, false}},
        // ... or as a bright background where there is room.
        {0xCE, ColorTier::sixteen_bright, &bright, false, {pair_number(bright, 14, 12), false, false, false, false}},
        {0xCE, ColorTier::sixteen_bright, &bright, true, {pair_number(bright, 14, 4), false, true, false, false}},
    };
    for (const auto& c : cases) {
        CellLook look = look_of(c.attribute, c.tier, *c.layout, c.blink_available);
        EXPECT_EQ(look, c.look) << "attribute 0x" << std::hex << int{c.attribute} << " tier "
                                << static_cast<int>(c.tier) << " blink " << c.blink_available << ": pair "
                                << std::dec << look.pair << " bold " << look.bold << " blink " << look.blink
                                << " reverse " << look.reverse << " blank " << look.blank;
    }
}

}  // namespace
}  // namespace qk::terminal
