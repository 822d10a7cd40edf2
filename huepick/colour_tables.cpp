#include "huepick/colour_tables.h"

#include <array>
#include <cstdint>

namespace qk::huepick {

namespace {

// The slot each of the main menu entries 1-10 edits.
struct EditedSlot {
    bool box;   // box_colors, else text_colors
    int index;
};

constexpr std::array<EditedSlot, slot_entry_count> edited_slots{{
    {false, ui::main_text},
    {false, ui::input_text},
    {false, ui::reverse_text},
    {false, ui::warning_text},
    {false, ui::data_screen},
    {false, ui::data_edit},
    {false, ui::box_title},
    {true, ui::input_box},
    {true, ui::info_box},
    {true, ui::warning_box},
}};

std::uint8_t* slot_of(ui::ColorSet& colours, int slot_entry) {
    if (slot_entry < 1 || slot_entry > slot_entry_count) return nullptr;
    const EditedSlot& s = edited_slots[static_cast<std::size_t>(slot_entry - 1)];
    return s.box ? &colours.box_colors[static_cast<std::size_t>(s.index)]
                 : &colours.text_colors[static_cast<std::size_t>(s.index)];
}

}  // namespace

const std::vector<std::string>& main_menu_strings() {
    static const std::vector<std::string> strings{
        " MAIN MENU ",   "1 Main text",    "2 Input text", "3 Reverse text", "4 Warning text",
        "5 Data screen", "6 Data edit",    "7 Box title",  "8 Input box",    "9 Info box",
        "0 Warning box", "Default colors", "Load colors",  "Save colors",    "Exit",
        "~",
    };
    return strings;
}

const std::vector<std::string>& text_colour_strings() {
    static const std::vector<std::string> strings{
        " TEXT COLOR ", "No change", "Black",   "Lt. grey", "Grey",  " Blue", "Green",
        "Cyan",         "Red",       "Magenta", "Yellow",   "White", "~",
    };
    return strings;
}

// "No change  " carries two trailing blanks, which widen the list's box.
const std::vector<std::string>& background_strings() {
    static const std::vector<std::string> strings{
        " BACKGND COLOR ", "No change  ", "Black", " Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "Grey", "~",
    };
    return strings;
}

std::optional<int> text_colour_value(int entry) {
    // Black, then light grey and on through the bright colours.
    if (entry == 2) return 0;
    if (entry >= 3 && entry <= 11) return entry + 4;
    return std::nullopt;
}

std::optional<int> background_value(int entry) {
    if (entry >= 2 && entry <= 9) return entry - 2;
    return std::nullopt;
}

void apply_text_colour(ui::ColorSet& colours, int slot_entry, int value) {
    std::uint8_t* slot = slot_of(colours, slot_entry);
    if (!slot) return;
    // The box title slot is a foreground alone; every other slot keeps its
    // background and blink bits.
    const int kept = slot_entry == box_title_entry ? 0 : (*slot & 0xF0);
    *slot = static_cast<std::uint8_t>(kept + (value & 0x0F));
}

void apply_background(ui::ColorSet& colours, int slot_entry, int value) {
    std::uint8_t* slot = slot_of(colours, slot_entry);
    if (!slot || slot_entry == box_title_entry) return;
    // A new background clears the blink bit.
    *slot = static_cast<std::uint8_t>((*slot & 0x0F) + 16 * (value & 0x07));
}

}  // namespace qk::huepick
