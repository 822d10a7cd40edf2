#pragma once

// The three lists of the colour selection program and what their entries
// do to the colour set: which slot a main menu entry edits, which colour a
// text or background entry stands for, and how a colour is put into a slot.

#include <optional>
#include <string>
#include <vector>

#include "ui/display.h"

namespace qk::huepick {

// What the choice list is showing: the main menu, or one of the two colour
// lists for the slot chosen in it.
enum class ListMode { main_menu = 0, text_colour = 1, background = 2 };

// Main menu entries beyond the ten slots (1-based entry numbers).
inline constexpr int slot_entry_count = 10;
inline constexpr int box_title_entry = 7;
inline constexpr int default_colours_entry = 11;
inline constexpr int load_colours_entry = 12;
inline constexpr int save_colours_entry = 13;
inline constexpr int exit_entry = 14;

// Element 0 is the box title, then the entries, then the "~" end mark.
const std::vector<std::string>& main_menu_strings();
const std::vector<std::string>& text_colour_strings();
const std::vector<std::string>& background_strings();

// The foreground a text colour entry stands for, none for "No change".
std::optional<int> text_colour_value(int entry);
// The background a background entry stands for, none for "No change".
std::optional<int> background_value(int entry);

// Main menu entries 1-10 edit one slot each; "7 Box title" takes only a
// foreground.
void apply_text_colour(ui::ColorSet& colours, int slot_entry, int value);
void apply_background(ui::ColorSet& colours, int slot_entry, int value);

}  // namespace qk::huepick
