#include "reports/bookings_report.h"

#include <optional>

#include "masters/master_access.h"
#include "reports/booking_selection.h"
#include "reports/bookings.h"
#include "reports/day_texts.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Printed pages indent the limits subtitle by this much.
constexpr int subtitle_indent = 7;

// The limits from the form, or nothing when the user left it (Esc, or F1
// with every field empty). The limits line below the subtitle shows the
// texts as typed, the dates as the check rewrote them.
std::optional<BookingLimits> ask_limits(Module& m) {
    BookingLimits limits;
    entry::SelectionEntry form = booking_selection_entry(
        [&limits](Module& module, entry::SelectionForm& f) { return check_booking_limits(module, f, limits); });
    if (entry::enter_record(m, form) != 0) return std::nullopt;
    const auto field = [&form](int n) { return entry::value_of(form.form(), n); };
    m.display.report.subtitle2 =
        ui::printf_text("\n\n\r        %8s  %8s  %8s  %8s  %4s  %4s  %10s\n\r", field(from_booked_field).c_str(),
                        field(to_booked_field).c_str(), field(from_due_field).c_str(), field(to_due_field).c_str(),
                        field(customer_field).c_str(), field(salesperson_field).c_str(), field(account_field).c_str());
    return limits;
}

// Writes the entries; returns the stop result of the paging.
int write_entries(Module& m, bool to_printer, bool with_subtitle, const Bookings& bookings, double& total) {
    ui::Display& d = m.display;
    DayTexts days(d);
    BookingLine lines;
    for (std::int32_t i = 0; i < bookings.count(); ++i) {
        if (ui::report_line_framed(d, to_printer, i, bookings_screen_items, bookings_print_items, subtitle_indent,
                                   with_subtitle, booking_limits_subtitle) != 0)
            return 1;
        const BookingEntry& entry = bookings.entries[static_cast<std::size_t>(i)];
        write_booking_lines(lines, entry, days);
        ui::out_text(d, to_printer, lines.view());
        total += entry.sale_price;
    }
    return 0;
}

// One report over the limits given; the customer area is held while it runs.
void report_once(Module& m, bool to_printer, BookingKind kind, const BookingLimits& limits, CustomerArea area) {
    ui::Display& d = m.display;
    int stopped = 0;
    double total = 0;
    std::int32_t count = 0;
    {
        const Bookings bookings = build_bookings(m, kind, limits);
        count = bookings.count();
        d.report.count = count;
        stopped = write_entries(m, to_printer, kind != BookingKind::all, bookings, total);
    }
    area = {};
    if (count == 0) {
        ui::show_message(d, true, "", "");
        return;
    }
    if (total != 0) ui::out_text(d, to_printer, ui::printf_text("\r%58s Total %10.2f", "", total));
    ui::report_end(d, to_printer, count, stopped != 0, false);
}

}  // namespace

const char* bookings_title(BookingKind kind) {
    switch (kind) {
    case BookingKind::all: return "ALL BOOKINGS";
    case BookingKind::selected: return "SELECTED BOOKINGS";
    case BookingKind::exceptions: return "BOOKING EXEPTIONS";
    }
    return "";
}

void bookings_report(Module& m, BookingKind kind) {
    ui::Display& d = m.display;
    d.report.title = bookings_title(kind);
    d.report.headings = bookings_headings;
    ui::title_line(d, false, d.report.title);
    const int output = ui::screen_or_printer(d);
    if (output == 2) return;
    const bool to_printer = output == 1;
    for (;;) {
        CustomerArea area = allocate_customer_records(m, 1);
        BookingLimits limits;
        if (kind != BookingKind::all) {
            const std::optional<BookingLimits> asked = ask_limits(m);
            if (!asked) return;
            limits = *asked;
            ui::title_line(d, false, d.report.title);
        }
        report_once(m, to_printer, kind, limits, std::move(area));
        if (kind == BookingKind::all) return;
    }
}

}  // namespace qk
