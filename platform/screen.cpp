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

void Screen::put_text(std::string_view text) {
    for (char c : text) put_char(static_cast<std::uint8_t>(c));
}

std::string Screen::row_text(int y, int x, int length) const {
    std::string text;
    for (int i = 0; i < length && x + i <= columns; ++i)
        text.push_back(static_cast<char>(cell(x + i, y).code));
    return text;
}

}  // namespace qk
