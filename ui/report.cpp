/*
 * Takes a report from the choice of output to its last page. screen_or_printer picks the target
 * and, for the printer, runs printer_ready, which may open the options screen; the caller then
 * calls one paging routine before each item, writes the item itself when the result is 0, and
 * closes with report_end. The routines share d.report: title, headings and count must be set
 * before the first item, while the page numbers are kept here. On the screen a new page begins
 * with a pause; on the printer it begins with the footer of the page before.
 */
#include "ui/report.h"

#include <cstdio>

#include "platform/keys.h"
#include "platform/leave.h"
#include "ui/fixed_text.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk::ui {

namespace {

const std::string dashes(79, '-');

void to_printer(Display& d, std::string_view bytes) { d.printer().write(bytes); }

// A negative count gives an empty string, which report_line needs for a subtitle wider than 80
// characters: for 90 the indent works out as -5.
std::string spaces(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

void form_feed(Display& d) {
    if (!d.development_mode) to_printer(d, "\f");
}

// The first item of a printed report: page numbering starts, and the
// screen tells the user how to stop the printing.
void start_print_screen(Display& d) {
    title_line(d, false, d.report.title);
    set_cursor(d, cursor_hidden);
    message_box(d, "Press \"Esc\" to abort printing", d.text_color(input_text), "", 0, 0);
}

// Rounds the page count up: 45 items at 20 a page give (45 + 19) / 20 = 3. A line count of zero or
// less is taken as 1, which keeps the division valid.
void start_pages(Display& d, int print_lines) {
    d.report.page_number = 0;
    int per_page = print_lines > 0 ? print_lines : 1;
    d.report.page_count = (d.report.count + per_page - 1) / per_page;
}

void progress_box(Display& d) {
    int x = 0;
    int y = 7;
    draw_box(d, 19, 1, "", x, y);
    // draw_box has moved x to the first text column of the box; show_progress writes there for the
    // rest of the job, on row 8 just below the top row given here.
    d.report.progress_column = x;
}

// " Printing %2d of %2d ": written for every line printed, tens of
// thousands in a report over every order.
void show_progress(Display& d, int index) {
    FixedText<48> text;
    text.text(" Printing ").number(index + 1, 2).text(" of ").number(d.report.count, 2).text(" ");
    go_to(d, d.report.progress_column, 8);
    put_text(d, text.view());
}

// The end of a printed page other than the last.
void page_footer(Display& d) {
    // Counted up before it is printed, so the 0 set by start_pages makes the first footer read
    // page 1. The last page gets its number from report_end in the same way.
    ++d.report.page_number;
    // "\n\n%35sPage %d of %d"
    FixedText<64> text;
    text.text("\n\n").spaces(35).text("Page ").number(d.report.page_number).text(" of ").number(d.report.page_count);
    to_printer(d, text.view());
    form_feed(d);
}

// With 20 lines a page, items 0, 20 and 40 start one. With zero or fewer lines only item 0 does,
// so the whole listing is a single page.
bool starts_page(int index, int lines) { return lines > 0 ? index % lines == 0 : index == 0; }

// Before every printed line: the cursor comes back with the last one, and
// Esc typed ahead stops the job (1). A job stopped before its first line
// still ends with "Page 1 of 1", not with the page after the previous job's
// last one.
int printed_line_stops(Display& d, int index) {
    if (index == d.report.count) set_cursor(d, cursor_normal);
    if (index == 0) d.report.page_number = 0;
    // A printer that took no more bytes stops the job as Esc would.
    if (d.printer().job_failed()) return 1;
    return pending_escape(d);
}

// A printed line that starts a page: the end of the page before or, for the
// first line, the start of the job (with its progress box and note when the
// box is shown), then the title line; the caller's headings follow.
void start_printed_page(Display& d, int index, int print_lines, bool show_box, std::string_view note) {
    // The footer, with its form feed, has to go out before the title line below, or the new title
    // would land on the old page.
    if (index > 0) {
        page_footer(d);
    } else {
        start_pages(d, print_lines);
        if (show_box) {
            start_print_screen(d);
            progress_box(d);
            if (!note.empty()) message_box(d, note, d.text_color(input_text), "", 0, 3);
        }
    }
    title_line(d, true, d.report.title);
}

}  // namespace

// Both labels of a row have the same width, " ON  " being padded to match " OFF ", so drawing one
// over the other leaves no stray character on the options screen.
std::array<PrinterOption, printer_option_count> printer_option_table() {
    const std::array<const char*, 2> draft{" DRAFT  ", " LETTER "};
    const std::array<const char*, 2> spacing{" 1/6 ", " 1/8 "};
    const std::array<const char*, 2> off_on{" OFF ", " ON  "};
    return {{
        {"Print quality      ", 0, draft, {0x1B, 0x78, 0x01}},
        {"Line spacing       ", 0, spacing, {0x1B, 0x30, 0x00}},
        {"Skip perforations  ", 0, off_on, {0x1B, 0x4E, 0x03}},
        {"Underline          ", 0, off_on, {0x1B, 0x2D, 0x01}},
        {"Double strike      ", 0, off_on, {0x1B, 0x47, 0x00}},
        {"Subscript          ", 0, off_on, {0x1B, 0x53, 0x01}},
        {"Superscript        ", 0, off_on, {0x1B, 0x53, 0x00}},
        {"Proport. spacing   ", 0, off_on, {0x1B, 0x70, 0x01}},
        {"Enlarged char.     ", 0, off_on, {0x1B, 0x57, 0x01}},
        {"Condensed char.    ", 0, off_on, {0x0F, 0x00, 0x00}},
        {"Italic char.       ", 0, off_on, {0x1B, 0x34, 0x00}},
        {"Emphasized char.   ", 0, off_on, {0x1B, 0x45, 0x00}},
        {"Elite char.        ", 0, off_on, {0x1B, 0x4D, 0x00}},
    }};
}

int screen_or_printer(Display& d) {
    set_cursor(d, cursor_hidden);
    set_text_color(d, d.text_color(input_text));
    int x = 0;
    int y = 0;
    draw_box(d, 23, 1, "", x, y);
    put_text(d, "Screen or Printer (S/p)");
    for (;;) {
        int k = d.console().read_key();
        // Folds to lower case, so the keys below are compared with small letters, unlike in
        // ask_choice. Enter counts as S, the capital in the prompt.
        if (k >= 'A' && k <= 'Z') k = k - 'A' + 'a';
        if (k == key::enter || k == 's') {
            set_cursor(d, cursor_normal);
            return 0;
        }
        if (k == key::escape) {
            set_cursor(d, cursor_normal);
            return 2;
        }
        if (k == 'p') return printer_ready(d);
        if (k == key::ctrl_end) throw LeaveModule{0};
        beep(d, 500, refused_beep_ms);
    }
}

// Loops until the printer reports ready or the user aborts. A retry simply reads the status again,
// so paper put in meanwhile is noticed.
int printer_ready(Display& d) {
    for (;;) {
        title_line(d, false, "PRINTER STATUS");
        const std::uint8_t status = d.printer().status();
        if (status == Printer::status_ready) {
            // Every job numbers its pages from 1, even one that ends before
            // its first line (an empty listing still ends "Page  1 of  1").
            d.report.page_number = 0;
            d.report.page_count = 0;
            // Goes out ahead of the options question, so any codes sent by printer_options follow
            // it in the job.
            to_printer(d, "\x1B\x40");
            // ask_choice returns 1 for the second key, so N opens the options while S or Enter
            // skips them. Leaving the options with Esc cancels the whole job, not just the
            // changes.
            if (ask_choice(d, "Printer options- Standard or Non standard (S/n)", 'S', 'N', 0, 0) == 1 &&
                printer_options(d) == 1)
                return 2;
            if (!d.top_of_form_pending) return 1;
            // Cleared before the user answers, so the message is not repeated for the next job
            // even when Esc cancels this one.
            d.top_of_form_pending = false;
            title_line(d, false, "PRINTER STATUS");
            beep(d, 500, notice_beep_ms);
            int x = 0;
            int y = 0;
            draw_box(d, 31, 1, "", x, y);
            put_text(d, " ADJUST PRINTER TO TOP OF FORM ");
            return press_any_key(d, true) ? 2 : 1;
        }
        beep(d, 500, error_beep_ms);
        const char* question = status == Printer::status_paper_out ? "PRINTER PAPER OUT - Retry or Abort (R/a)"
                                                                   : "PRINTER ERROR - Retry or Abort (R/a)";
        if (ask_choice(d, question, 'R', 'A', 0, 0) == 1) {
            set_cursor(d, cursor_normal);
            return 2;
        }
    }
}

// Works on its own copy of the table and sends nothing until F1, so Esc drops every change without
// a byte reaching the printer.
int printer_options(Display& d) {
    auto options = printer_option_table();
    set_cursor(d, cursor_hidden);
    title_line(d, false, " PRINTER OPTIONS ");
    int x = 0;
    int y = 5;
    draw_box(d, 28, 14, " PRINTER OPTIONS ", x, y);
    // The names are 19 characters wide, so the label starts right behind them.
    const int label_column = x + 19;
    auto label = [&](int row, bool current) {
        set_text_color(d, d.text_color(current ? reverse_text : input_text));
        go_to(d, label_column, 6 + row);
        put_text(d, options[row].labels[options[row].value]);
    };
    set_text_color(d, d.text_color(input_text));
    for (int row = 0; row < printer_option_count; ++row) {
        go_to(d, x, 6 + row);
        put_text(d, options[row].name);
        put_text(d, options[row].labels[0]);
    }
    set_text_color(d, d.text_color(main_text));
    go_to(d, 24, 19);
    char help[64];
    std::snprintf(help, sizeof help, " %c %c \"ENTER\"- change \"F1\"- exit ", 24, 25);
    put_text(d, help);

    int current = 0;
    label(current, true);
    for (;;) {
        int k = d.console().read_key();
        if (k == key::enter) {
            // Flips between 0 and 1, which are also the indexes into labels.
            options[current].value = static_cast<std::int16_t>(1 - options[current].value);
            label(current, true);
        } else if (k == key::up || k == key::down) {
            int next = current + (k == key::up ? -1 : 1);
            if (next < 0 || next >= printer_option_count) continue;
            label(current, false);
            current = next;
            label(current, true);
        } else if (k == key::escape) {
            return 1;
        } else if (k == key::ctrl_end) {
            throw LeaveModule{0};
        } else if (k == key::f1) {
            // Codes go out in table order. The length of 3 is given explicitly because a code may
            // contain zero bytes, which would end a plain C string early. An option left at 0
            // sends nothing.
            for (const auto& option : options)
                if (option.value == 1)
                    to_printer(d, std::string_view(reinterpret_cast<const char*>(option.on_codes.data()), 3));
            return 0;
        }
    }
}

void out_text(Display& d, bool printer, std::string_view text) {
    if (printer)
        to_printer(d, text);
    else
        put_text(d, text);
}

// The caller fills message_buffer beforehand. It is not cleared here, so a second call without
// refilling it writes the same text again.
void out_text_pair(Display& d, bool printer, std::string_view text) {
    if (printer) {
        to_printer(d, d.message_buffer);
        to_printer(d, text);
        return;
    }
    put_text(d, d.message_buffer);
    set_text_color(d, d.text_color(input_text));
    put_text(d, text);
    set_text_color(d, d.text_color(main_text));
}

void repeat_to_printer(Display& d, int count, char character) {
    if (count > 0) to_printer(d, std::string(static_cast<std::size_t>(count), character));
}

// Does not wait for a key. When no Esc is found, all the waiting keys have still been consumed, so
// what was typed during printing does not answer a later question.
int pending_escape(Display& d) {
    while (d.console().key_pending())
        if (d.console().read_key() == key::escape) return 1;
    return 0;
}

int screen_page(Display& d, int index, int screen_lines, std::string_view subtitle) {
    if (!starts_page(index, screen_lines)) return 0;
    // The pause comes before title_line, so the user can still read the full page. Item 0 has
    // nothing before it and gets no pause.
    if (index > 0 && press_any_key(d, true)) return 1;
    title_line(d, false, d.report.title);
    if (!subtitle.empty()) {
        set_text_color(d, d.text_color(main_text));
        center_text(d, subtitle, 3);
    }
    set_text_color(d, d.text_color(input_text));
    put_text(d, d.report.headings);
    set_text_color(d, d.text_color(main_text));
    return 0;
}

// On the printer the check for a stop comes first, so a job given up at a page boundary does not
// start another page. With 50 lines a page, item 50 first ends page 1 and then prints the title,
// subtitle and headings of page 2.
int report_line(Display& d, bool printer, bool show_box, int index, int screen_lines, int print_lines,
                std::string_view subtitle, std::string_view note) {
    if (!printer) return screen_page(d, index, screen_lines, subtitle);
    if (printed_line_stops(d, index)) return 1;
    if (starts_page(index, print_lines)) {
        start_printed_page(d, index, print_lines, show_box, note);
        if (!subtitle.empty()) {
            to_printer(d, "\n\n\r");
            // Centres on 80 columns: a subtitle of 20 characters gets 30 spaces in front.
            to_printer(d, spaces((80 - static_cast<int>(subtitle.size())) / 2));
            to_printer(d, subtitle);
            to_printer(d, dashes);
        }
        if (!d.report.headings.empty()) {
            to_printer(d, "\n\r");
            to_printer(d, d.report.headings);
            to_printer(d, dashes);
            to_printer(d, "\n\r");
        }
    }
    if (show_box) show_progress(d, index);
    return 0;
}

// For listings made of several sections, each counting its items from 0. On the printer only item
// 0 prints anything: the title for the first section, a dashed line for later ones, then the
// subtitle and headings. Later items just check for Esc, and no page breaks are made.
int report_section_header(Display& d, bool printer, bool show_box, int index, int screen_lines, bool first_section,
                          std::string_view subtitle) {
    if (!printer) return screen_page(d, index, screen_lines, subtitle);
    // Such a listing is one page: its end reads "Page 1 of 1".
    if (index == 0 && first_section) d.report.page_number = 0;
    if (pending_escape(d)) return 1;
    if (index > 0) return 0;
    if (first_section) {
        if (show_box) start_print_screen(d);
        title_line(d, true, d.report.title);
        to_printer(d, "\n\r");
    } else {
        to_printer(d, dashes);
    }
    if (!subtitle.empty()) {
        to_printer(d, "\n\r");
        to_printer(d, subtitle);
        to_printer(d, dashes);
    }
    to_printer(d, d.report.headings);
    to_printer(d, "\n\r");
    return 0;
}

// Pages like report_line, but prints the subtitle at the given indent instead of centring it, adds
// subtitle2 behind it, and shows the progress box on every printed job.
int report_line_framed(Display& d, bool printer, int index, int screen_lines, int print_lines, int indent,
                       bool with_subtitle, std::string_view subtitle) {
    if (!printer) {
        if (!starts_page(index, screen_lines)) return 0;
        if (index > 0 && press_any_key(d, true)) return 1;
        title_line(d, false, d.report.title);
        if (with_subtitle) {
            set_text_color(d, d.text_color(main_text));
            center_text(d, subtitle, 3);
            put_text(d, d.report.subtitle2);
        }
        set_text_color(d, d.text_color(input_text));
        put_text(d, d.report.headings);
        set_text_color(d, d.text_color(main_text));
        return 0;
    }
    if (printed_line_stops(d, index)) return 1;
    if (starts_page(index, print_lines)) {
        start_printed_page(d, index, print_lines, true, "");
        to_printer(d, "\n\r");
        if (with_subtitle) {
            to_printer(d, spaces(indent));
            to_printer(d, subtitle);
            to_printer(d, d.report.subtitle2);
            to_printer(d, dashes);
        }
        to_printer(d, d.report.headings);
        to_printer(d, dashes);
    }
    // show_progress sets no colour of its own, so the colour is chosen here for each item.
    set_text_color(d, d.text_color(input_text));
    show_progress(d, index);
    return 0;
}

// A count of 0 leaves out the "Number of Items" line. The screen path returns before the page
// number is touched.
int report_end(Display& d, bool printer, int count_to_show, bool aborted, bool esc_form) {
    if (count_to_show != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "\r\n Number of Items  %d", count_to_show);
        out_text(d, printer, text);
    }
    if (!printer) return press_any_key(d, esc_form);
    ++d.report.page_number;
    // The page reached is printed as the total too, so a job stopped on page 3 of a planned 10
    // ends with "Page  3 of  3".
    char text[96];
    std::snprintf(text, sizeof text, "\n%35sPage %2d of %2d\n", "", static_cast<int>(d.report.page_number),
                  static_cast<int>(d.report.page_number));
    to_printer(d, text);
    // Written before the form feed, so the notice stays on the last printed page.
    if (aborted) to_printer(d, "\n\r                          P R I N T I N G   A B O R T E D\n\r");
    form_feed(d);
    return end_print_job(d) ? 0 : 1;
}

// A printer failure noticed by printed_line_stops only stops the lines, without a message; the
// user is told here, once the job is ended. An aborted job therefore has to come through here as
// well.
bool end_print_job(Display& d) {
    if (d.printer().end_job()) return true;
    beep(d, 500, error_beep_ms);
    show_message(d, true, "PRINTER ERROR", d.printer().last_failure());
    return false;
}

}  // namespace qk::ui
