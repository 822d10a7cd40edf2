#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace qk {

// Reads keys written in the key-script notation: every character is the key
// of that character (UTF-8, shown in code page 437), line breaks are ignored,
// and names in angle brackets are the other keys: <Enter> <Esc> <Bksp> <Tab>
// <Up> <Down> <Left> <Right> <PgUp> <PgDn> <Home> <End> <Ins> <Del>
// <F1>..<F10> <CtrlEnd> <CtrlC> <lt>; <#any text> is a comment and <Snap>
// asks for a snapshot without being a key.
class KeyScriptReader {
public:
    // The byte source returns the next byte of the script, or nullopt at its
    // end. It is asked for one byte at a time and never read ahead, so that a
    // child program given the same standard input continues the script.
    using ByteSource = std::function<std::optional<unsigned char>()>;

    struct Token {
        enum class Kind { key, snap, end } kind = Kind::end;
        int key = 0;
    };

    struct UnknownName : std::runtime_error {
        explicit UnknownName(const std::string& name)
            : std::runtime_error(name), name(name) {}
        std::string name;
    };

    explicit KeyScriptReader(ByteSource source) : source_(std::move(source)) {}

    // The next key or <Snap>, skipping comments and line breaks.
    // Throws UnknownName for a name the notation does not know.
    Token next();

    // The key code of a name inside the angle brackets, if the notation has it.
    static std::optional<int> key_of_name(const std::string& name);

private:
    std::optional<char32_t> next_character();

    ByteSource source_;
};

}  // namespace qk
