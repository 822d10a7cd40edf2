/*
 * Lists a small master file on the screen or the printer. The kind picks the record type, and with
 * it the table to load and the line format, while the title and headings come from the same kind
 * at run time. list_table then asks for the output, loads the table, writes a line per record
 * until the end or a stop, and closes the report.
 */
#include "masters/listings.h"

#include <string>

#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

template <typename Record>
void list_table(Module& m, MasterKind kind) {
    ui::Display& d = m.display;
    const MasterListFormat format = master_list_format(kind);
    d.report.title = format.title;
    d.report.headings = format.headings;
    ui::title_line(d, false, d.report.title);
    const int output = ui::screen_or_printer(d);
    // 2 leaves before a file is opened; 1 is the printer, and other answers mean the screen.
    if (output == 2) return;
    const bool to_printer = output == 1;

    int listed = 0;
    int stopped = 0;
    // The report state lives in the display and outlasts a listing, so the page count has to start
    // again here.
    d.report.page_number = 0;
    {
        OpenFiles files(m, OpenFiles::reads_only);
        const MasterTable<Record> table = load_master_table<Record>(files);
        // The count is that of the whole table, so the closing line gets the full number even when
        // the listing is stopped early.
        d.report.count = table.count();
        for (const Record& record : table) {
            // Called before each record with the number already listed, 0 for the first, so a stop
            // here leaves the current record unwritten.
            stopped = ui::report_line(d, to_printer, true, listed, master_list_screen_lines,
                                      master_list_print_lines, "", "");
            if (stopped != 0) break;
            ui::out_text(d, to_printer, master_list_line(record));
            ++listed;
        }
    }  // the table's memory goes back before the closing pause

    // Esc typed ahead of a print job stops it before its first line: the
    // job still ends with the page line and the abort notice, so the paper
    // says why it is empty.
    if (listed > 0 || stopped != 0) {
        ui::out_text(d, to_printer, "\n\r");
        ui::report_end(d, to_printer, d.report.count, stopped != 0, false);
    } else {
        // Reached only when the table is empty and nothing stopped the listing.
        ui::show_message(d, true, "", "");
    }
}

}  // namespace

MasterListFormat master_list_format(MasterKind kind) {
    // The headings are spaced by hand to fit master_list_line: a tax description starts in column
    // 9 in both. A width changed in one must be changed in the other.
    switch (kind) {
    case MasterKind::sales_tax:
        return {"SALES TAX CODES", "\n\r Code   Description       Rate \n\r"};
    case MasterKind::terms:
        return {"TERMS", "\n\r Code  Description      NetDay  DiscntDay  Discount(%) \n\r"};
    case MasterKind::salesperson:
        return {"SALESPERSON LIST", "\n\r LastName          FirstName  Number  ClkNo Region \n\r"};
    case MasterKind::marketing_account:
        return {"MARKETING ACCOUNTS", "\n\r Acct#  Description \n\r"};
    default:
        return {"", ""};
    }
}

std::string master_list_line(const SalesTaxRecord& r) {
    // The widths pad but do not cut: a description over 15 characters pushes the rate to the
    // right. A rate of 8.25 prints as " 8.25".
    return ui::printf_text("\n\r %-3s    %-15s  %5.2f", r.tax_code().c_str(), r.description().c_str(),
                           static_cast<double>(r.tax_rate()));
}

std::string master_list_line(const TermsRecord& r) {
    return ui::printf_text("\n\r  %s    %-15s    %2d       %2d        %5.2f", r.terms_code().c_str(),
                           r.description().c_str(), static_cast<int>(r.net_days()),
                           static_cast<int>(r.discount_days()), static_cast<double>(r.discount_pct()));
}

std::string master_list_line(const SalespersonRecord& r) {
    return ui::printf_text("\n\r %-15s  %-10s    %4d   %4d   %4d", r.last_name().c_str(),
                           r.first_name().c_str(), static_cast<int>(r.salesperson_no()),
                           static_cast<int>(r.clock_no()), static_cast<int>(r.region()));
}

std::string master_list_line(const MarketingAccountRecord& r) {
    return ui::printf_text("\n\r  %3d   %-25s", static_cast<int>(r.account_no()), r.description().c_str());
}

void list_master_file(Module& m, MasterKind kind) {
    // The record type and the kind passed on must belong together, or the lines would stand under
    // another file's headings.
    switch (kind) {
    case MasterKind::sales_tax: list_table<SalesTaxRecord>(m, kind); break;
    case MasterKind::terms: list_table<TermsRecord>(m, kind); break;
    case MasterKind::salesperson: list_table<SalespersonRecord>(m, kind); break;
    case MasterKind::marketing_account: list_table<MarketingAccountRecord>(m, kind); break;
    default: break;
    }
}

}  // namespace qk
