#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace qk {

// The 80x25 text screen the programs write to, with DOS console semantics.
// Backends only present it; it is the single source of truth for what the
// user sees (and what the script console traces).
class Screen {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    struct Cell {
        std::uint8_t code = ' ';
        std::uint8_t attribute = 0x07;
        bool operator==(const Cell&) const = default;
    };

    enum class CursorShape : int { hidden = 0, normal = 1, large = 2 };

    Screen();

    // Fills every cell with a space in the current attribute and homes the cursor.
    void clear_screen();
    // 1-based column and row; out-of-range values are clamped onto the screen.
    void go_to(int x, int y);
    int cursor_x() const { return x_; }
    int cursor_y() const { return y_; }

    void set_attribute(std::uint8_t attribute) { attribute_ = attribute; }
    std::uint8_t attribute() const { return attribute_; }

    void set_cursor_shape(CursorShape shape) { shape_ = shape; }
    CursorShape cursor_shape() const { return shape_; }

    // Writes at the cursor in the current attribute and advances it.
    // '\n' goes one row down in the same column, '\r' to column 1, '\b' one
    // column left, '\a' sounds the bell; every other byte is a glyph.
    void put_char(std::uint8_t code);
    void put_text(std::string_view text);

    const Cell& cell(int x, int y) const;
    std::uint8_t attribute_at(int x, int y) const { return cell(x, y).attribute; }
    std::uint8_t code_at(int x, int y) const { return cell(x, y).code; }
    // The characters of columns x .. x+length-1 of row y, as CP437 bytes.
    std::string row_text(int y, int x = 1, int length = columns) const;

    // Called for '\a'; the console connects it to its speaker.
    void on_bell(std::function<void()> bell) { bell_ = std::move(bell); }

private:
    void advance();
    void line_feed();
    void scroll_up();
    Cell& at(int x, int y);

    std::array<Cell, columns * rows> cells_{};
    int x_ = 1;
    int y_ = 1;
    std::uint8_t attribute_ = 0x07;
    CursorShape shape_ = CursorShape::normal;
    std::function<void()> bell_;
};

}  // namespace qk
