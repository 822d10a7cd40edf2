/*
 * Feeds text to the console's screen one character at a time and pads columns to a minimum width,
 * so longer text stays whole.
 */
#include "upgrades/upgrade_screen.h"

namespace qk {

void UpgradeScreen::write(std::string_view text) {
    Screen& screen = console_.screen();
    for (char c : text) {
        // A '\r' already in the text still passes through: "\n\r" goes out as CR, LF, CR.
        if (c == '\n') screen.put_char('\r');
        screen.put_char(static_cast<std::uint8_t>(c));
    }
}

void UpgradeScreen::press_any_key() {
    write("\n Press any key");
    wait_key();
}

std::string left_aligned(std::string_view text, std::size_t width) {
    std::string padded(text);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

std::string right_aligned(int number, std::size_t width) {
    std::string digits = std::to_string(number);
    // The sign counts as a digit here: -5 at width 3 gets one space.
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

}  // namespace qk
