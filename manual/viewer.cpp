/*
 * Runs the manual viewer from screen set-up to the final clearing of the screen. A menu built from
 * the section list is shown again after each section read or printed, until an entry outside those
 * leaves the loop.
 */
#include "manual/viewer.h"

#include <string>
#include <vector>

#include "manual/manual_text.h"
#include "manual/print_manual.h"
#include "manual/section_view.h"
#include "platform/leave.h"
#include "ui/display.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk::manual {

namespace {

// The viewer's menu: a box title, the sections, "Print Manual" and "End".
std::vector<std::string> menu_strings() {
    // The box title takes index 0, so a section's place in this list is also its entry number,
    // counted from 1.
    std::vector<std::string> strings{" MARKETING README "};
    for (const Section& section : manual_sections()) strings.emplace_back(section.menu_entry);
    strings.emplace_back("Print Manual");
    strings.emplace_back("End");
    strings.emplace_back("~");
    return strings;
}

void main_loop(ui::Display& d) {
    const std::vector<std::string> menu = menu_strings();
    // With six sections, 7 prints; 8 ("End") and whatever else choice_list returns leave the
    // viewer.
    const int print_entry = section_count + 1;
    for (;;) {
        ui::title_line(d, false, "O R V A");
        const int entry = ui::choice_list(d, "", menu);
        if (entry >= 1 && entry <= section_count) {
            show_section(d, manual_sections()[static_cast<std::size_t>(entry - 1)], false);
        } else if (entry == print_entry) {
            print_manual(d);
        } else {
            return;
        }
    }
}

}  // namespace

int run_manual_viewer(Console& console, Printer& printer, const Clock& clock) {
    ui::Display d(console, printer, ui::Flavor::manual_viewer);
    d.clock = clock;
    ui::install_break_handler(d);
    ui::init_screen(d);
    // Only the menu loop is guarded, so the screen is put back in order below whichever way the
    // loop ends.
    try {
        main_loop(d);
    } catch (const LeaveModule&) {
        // Ctrl-End: the viewer ends like "End".
    }
    ui::set_text_color(d, d.text_color(ui::main_text));
    d.screen().clear_screen();
    return 0;
}

}  // namespace qk::manual
