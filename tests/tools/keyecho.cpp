// Draws double-line frames in several colours and echoes the key codes that
// arrive, to try a console before the programs' own screens exist.
// Esc twice in a row ends it.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"

namespace {

void frame(qk::Screen& s, int x, int y, int w, int h, std::uint8_t attribute) {
    s.set_attribute(attribute);
    s.go_to(x, y);
    s.put_char(201);
    for (int i = 0; i < w; ++i) s.put_char(205);
    s.put_char(187);
    for (int r = 1; r <= h; ++r) {
        s.go_to(x, y + r);
        s.put_char(186);
        for (int i = 0; i < w; ++i) s.put_char(' ');
        s.put_char(186);
    }
    s.go_to(x, y + h + 1);
    s.put_char(200);
    for (int i = 0; i < w; ++i) s.put_char(205);
    s.put_char(188);
}

}  // namespace

int main() {
    auto console = qk::open_console("keyecho");
    qk::Screen& s = console->screen();
    s.set_attribute(0x1E);
    s.clear_screen();
    const std::uint8_t colours[] = {0x1E, 0x70, 0x4F, 0x2A, 0x0B, 0x7C, 0xCE, 0x5D};
    for (int i = 0; i < 8; ++i) frame(s, 2 + i * 9, 2, 6, 2, colours[i]);
    s.set_attribute(0x1F);
    s.go_to(2, 7);
    s.put_text("Arrows: \x18 \x19 \x1a \x1b   Press keys; Esc twice ends.");
    int last = 0;
    int row = 9;
    for (;;) {
        int key = console->read_key();
        char line[64];
        std::snprintf(line, sizeof line, "key %3d  %s0x%02X      ", key, qk::key::is_extended(key) ? "ext " : "    ",
                      qk::key::is_extended(key) ? qk::key::scan_code(key) : key);
        s.set_attribute(0x1E);
        s.go_to(2, row);
        s.put_text(line);
        row = row >= 24 ? 9 : row + 1;
        if (key == qk::key::escape && last == qk::key::escape) break;
        last = key;
    }
    console->finish(0);
    return 0;
}
