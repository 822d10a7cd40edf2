// The key-script parser on any bytes: keys, <Snap>, unknown names and the
// end, never a hang or a crash.
#include <cstddef>
#include <cstdint>

#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    qk::KeyScriptReader reader([&]() -> std::optional<unsigned char> {
        if (at >= size) return std::nullopt;
        return data[at++];
    });
    try {
        // Every token takes at least one byte, so size + 1 tokens reach the end.
        for (std::size_t n = 0; n <= size + 1; ++n)
            if (reader.next().kind == qk::KeyScriptReader::Token::Kind::end) break;
    } catch (const qk::KeyScriptReader::UnknownName&) {
    }
    return 0;
}
