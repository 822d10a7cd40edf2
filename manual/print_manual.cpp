/*
 * Prints the whole manual as one job. The printer is polled until it is ready or the user aborts;
 * then it is reset and the user lines up the paper, before the first section goes out. Both ways
 * out of print_manual close the job with end_print_job.
 */
#include "manual/print_manual.h"

#include <string_view>

#include "manual/manual_text.h"
#include "manual/section_view.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk::manual {

namespace {

int lower(int k) { return k >= 'A' && k <= 'Z' ? k - 'A' + 'a' : k; }

// The retry question while the printer is not ready; true for retry.
bool retry_printer(ui::Display& d, std::uint8_t status) {
    ui::set_text_color(d, d.box_color(ui::warning_box));
    int x = 0;
    int y = 17;
    ui::draw_box(d, 30, 1, "", x, y);
    ui::set_text_color(d, d.text_color(ui::warning_text));
    ui::put_text(d, status == Printer::status_paper_out ? "PAPER OUT - (R)etry or (A)bort"
                                                        : "PTR ERROR - (R)etry or (A)bort");
    // Enter counts as R, letters work in either case, and other keys are ignored.
    for (;;) {
        const int k = lower(d.console().read_key());
        if (k == key::enter || k == 'r') {
            ui::set_text_color(d, d.text_color(ui::main_text));
            d.screen().clear_screen();
            return true;
        }
        if (k == 'a') {
            // print_manual hides the cursor before the check, so an abort has to bring it back.
            ui::set_cursor(d, ui::cursor_normal);
            return false;
        }
    }
}

}  // namespace

bool printer_check(ui::Display& d) {
    for (;;) {
        // Drawn again on each round, because a retry clears the screen.
        ui::title_line(d, false, "PRINTER STATUS");
        const std::uint8_t status = d.printer().status();
        if (status == Printer::status_ready) break;
        if (!retry_printer(d, status)) return false;
    }
    d.printer().write("\x1b\x40");
    ui::set_text_color(d, d.text_color(ui::input_text));
    int x = 0;
    int y = 11;
    ui::draw_box(d, 29, 1, "", x, y);
    ui::put_text(d, "ADJUST PRINTER TO TOP OF FORM");
    ui::set_text_color(d, d.text_color(ui::main_text));
    ui::set_cursor(d, ui::cursor_saved);
    // A result other than 0 from the pause calls the printing off, although the printer is ready.
    return ui::press_any_key(d, true) == 0;
}

void print_manual(ui::Display& d) {
    ui::set_cursor(d, ui::cursor_hidden);
    if (!printer_check(d)) {
        ui::end_print_job(d);
        return;
    }
    ui::title_line(d, false, "PRINTING ORVA MANUAL");
    ui::set_cursor(d, ui::cursor_normal);
    for (const Section& section : manual_sections()) {
        show_section(d, section, true);
        d.printer().put('\f');
    }
    ui::end_print_job(d);
}

}  // namespace qk::manual
