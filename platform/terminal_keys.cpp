#include "platform/terminal_keys.h"

#include <curses.h>

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace qk::terminal {

namespace {

constexpr BoundSequence sequences[] = {
    // Ctrl-End as xterm, VT220-style terminals and rxvt send it.
    {"\033[1;5F", ctrl_end_code},
    {"\033O5F", ctrl_end_code},
    {"\033[4;5~", ctrl_end_code},
    {"\033[8^", ctrl_end_code},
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
    // The common forms of the other keys, for a terminal whose TERM names a
    // description that gives different ones. Each is bound only where the
    // description leaves it free.
    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
    {"\033[15~", KEY_F(5)},
    {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)},
    {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)},
    {"\033[[A", KEY_F(1)},
    {"\033[[B", KEY_F(2)},
    {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},
    {"\033[A", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},
    {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},
    {"\033OD", KEY_LEFT},
    {"\033[1~", KEY_HOME},
    {"\033[7~", KEY_HOME},
    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[8~", KEY_END},
    {"\033[F", KEY_END},
    {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},
    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
};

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
