#include "platform/screen.h"

#include <algorithm>
#include <string>

namespace qk {

Screen::Screen() { clear_screen(); }

Screen::Cell& Screen::at(int x, int y) { return cells_[(y - 1) * columns + (x - 1)]; }

const Screen::Cell& Screen::cell(int x, int y) const {
    x = std::clamp(x, 1, columns);
    y = std::clamp(y, 1, rows);
    return cells_[(y - 1) * columns + (x - 1)];
}

void Screen::clear_screen() {
    cells_.fill(Cell{' ', attribute_});
    x_ = 1;
    y_ = 1;
}

void Screen::go_to(int x, int y) {
    x_ = std::clamp(x, 1, columns);
    y_ = std::clamp(y, 1, rows);
}

void Screen::scroll_up() {
    std::move(cells_.begin() + columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - columns, cells_.end(), Cell{' ', attribute_});
}

void Screen::line_feed() {
    if (y_ == rows)
        scroll_up();
    else
        ++y_;
}

void Screen::advance() {
    if (x_ < columns) {
        ++x_;
        return;
    }
    x_ = 1;
    line_feed();
}

void Screen::put_char(std::uint8_t code) {
    switch (code) {
    case '\n': line_feed(); return;
    case '\r': x_ = 1; return;
    case '\b':
        if (x_ > 1) --x_;
        return;
    case '\a':
        if (bell_) bell_();
        return;
    default:
        at(x_, y_) = Cell{code, attribute_};
        advance();
    }
}

namespace {

// The bytes put_char does not write as glyphs; all four lie below '\r' + 1,
// which most bytes of a text are not, so one comparison settles them.
bool is_control(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= '\r' && (b == '\n' || b == '\r' || b == '\b' || b == '\a');
}

// How many of the first bytes of text are glyphs that fit in the room
// before the row's last column (where a glyph wraps the cursor).
std::size_t glyph_run(std::string_view text, std::size_t room) {
    std::size_t n = 0;
    while (n < text.size() && n < room && !is_control(text[n])) ++n;
    return n;
}

}  // namespace

// A run of glyphs that stays off the row's last column is stored without
// the control-byte and wrap checks of put_char, with the same result: all
// the programs' text goes through here, a report's progress line once for
// every line printed.
void Screen::put_text(std::string_view text) {
    while (!text.empty()) {
        const std::size_t run = glyph_run(text, static_cast<std::size_t>(columns - x_));
        if (run == 0) {
            put_char(static_cast<std::uint8_t>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        Cell* cell = &at(x_, y_);
        for (std::size_t i = 0; i < run; ++i) cell[i] = Cell{static_cast<std::uint8_t>(text[i]), attribute_};
        x_ += static_cast<int>(run);
        text.remove_prefix(run);
    }
}

std::string Screen::row_text(int y, int x, int length) const {
    std::string text;
    for (int i = 0; i < length && x + i <= columns; ++i)
        text.push_back(static_cast<char>(cell(x + i, y).code));
    return text;
}

}  // namespace qk
