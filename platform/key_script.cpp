/*
 * Turns a byte stream into key tokens in two layers: next_character() decodes UTF-8 from source_,
 * and next() maps each character to a key, or gathers an angle-bracket name and looks it up with
 * key_of_name(). Bytes are pulled only as the current token needs them, so the script after it
 * stays unread. The source is the only state carried from one call to the next.
 */
#include "platform/key_script.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace qk {

// The match is exact and case-sensitive: "enter" finds nothing.
std::optional<int> KeyScriptReader::key_of_name(const std::string& name) {
    static const std::array<std::pair<const char*, int>, 27> names = {{
        {"Enter", key::enter},   {"Esc", key::escape},      {"Bksp", key::backspace},
        {"Tab", key::tab},       {"Up", key::up},           {"Down", key::down},
        {"Left", key::left},     {"Right", key::right},     {"PgUp", key::page_up},
        {"PgDn", key::page_down}, {"Home", key::home},      {"End", key::end},
        {"Ins", key::insert},    {"Del", key::del},         {"F1", key::f1},
        {"F2", key::f2},         {"F3", key::f3},           {"F4", key::f4},
        {"F5", key::f5},         {"F6", key::f6},           {"F7", key::f7},
        {"F8", key::f8},         {"F9", key::f9},           {"F10", key::f10},
        {"CtrlEnd", key::ctrl_end}, {"CtrlC", key::ctrl_c}, {"lt", '<'},
    }};
    for (const auto& [n, code] : names)
        if (name == n) return code;
    return std::nullopt;
}

// Decodes one UTF-8 character; a malformed sequence yields U+FFFD.
std::optional<char32_t> KeyScriptReader::next_character() {
    auto first = source_();
    if (!first) return std::nullopt;
    unsigned char b = *first;
    if (b < 0x80) return b;
    int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : 0;
    if (extra == 0) return 0xFFFD;
    // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes. For C3 A9, 0xC3
    // & 0x1F is 3, then 3 << 6 | 0x29 gives U+00E9.
    char32_t ch = b & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        auto next = source_();
        if (!next || (*next & 0xC0) != 0x80) return 0xFFFD;
        ch = (ch << 6) | (*next & 0x3F);
    }
    return ch;
}

KeyScriptReader::Token KeyScriptReader::next() {
    for (;;) {
        auto ch = next_character();
        if (!ch) return {};
        if (*ch == '\n' || *ch == '\r') continue;
        if (*ch != '<') {
            // A control character typed into the script (a Tab, an Esc) is
            // that key, as it would be from the keyboard.
            if ((*ch >= 1 && *ch < 0x20) || *ch == 0x7F) return {Token::Kind::key, static_cast<int>(*ch)};
            auto code = cp437::from_unicode(*ch);
            if (!code) {
                std::string shown;
                cp437::append_utf8(shown, *ch);
                throw UnknownName(shown);
            }
            return {Token::Kind::key, *code};
        }
        std::string name;
        for (;;) {
            auto c = next_character();
            // The script ended inside the brackets; the error text then lacks the closing '>'.
            if (!c) throw UnknownName("<" + name);
            if (*c == '>') break;
            // Line breaks are ignored everywhere, a long comment may span lines.
            if (*c == '\n' || *c == '\r') continue;
            cp437::append_utf8(name, *c);
        }
        // An empty name "<>" is not a comment and ends as UnknownName below.
        if (!name.empty() && name[0] == '#') continue;  // a comment
        // Snap has no key code, so it is settled before the table lookup.
        if (name == "Snap") return {Token::Kind::snap, 0};
        auto code = key_of_name(name);
        if (!code) throw UnknownName("<" + name + ">");
        return {Token::Kind::key, *code};
    }
}

}  // namespace qk
