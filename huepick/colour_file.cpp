#include "huepick/colour_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/file.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk::huepick {

namespace {

constexpr std::string_view file_name_prompt = "  File Name? (E=Exit)";
constexpr int file_name_length = 8;

// The error number of a failed call, or a stand-in when the call failed
// without setting one (a folder opened as a file).
int failure(int stand_in) { return errno != 0 ? errno : stand_in; }

}  // namespace

std::string colour_file_text(const ui::ColorSet& colours) {
    std::string text = "10\r\n";
    for (std::size_t i = 0; i < colours.text_colors.size(); ++i)
        text += std::to_string(colours.text_colors[i]) + " " + std::to_string(colours.box_colors[i]) + "\r\n";
    return text;
}

bool read_colour_file(ui::Display& d, const std::string& path, int& error) {
    errno = 0;
    if (!File::open(d.folder.file(path), File::Mode::read)) {
        error = failure(EISDIR);
        return false;
    }
    errno = 0;
    if (!ui::load_color_file(d, path)) {
        error = failure(EIO);
        return false;
    }
    return true;
}

bool write_colour_file(const ui::ColorSet& colours, const std::string& path, int& error) {
    const std::string text = colour_file_text(colours);
    errno = 0;
    if (atomic_rewrite(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) return true;
    error = failure(EIO);
    return false;
}

void report_file_error(ui::Display& d, const std::string& name, int error) {
    // On a screen of its own, rather than over the menu where the cursor is.
    ui::set_text_color(d, d.text_color(ui::main_text));
    d.screen().clear_screen();
    ui::put_text(d, "\r\n" + name + ": " + std::strerror(error) + "\r\n");
    ui::press_any_key(d, false);
}

std::optional<std::string> ask_file_name(ui::Display& d, bool must_exist) {
    for (;;) {
        ui::set_text_color(d, d.box_color(ui::input_box));
        int x = 1;
        int y = 21;
        ui::draw_box(d, static_cast<int>(file_name_prompt.size()) + file_name_length + 5, 1, "", x, y);
        ui::set_text_color(d, d.text_color(ui::input_text));
        std::string name;
        // Enter and Esc both end the entry with what was typed.
        ui::input_field(d, file_name_prompt, name, file_name_length, false);
        ui::set_text_color(d, d.text_color(ui::main_text));
        if (name == "E" || name == "e") return std::nullopt;
        // Nothing typed names no file: ask again rather than use ".clr".
        if (name.empty()) continue;
        std::string file = name + ".clr";
        if (must_exist && !File::open(d.folder.file(file), File::Mode::read)) continue;
        return file;
    }
}

}  // namespace qk::huepick
