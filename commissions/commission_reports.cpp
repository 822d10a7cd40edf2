/*
 * Prints the commission figures as two-line items, either from the salesperson table (current
 * period) or from the loaded commission history (closed periods). Both reports set the title and
 * headings in the display's report state, ask for screen or printer, then loop over the records,
 * adding to the totals and letting the page-break call decide whether to go on. The selected
 * history first runs the limitations form, whose check fills the limits that the loader then
 * applies. The total line appears only when a report ran to its end.
 */
#include "commissions/commission_reports.h"

#include <optional>

#include "commissions/commission_history_table.h"
#include "commissions/commission_limits.h"
#include "commissions/commission_selection.h"
#include "masters/master_access.h"
#include "reports/day_texts.h"
#include "reports/master_lookup.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Salespersons to a screen page and to a printed page.
constexpr int current_screen_items = 5;
// An item moves the output on by three lines, one in figures_line and two in dates_line, so 16
// items take 48 lines and the 15 of the history take 45.
constexpr int current_print_items = 16;
constexpr int history_print_items = 15;
// Printed pages indent the limits subtitle by this much.
constexpr int subtitle_indent = 6;

// Bookings, shipments and commission added up over the report.
struct CommissionTotals {
    // Sums are double although the records hold floats: a float carries about seven significant
    // digits, so cents would be lost in larger totals.
    double bookings = 0;
    double shipments = 0;
    double commission = 0;

    void add(float b, float s, float c) {
        bookings += b;
        shipments += s;
        commission += c;
    }
    std::string line() const {
        // The amounts stand under those of figures_line: 30 characters and "TOTAL  " make 37, the
        // same as 1+15+3+10+3+4+1 before the bookings there, and the 13 blanks cover the two rate
        // columns.
        return ui::printf_text("\r\n%30sTOTAL  %9.2f %9.2f             %9.2f", "", bookings, shipments, commission);
    }
};

std::string figures_line(const SalespersonRecord& s, float bookings, float shipments, float booking_rate,
                         float shipping_rate, float commission) {
    return ui::printf_text("\n\r %-15s   %-10s   %4d %9.2f %9.2f  %4.1f  %4.1f %9.2f", s.last_name().c_str(),
                           s.first_name().c_str(), static_cast<int>(s.salesperson_no()), bookings, shipments,
                           booking_rate, shipping_rate, commission);
}

std::string dates_line(const std::string& first, const std::string& second) {
    return ui::printf_text("\n\r                   %s  %s\n\r", first.c_str(), second.c_str());
}

// The limits from the form, or nothing when the user left it (Esc, or F1
// with every field empty); the second subtitle then shows the texts as
// typed, the dates as the check rewrote them.
std::optional<CommissionLimits> ask_limits(Module& m) {
    CommissionLimits limits;
    // The check runs while the form is being entered and fills limits through the reference, so
    // limits has to be declared before the form and outlive it.
    entry::SelectionEntry form = commission_selection_entry(
        [&limits](Module& module, entry::SelectionForm& f) { return check_commission_selection(module, f, limits); });
    ui::set_cursor(m.display, ui::cursor_normal);
    if (entry::enter_record(m, form) != 0) return std::nullopt;
    const auto field = [&form](int n) { return entry::value_of(form.form(), n); };
    // The seven leading blanks equal subtitle_indent plus the blank that opens
    // commission_limits_subtitle, so on a printed page each text stands under its heading. A
    // change of widths in one needs the same change in the other.
    m.display.report.subtitle2 =
        ui::printf_text("\n\n\r       %8s  %8s  %8s  %8s  %8s  %8s  %4s\n\r", field(from_closed_field).c_str(),
                        field(to_closed_field).c_str(), field(bookings_below_field).c_str(),
                        field(shipments_below_field).c_str(), field(bookings_above_field).c_str(),
                        field(shipments_above_field).c_str(), field(commission_salesperson_field).c_str());
    return limits;
}

