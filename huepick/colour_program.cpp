#include "huepick/colour_program.h"

#include <string_view>

#include "huepick/colour_choice_list.h"
#include "huepick/colour_file.h"
#include "huepick/colour_tables.h"
#include "huepick/sample_screen.h"
#include "platform/leave.h"
#include "platform/printer.h"
#include "ui/display.h"
#include "ui/screen_layer.h"

namespace qk::huepick {

namespace {

constexpr std::string_view heading = " PROGRAM COLOR SELECTION ";

// One run of the program. The colour set being edited is the display's
// own, so that every screen shows it.
struct ColourProgram {
    ui::Display& d;
    // The colours the program started with: "Default colors" returns to them.
    ui::ColorSet startup;
    // Named mode: the one file of this run; empty without a name.
    std::string file_name;

    bool named() const { return !file_name.empty(); }
};

void edit_slot(ColourProgram& p, int slot_entry) {
    show_sample(p.d);
    colour_choice_list(p.d, heading, text_colour_strings(), 10, 0, ListMode::text_colour, slot_entry);
    show_sample(p.d);
    colour_choice_list(p.d, heading, background_strings(), 10, 0, ListMode::background, slot_entry);
}

void load_colours(ColourProgram& p) {
    int error = 0;
    if (p.named()) {
        if (!read_colour_file(p.d, p.file_name, error)) report_file_error(p.d, p.file_name, error);
        return;
    }
    const std::optional<std::string> name = ask_file_name(p.d, true);
    if (name && !read_colour_file(p.d, *name, error)) report_file_error(p.d, *name, error);
}

// In named mode the file is written only on leaving.
void save_colours(ColourProgram& p) {
    if (p.named()) return;
    const std::optional<std::string> name = ask_file_name(p.d, false);
    int error = 0;
    if (name && !write_colour_file(p.d.colors, p.d.folder.file(*name), error)) report_file_error(p.d, *name, error);
}

// True when the program may end. A named file that cannot be written is
// reported and the user stays in the program with the colours chosen, so
// that nothing is lost without a word (Ctrl-End still leaves).
bool leave(ColourProgram& p) {
    if (!p.named()) return true;
    int error = 0;
    if (write_colour_file(p.d.colors, p.d.folder.file(p.file_name), error)) return true;
    report_file_error(p.d, p.file_name, error);
    return false;
}

int main_loop(ColourProgram& p) {
    for (;;) {
        show_sample(p.d);
        const int entry = colour_choice_list(p.d, heading, main_menu_strings(), 10, 5, ListMode::main_menu);
        if (entry >= 1 && entry <= slot_entry_count) {
            edit_slot(p, entry);
            continue;
        }
        switch (entry) {
        case default_colours_entry: p.d.colors = p.startup; break;
        case load_colours_entry: load_colours(p); break;
        case save_colours_entry: save_colours(p); break;
        case exit_entry:
            if (leave(p)) return 0;
            break;
        default: break;
        }
    }
}

}  // namespace

int run_colour_program(Console& console, const std::vector<std::string>& args, const Clock& clock, const WorkFolder& folder) {
    Printer no_printer("", "");
    ui::Display d(console, no_printer, ui::Flavor::colour_program);
    d.clock = clock;
    d.folder = folder;
    ui::install_break_handler(d);
    ui::init_screen(d);
    ColourProgram p{d, d.colors, args.empty() || args[0].empty() ? std::string() : args[0] + ".clr"};
    if (p.named()) {
        // A file not there yet is made by "Exit".
        int ignored = 0;
        read_colour_file(d, p.file_name, ignored);
    }
    try {
        return main_loop(p);
    } catch (const LeaveModule& leave) {
        return leave.exit_code;
    }
}

}  // namespace qk::huepick
