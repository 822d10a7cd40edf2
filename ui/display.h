#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/memory_budget.h"
#include "platform/printer.h"
#include "platform/work_folder.h"
#include "records/calendar.h"
#include "ui/report_state.h"

namespace qk::ui {

// The copies of this layer in the three interactive programs differ a little
// (centring of boxes, the title line of the manual viewer, cursor messages).
enum class Flavor { module, colour_program, manual_viewer };

// The ten text colour slots and ten frame colour slots of every screen.
struct ColorSet {
    std::array<std::uint8_t, 10> text_colors{0x1E, 0x70, 0x07, 0x70, 0x1B, 0x1A, 0, 0, 0, 0x0B};
    std::array<std::uint8_t, 10> box_colors{0x70, 0x70, 0x7C, 0, 0, 0, 0, 0, 0, 0};
    bool operator==(const ColorSet&) const = default;
};

// Slot numbers of ColorSet::text_colors.
enum TextSlot : int {
    main_text = 0,
    input_text = 1,
    reverse_text = 2,
    warning_text = 3,
    data_screen = 4,
    data_edit = 5,
    box_title = 9,
};
// Slot numbers of ColorSet::box_colors.
enum BoxSlot : int { input_box = 0, info_box = 1, warning_box = 2 };

// Cursor shapes: 0 hidden, 1 normal, 2 large, 3 the shape saved by the last
// set_cursor call with another shape.
enum CursorShape : int { cursor_hidden = 0, cursor_normal = 1, cursor_large = 2, cursor_saved = 3 };

// The state of the terminal UI library for one program run: the console and
// printer it draws on, the clock and the folder it works in, the colour set
// and attribute map, the cursor shapes, the company name of the title line
// and the report state.
class Display {
public:
    Display(Console& console, Printer& printer, Flavor flavor = Flavor::module)
        : console_(console), printer_(printer), flavor_(flavor) {
        for (int i = 0; i < 256; ++i) color_map[i] = static_cast<std::uint8_t>(i);
        // While the printer keeps the program waiting, Esc typed gives the
        // job up (Ctrl-C ends the program, as at every key read).
        printer_.set_abort_check([this] {
            while (console_.key_pending())
                if (console_.read_key() == key::escape) return true;
            return false;
        });
    }
    ~Display() { printer_.set_abort_check(nullptr); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Console& console() { return console_; }
    Screen& screen() { return console_.screen(); }
    Printer& printer() { return printer_; }
    Flavor flavor() const { return flavor_; }

    std::uint8_t text_color(int slot) const { return colors.text_colors[slot]; }
    std::uint8_t box_color(int slot) const { return colors.box_colors[slot]; }

    // Today's date of the title lines and date fields.
    Clock clock;
    // Where the files this layer names without a folder (the calendar) lie.
    WorkFolder folder;
    ColorSet colors;
    std::array<std::uint8_t, 256> color_map{};
    bool color_display = true;
    int saved_cursor_shape = cursor_normal;  // the shape-3 value
    // Company name shown on every title line (the module's configuration).
    std::string company_name;
    // Printed report pages end without a form feed in development mode.
    bool development_mode = false;
    // Set when the program starts; cleared by the first print job of the run.
    bool top_of_form_pending = true;
    ReportState report;
    // The module's shared 80-character message buffer (out_text_pair and
    // the press-any-key line are built in it).
    std::string message_buffer;

    // The corporate calendar, read by the date conversions; the module works
    // in its data directory, where the file lies (the name is taken from
    // folder).
    std::string calendar_path = CalendarRecord::file_name;
    // Working records taken by this layer (the calendar record) go through
    // the module's memory check when the module sets this; the other
    // programs have none and take them unchecked.
    std::function<MemoryBudget::Allocation(const std::string& name, std::uint32_t size)> allocate_working;
    // A data file of this layer that cannot be opened. Must not return (it
    // leaves the program); unset, the plain "Can't open" message is shown
    // and LeaveModule thrown.
    std::function<void(const std::string& path)> open_failed;

private:
    Console& console_;
    Printer& printer_;
    Flavor flavor_;
};

}  // namespace qk::ui
