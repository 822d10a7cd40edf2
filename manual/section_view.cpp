/*
 * Shows one section of the manual on the screen or sends it to the printer. The printed form is
 * one run of text with no keys read; the screen form keeps a page number counted from 1 and
 * redraws the whole page on each move.
 */
#include "manual/section_view.h"

#include <string>

#include "platform/keys.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk::manual {

namespace {

void print_section(ui::Display& d, const Section& section) {
    // A title of 20 characters gets (80 - 20) / 2 = 30 spaces before it; one too wide for the line
    // gives a negative number, taken as 0 below.
    const int indent = (80 - static_cast<int>(section.title.size())) / 2;
    d.printer().write("\n" + std::string(static_cast<std::size_t>(indent < 0 ? 0 : indent), ' '));
    d.printer().write(section.title);
    d.printer().write("\n\n");
    // Pages go out as they are: a '%' in them is text, not a format.
    for (std::string_view page : section.pages) d.printer().write(page);
}

void show_page(ui::Display& d, const Section& section, int page) {
    ui::title_line(d, false, section.title);
    ui::put_text(d, "\n\r");
    ui::put_text(d, section.pages[static_cast<std::size_t>(page - 1)]);
    ui::set_text_color(d, d.text_color(ui::input_text));
    ui::go_to(d, 33, 24);
    ui::put_text(d, ui::printf_text("  Page %d of %d  ", page, static_cast<int>(section.pages.size())));
    ui::go_to(d, 23, 25);
    ui::put_text(d, "  PageUp   PageDn   ENTER for menu  ");
}

}  // namespace

void show_section(ui::Display& d, const Section& section, bool to_printer) {
    if (to_printer) {
        print_section(d, section);
        return;
    }
    const int pages = static_cast<int>(section.pages.size());
    // show_page indexes the page list unchecked, so an empty section must go back before the first
    // draw.
    if (pages == 0) return;
    int page = 1;
    show_page(d, section, page);
    for (;;) {
        const int k = d.console().read_key();
        if (k == key::enter || (k == key::page_down && page == pages)) return;
        if (k == key::page_down) {
            show_page(d, section, ++page);
        } else if (k == key::page_up && page > 1) {
            show_page(d, section, --page);
        }
    }
}

}  // namespace qk::manual
