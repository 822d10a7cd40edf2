#include "platform/terminal_keys.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace qk::terminal {

namespace {

constexpr std::array<BoundSequence, 22> sequences = {{
    // Ctrl-End as xterm, VT220-style terminals and rxvt send it.
    {"\033[1;5F", ctrl_end_code},
    {"\033O5F", ctrl_end_code},
    {"\033[4;5~", ctrl_end_code},
    {"\033[8^", ctrl_end_code},
    {"\033[F;5", ctrl_end_code},
    // Alt-X for Ctrl-End.
    {"\033x", ctrl_end_code},
    {"\033X", ctrl_end_code},
    // Alt-1 .. Alt-0 for F1 .. F10.
    {"\0331", KEY_F(1)},
    {"\0332", KEY_F(2)},
    {"\0333", KEY_F(3)},
    {"\0334", KEY_F(4)},
    {"\0335", KEY_F(5)},
    {"\0336", KEY_F(6)},
    {"\0337", KEY_F(7)},
    {"\0338", KEY_F(8)},
    {"\0339", KEY_F(9)},
    {"\0330", KEY_F(10)},
    // F1 .. F4 and Home/End in the forms some terminals send although
    // their descriptions give others.
    {"\033OP", KEY_F(1)},
    {"\033[11~", KEY_F(1)},
    {"\033[[A", KEY_F(1)},
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
}};

std::optional<int> function_key_code(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(10)) return key::f1 + (code - KEY_F(1));
    switch (code) {
    case KEY_UP: return key::up;
    case KEY_DOWN: return key::down;
    case KEY_LEFT: return key::left;
    case KEY_RIGHT: return key::right;
    case KEY_PPAGE: return key::page_up;
    case KEY_NPAGE: return key::page_down;
    case KEY_HOME:
    case KEY_FIND:  // some terminals call the Home key "Find"
    case KEY_A1: return key::home;
    case KEY_END:
    case KEY_SELECT:  // ... and the End key "Select"
    case KEY_C1: return key::end;
    case KEY_A3: return key::page_up;
    case KEY_C3: return key::page_down;
    case KEY_IC: return key::insert;
    case KEY_DC: return key::del;
    case KEY_BACKSPACE: return key::backspace;
    case KEY_ENTER: return key::enter;
    case ctrl_end_code: return key::ctrl_end;
    default: return std::nullopt;
    }
}

}  // namespace

std::span<const BoundSequence> bound_sequences() { return sequences; }

int module_key(bool function_key, wint_t code, std::span<const int> extra_ctrl_end) {
    if (function_key) {
        int c = static_cast<int>(code);
        if (std::find(extra_ctrl_end.begin(), extra_ctrl_end.end(), c) != extra_ctrl_end.end()) return key::ctrl_end;
        return function_key_code(c).value_or(0);
    }
    switch (code) {
    case 8:
    case 127: return key::backspace;
    case 10:
    case 13: return key::enter;
    case ctrl_end_alternative_ascii: return key::ctrl_end;
    case 0: return 0;
    default: break;
    }
    if (code < 0x20) return static_cast<int>(code);
    // Typed characters arrive as Unicode; the module works in code page 437.
    if (auto byte = cp437::from_unicode(static_cast<char32_t>(code))) return *byte;
    return 0;
}

}  // namespace qk::terminal
