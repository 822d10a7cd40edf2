/*
 * Checks how key input from curses is turned into the program's own key codes. module_key does the
 * conversion from a code and a flag that tells function keys from typed characters, and it can
 * also be given codes taken from the terminal description. bound_sequences lists escape sequences
 * with the function-key code each one stands for, and the tests pass those codes back through
 * module_key to show that the two agree.
 */
#include "platform/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keys.h"

namespace qk::terminal {
namespace {

TEST(TerminalKeys, CursesKeysBecomeModuleKeys) {
    struct Case {
        bool function_key;
        wint_t code;
        int expected;
    };
    // An expected 0 means no key, as for F11, a resize event or a character without a code page
    // 437 byte. Several inputs may share one result: 127 and 8 are both backspace, 10 and 13 both
    // enter. Typed characters come out as code page 437 bytes, so U+00E9 gives 0x82.
    const Case cases[] = {
        {true, static_cast<wint_t>(KEY_F(1)), key::f1},
        {true, static_cast<wint_t>(KEY_F(10)), key::f10},
        {true, static_cast<wint_t>(KEY_F(11)), 0},
        {true, KEY_UP, key::up},
        {true, KEY_DOWN, key::down},
        {true, KEY_LEFT, key::left},
        {true, KEY_RIGHT, key::right},
        {true, KEY_PPAGE, key::page_up},
        {true, KEY_NPAGE, key::page_down},
        {true, KEY_HOME, key::home},
        {true, KEY_END, key::end},
        {true, KEY_IC, key::insert},
        {true, KEY_DC, key::del},
        {true, KEY_BACKSPACE, key::backspace},
        {true, KEY_ENTER, key::enter},
        {true, static_cast<wint_t>(ctrl_end_code), key::ctrl_end},
        {true, KEY_RESIZE, 0},
        {false, 127, key::backspace},
        {false, 8, key::backspace},
        {false, 10, key::enter},
        {false, 13, key::enter},
        {false, 27, key::escape},
        {false, 9, key::tab},
        {false, 3, key::ctrl_c},
        {false, 24, key::ctrl_end},
        {false, L'a', 'a'},
        {false, L'~', '~'},
        {false, 0x00E9, 0x82},  // e acute
        {false, 0x2591, 176},   // light shade
        {false, 0x20AC, 0},     // the euro sign has no code page 437 byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(module_key(c.function_key, c.code), c.expected)
            << (c.function_key ? "function key " : "character ") << c.code;
}

TEST(TerminalKeys, TheDescriptionsOwnCtrlEndCodeIsCtrlEnd) {
    const int from_description[] = {600, 601};
    EXPECT_EQ(module_key(true, 601, from_description), key::ctrl_end);
    EXPECT_EQ(module_key(true, 602, from_description), 0);
    // Only function-key codes, never a typed character of the same number.
    EXPECT_NE(module_key(false, 601, from_description), key::ctrl_end);
}

TEST(TerminalKeys, BoundSequencesAreDistinctEscapeSequencesForKnownKeys) {
    std::set<std::string> seen;
    for (const auto& seq : bound_sequences()) {
        std::string bytes = seq.bytes;
        // A lone escape byte would be the Escape key itself, so a sequence needs at least one byte
        // more. The check is fatal because bytes[0] and substr(1) below rely on it; substr(1)
        // keeps the escape byte out of the messages.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], '\033') << bytes.substr(1);
        EXPECT_TRUE(seen.insert(bytes).second) << "bound twice: " << bytes.substr(1);
        EXPECT_NE(module_key(true, static_cast<wint_t>(seq.code)), 0) << bytes.substr(1);
    }
    // Alt-1 .. Alt-0 stand for F1 .. F10.
    for (int n = 1; n <= 10; ++n) {
        std::string alt = std::string("\033") + static_cast<char>('0' + n % 10);
        bool found = false;
        for (const auto& seq : bound_sequences())
            if (alt == seq.bytes) {
                found = true;
                // This relies on key::f1 to key::f10 being consecutive. For n = 10 the digit is
                // '0' and the key f1 + 9.
                EXPECT_EQ(module_key(true, static_cast<wint_t>(seq.code)), key::f1 + n - 1) << alt.substr(1);
            }
        EXPECT_TRUE(found) << "Alt-" << n % 10;
    }
}

}  // namespace
}  // namespace qk::terminal