// One history report over the limits (none: every record).
void history_once(Module& m, bool to_printer, const CommissionLimits* limits) {
    ui::Display& d = m.display;
    const bool selected = limits != nullptr;
    // The limits subtitle is shown only for a selected report, which gets one item, or three
    // lines, less on a screen page.
    const int screen_items = selected ? 4 : 5;
    CommissionTotals totals;
    int handled = 0;
    int stopped = 0;
    {
        // The open files, the lookup and the loaded history last only to the end of this block, so
        // they are released before the total and the end of the report are shown.
        OpenFiles files(m, OpenFiles::reads_only);
        MasterLookup<SalespersonRecord> salespersons(files);
        DayTexts days(d);
        const CommissionHistory history = load_commission_history(files, limits, salespersons);
        d.report.count = history.count();
        for (const CommissionHistoryRecord& r : history.records) {
            const SalespersonRecord& s = salespersons(r.salesperson_rec());
            // Added before the page break, so a stopped report has counted one record it did not
            // print; its total line is left out for that reason.
            totals.add(r.bookings(), r.shipments(), r.commission());
            stopped = ui::report_line_framed(d, to_printer, handled, screen_items, history_print_items, subtitle_indent,
                                             selected, commission_limits_subtitle);
            if (stopped != 0) break;
            ui::out_text(d, to_printer, history_commission_lines(s, r, days));
            ++handled;
        }
    }
    // A stop at the very first item also leaves handled at 0, so stopped is tested too and the
    // message comes only when the history held no record to list.
    if (handled == 0 && stopped == 0) {
        ui::show_message(d, true, "", "");
        return;
    }
    if (stopped == 0) ui::out_text(d, to_printer, totals.line());
    ui::report_end(d, to_printer, handled, stopped != 0, false);
}

}  // namespace

std::string current_commission_lines(const SalespersonRecord& s, const std::string& last_close, DayTexts& days) {
    return figures_line(s, s.bookings(), s.shipments(), s.booking_rate(), s.shipping_rate(), s.commission()) +
           dates_line(days.text(s.last_activity_day()), last_close);
}

std::string history_commission_lines(const SalespersonRecord& s, const CommissionHistoryRecord& r, DayTexts& days) {
    return figures_line(s, r.bookings(), r.shipments(), r.booking_rate(), r.shipping_rate(), r.commission()) +
           dates_line(days.text(r.last_activity_day()), days.text(r.closed_day()));
}

void current_commissions_report(Module& m, bool to_printer) {
    ui::Display& d = m.display;
    d.report.title = current_commissions_title;
    d.report.headings = commission_headings;
    ui::title_line(d, false, d.report.title);
    // Both calls are read alike: 2 leaves the report, 1 prints, anything else goes to the screen.
    // A caller that asked for the printer is not offered the choice.
    const int output = to_printer ? ui::printer_ready(d) : ui::screen_or_printer(d);
    if (output == 2) return;
    to_printer = output == 1;
    CommissionTotals totals;
    int stopped = 0;
    std::int32_t count = 0;
    {
        DayTexts days(d);
        const std::string last_close = m.config.last_commission_close();
        const MasterTable<SalespersonRecord> table = load_master_table<SalespersonRecord>(m);
        // Kept outside the block because the table is gone by the time the empty test and
        // report_end need the number.
        count = table.count();
        d.report.count = count;
        int i = 0;
        for (const SalespersonRecord& s : table) {
            totals.add(s.bookings(), s.shipments(), s.commission());
            stopped = ui::report_line(d, to_printer, true, i, current_screen_items, current_print_items, "", "");
            if (stopped != 0) break;
            ui::out_text(d, to_printer, current_commission_lines(s, last_close, days));
            ++i;
        }
    }
    if (count == 0) {
        ui::show_message(d, true, current_commissions_title, "");
        return;
    }
    if (stopped == 0) ui::out_text(d, to_printer, totals.line());
    ui::report_end(d, to_printer, count, stopped != 0, false);
}

void commission_history_report(Module& m, bool selected) {
    ui::Display& d = m.display;
    d.report.title = selected ? selected_history_title : all_history_title;
    d.report.headings = commission_headings;
    ui::title_line(d, false, d.report.title);
    const int output = ui::screen_or_printer(d);
    if (output == 2) return;
    const bool to_printer = output == 1;
    // The choice of screen or printer made above holds for every pass. The title is drawn again
    // each time since the form or the last report has used the screen.
    for (;;) {
        ui::title_line(d, false, d.report.title);
        if (!selected) {
            history_once(m, to_printer, nullptr);
            return;
        }
        const std::optional<CommissionLimits> limits = ask_limits(m);
        if (!limits) return;
        ui::title_line(d, false, d.report.title);
        history_once(m, to_printer, &*limits);
    }
}

}  // namespace qk
