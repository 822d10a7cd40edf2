/*
 * Paints the sample texts and framed boxes from the display's current colour set. Colours are
 * looked up at each drawing, so a slot changed by the colour lists shows at the next call.
 */
#include "huepick/sample_screen.h"

#include <string_view>

#include "ui/screen_layer.h"

namespace qk::huepick {

namespace {

// One framed sample: the frame in one slot, the text inside in another.
void sample_box(ui::Display& d, std::uint8_t frame, std::string_view title, int y, std::uint8_t text_colour,
                std::string_view text) {
    ui::set_text_color(d, frame);
    // A local copy, because draw_box moves x to the first text column.
    int x = 45;
    ui::draw_box(d, static_cast<int>(text.size()), 1, title, x, y);
    ui::set_text_color(d, text_colour);
    ui::put_text(d, text);
}

}  // namespace

// Does not clear the screen: the choice list calls this while its own box is still open.
void draw_sample(ui::Display& d) {
    ui::set_text_color(d, d.text_color(ui::main_text));
    ui::go_to(d, 20, 3);
    ui::put_text(d, "This is the main text and main background.");

    // Tops are four rows apart: the first box takes rows 5 to 7 and leaves row 8 free.
    sample_box(d, d.box_color(ui::input_box), " INPUT ", 5, d.text_color(ui::input_text), "Input, box and text");
    sample_box(d, d.box_color(ui::info_box), " INFORMATION ", 9, d.text_color(ui::input_text), "Info, box and text");
    sample_box(d, d.box_color(ui::input_box), " REVERSE ", 13, d.text_color(ui::reverse_text),
               "Input, box and reverse text");
    sample_box(d, d.box_color(ui::warning_box), " WARNING ", 17, d.text_color(ui::warning_text),
               "Warning, box and text");

    ui::set_text_color(d, d.text_color(ui::data_screen));
    ui::go_to(d, 45, 21);
    ui::put_text(d, "This is data entry text");
    ui::set_text_color(d, d.text_color(ui::data_edit));
    ui::go_to(d, 45, 23);
    ui::put_text(d, "This is data entry edit text");
}

// Clearing first removes the previous list, which draw_sample alone would leave standing.
void show_sample(ui::Display& d) {
    ui::set_text_color(d, d.text_color(ui::main_text));
    d.screen().clear_screen();
    draw_sample(d);
}

}  // namespace qk::huepick
