// The colour program's lists and what choosing a colour does to a slot.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "huepick/colour_tables.h"
#include "tests/support/case_name.h"

namespace {

using namespace qk::huepick;
using qk::ui::ColorSet;

// Whole vectors are compared, so the padding counts as well: " Blue" has a leading space and the
// background list's "No change  " two trailing ones. The title sits at index 0 and "~" closes each
// list, which makes an entry's index its entry number.
TEST(ColourLists, HoldTheirTitlesAndEntriesInOrder) {
    EXPECT_EQ(main_menu_strings(),
              (std::vector<std::string>{" MAIN MENU ", "1 Main text", "2 Input text", "3 Reverse text",
                                        "4 Warning text", "5 Data screen", "6 Data edit", "7 Box title",
                                        "8 Input box", "9 Info box", "0 Warning box", "Default colors", "Load colors",
                                        "Save colors", "Exit", "~"}));
    EXPECT_EQ(text_colour_strings(),
              (std::vector<std::string>{" TEXT COLOR ", "No change", "Black", "Lt. grey", "Grey", " Blue", "Green",
                                        "Cyan", "Red", "Magenta", "Yellow", "White", "~"}));
    EXPECT_EQ(background_strings(),
              (std::vector<std::string>{" BACKGND COLOR ", "No change  ", "Black", " Blue", "Green", "Cyan", "Red",
                                        "Magenta", "Brown", "Grey", "~"}));
}

TEST(ColourLists, EntriesStandForTheirColours) {
    // Position entry - 1 holds the value of that entry. Entry 3 of the text list, "Lt. grey",
    // gives 7, and entry 5, " Blue", gives 9. "No change" is an empty optional rather than 0,
    // because 0 is black.
    const std::vector<std::optional<int>> text{std::nullopt, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int entry = 1; entry <= 11; ++entry) EXPECT_EQ(text_colour_value(entry), text[entry - 1]) << entry;
    // Entry 12 is the index of the closing "~", so it has no colour.
    EXPECT_EQ(text_colour_value(12), std::nullopt);
    // The background list names its colours in value order, so from entry 2 on the value is entry
    // - 2: "Grey" is entry 9 and gives 7.
    const std::vector<std::optional<int>> back{std::nullopt, 0, 1, 2, 3, 4, 5, 6, 7};
    for (int entry = 1; entry <= 9; ++entry) EXPECT_EQ(background_value(entry), back[entry - 1]) << entry;
    EXPECT_EQ(background_value(10), std::nullopt);
}

// The before and after bytes are screen attributes: the low four bits are the text colour, the
// next three the background, and the top bit is blink.
struct ApplyCase {
    std::string name;
    int slot_entry;         // main menu entry 1-10
    std::uint8_t before;
    bool background;        // a background, else a text colour
    int value;
    std::uint8_t after;
};

// The slot a main menu entry edits, as the program's menu names them:
// main text, input, reverse, warning text, data screen, data edit, box
// title, then the input, info and warning boxes.
std::uint8_t& slot(ColorSet& colours, int slot_entry) {
    // Entry 7, the box title, breaks the run and maps to index 9. Entries 8 to 10 map to box
    // colours 0 to 2. The entry must be 1 to 10, since nothing here checks it before indexing.
    static const int text_slots[] = {0, 1, 2, 3, 4, 5, 9};
    if (slot_entry <= 7) return colours.text_colors[static_cast<std::size_t>(text_slots[slot_entry - 1])];
    return colours.box_colors[static_cast<std::size_t>(slot_entry - 8)];
}

class ApplyColour : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyColour, ChangesOnlyItsPartOfTheSlot) {
    const ApplyCase& c = GetParam();
    ColorSet colours;
    slot(colours, c.slot_entry) = c.before;
    // The copy is taken after the starting byte is set, so the two sets differ in the edited slot
    // alone.
    ColorSet expected = colours;
    slot(expected, c.slot_entry) = c.after;

    if (c.background)
        apply_background(colours, c.slot_entry, c.value);
    else
        apply_text_colour(colours, c.slot_entry, c.value);
    EXPECT_EQ(slot(colours, c.slot_entry), c.after);
    EXPECT_EQ(colours, expected) << "every other slot as it was";
}

// A text colour replaces the low four bits: 0x1E with 12 keeps 0x10 and becomes 0x1C. A background
// replaces the high four, blink included: 0x87 with 0 becomes 0x07. The box title is the
// exception, holding just a foreground.
INSTANTIATE_TEST_SUITE_P(
    Slots, ApplyColour,
    ::testing::Values(ApplyCase{"red_text_on_main_text", 1, 0x1E, false, 12, 0x1C},
                      ApplyCase{"blue_background_on_input_box", 8, 0x70, true, 1, 0x10},
                      ApplyCase{"text_colour_keeps_blink_and_background", 2, 0xF0, false, 15, 0xFF},
                      ApplyCase{"background_clears_blink", 3, 0x87, true, 0, 0x07},
                      ApplyCase{"grey_background_on_warning_box", 10, 0x1C, true, 7, 0x7C},
                      ApplyCase{"box_title_takes_the_foreground_alone", 7, 0x0B, false, 12, 0x0C},
                      ApplyCase{"box_title_ignores_a_background", 7, 0x0B, true, 4, 0x0B},
                      ApplyCase{"black_text_on_info_box", 9, 0x7F, false, 0, 0x70},
                      ApplyCase{"data_edit", 6, 0x1A, false, 14, 0x1E},
                      ApplyCase{"data_screen_background", 5, 0x1B, true, 3, 0x3B}),
    [](const auto& info) { return qk::test::case_name(info.param.name); });

TEST(ApplyColour, EachSlotEntryEditsItsOwnSlot) {
    for (int entry = 1; entry <= slot_entry_count; ++entry) {
        ColorSet colours;
        apply_text_colour(colours, entry, 13);
        ColorSet expected;
        // The default background of the slot has to survive, except for the box title, whose whole
        // byte becomes the new colour 13.
        const int kept = entry == box_title_entry ? 0 : (slot(expected, entry) & 0xF0);
        slot(expected, entry) = static_cast<std::uint8_t>(kept | 13);
        EXPECT_EQ(colours, expected) << entry;
    }
}

TEST(ApplyColour, EntriesOutsideTheSlotsChangeNothing) {
    // 0 and 11 lie just outside the ten slots; 11 and 14 are also real menu lines, "Default
    // colors" and "Exit".
    for (int entry : {0, 11, 14, -1}) {
        ColorSet colours;
        apply_text_colour(colours, entry, 12);
        apply_background(colours, entry, 4);
        EXPECT_EQ(colours, ColorSet{}) << entry;
    }
}

}  // namespace
