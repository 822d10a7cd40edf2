#pragma once

#include <cwchar>
#include <span>

// Turning what curses reads from the keyboard into the module's key codes.
namespace qk::terminal {

// Codes this console gives to sequences the terminal description does not
// name (above every code curses itself uses).
inline constexpr int ctrl_end_code = 0x7F00;

// Byte sequences bound at start-up to keys that many terminals send but
// their descriptions do not name, or that stand in for keys some terminals
// cannot send: Alt-1 .. Alt-0 for F1 .. F10 and Alt-X for Ctrl-End. The
// Alt forms arrive as Esc and the key in one burst, so an Esc typed by
// hand followed by a digit stays two keys.
struct BoundSequence {
    const char* bytes;
    int code;  // a curses key code, or ctrl_end_code
};
std::span<const BoundSequence> bound_sequences();

// Ctrl-X also leaves (for terminals where Ctrl-End cannot be told from End).
inline constexpr int ctrl_end_alternative_ascii = 24;

// The module's key code for what wget_wch returned: function_key is true
// for KEY_CODE_YES. extra_ctrl_end lists further curses codes the terminal
// description gives to Ctrl-End. 0 means the key means nothing here.
int module_key(bool function_key, wint_t code, std::span<const int> extra_ctrl_end = {});

}  // namespace qk::terminal
