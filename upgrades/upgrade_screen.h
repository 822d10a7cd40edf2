#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace qk {

// The screen of the upgrade programs. They write to standard output of the
// old console, which turned every line feed into a carriage return and a
// line feed, and wait for plain key presses.
class UpgradeScreen {
public:
    explicit UpgradeScreen(Console& console) : console_(console) {}

    void clear() { console_.screen().clear_screen(); }
    void write(std::string_view text);
    // Shows the screen as it stands (after long work without a key read).
    void show() { console_.present(); }
    void wait_key() { console_.read_key(); }
    // "\n Press any key" and a key.
    void press_any_key();

private:
    Console& console_;
};

// The text padded with spaces on the right to the width ("%-10s").
std::string left_aligned(std::string_view text, std::size_t width);
// The number padded with spaces on the left to the width ("%3d").
std::string right_aligned(int number, std::size_t width);

}  // namespace qk
