#include "reports/customer_list.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "masters/master_access.h"
#include "masters/master_entry.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Appends to a line of print the way printf's "%-Ns", "%Ns" and "%Nd" do:
// padded with spaces to at least N characters, never cut.
class Line {
public:
    explicit Line(std::string& out) : out_(out) {}
    Line& text(std::string_view s) {
        out_ += s;
        return *this;
    }
    Line& spaces(std::size_t n) {
        out_.append(n, ' ');
        return *this;
    }
    Line& left(std::string_view s, std::size_t width) { return text(s).spaces(padding(s, width)); }
    Line& right(std::string_view s, std::size_t width) { return spaces(padding(s, width)).text(s); }
    Line& right(int value, std::size_t width) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return right(std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
    }

private:
    static std::size_t padding(std::string_view s, std::size_t width) {
        return width > s.size() ? width - s.size() : 0;
    }

    std::string& out_;
};

// The code of a terms or sales tax record (record 0, no code, reads as an
// empty record).
template <typename Record>
std::string code_of(OpenFiles& files, std::int32_t rec, std::string (Record::*code)() const) {
    Record record;
    read_master_record(files, rec, record);
    return (record.*code)();
}

// Writes one customer picked by number with the codes of its terms and
// sales tax records as they stand when it was picked (after a key wait).
void write_customer(OpenFiles& files, bool to_printer, const CustomerRecord& customer) {
    const std::string terms = code_of(files, customer.terms_rec(), &TermsRecord::terms_code);
    const std::string tax = code_of(files, customer.tax_rec(), &SalesTaxRecord::tax_code);
    ui::out_text(files.module().display, to_printer, customer_list_block(customer, terms, tax));
}

// The codes of the terms or sales tax records a whole listing names, each
// record read once: thousands of customers share a few dozen codes. A
// record number no record can have (0 among them, whose read tells of
// itself in development mode) is read every time it is named.
template <typename Record>
class CodesByRecord {
public:
    using Code = std::string (Record::*)() const;
    explicit CodesByRecord(Code code) : code_(code) {}

    const std::string& operator()(OpenFiles& files, std::int32_t rec) {
        if (rec <= 0 || rec > max_record_number) {
            uncached_ = code_of(files, rec, code_);
            return uncached_;
        }
        const auto at = static_cast<std::size_t>(rec);
        if (at >= codes_.size()) codes_.resize(at + 1);
        if (!codes_[at]) codes_[at] = code_of(files, rec, code_);
        return *codes_[at];
    }

private:
    Code code_;
    std::vector<std::optional<std::string>> codes_;  // by record number, once read
    std::string uncached_;
};

// Esc typed ahead of a print job stops it before its first customer; the
// job still ends with the page line and the abort notice.
void finish(Module& m, bool to_printer, int listed, int stopped) {
    if (listed == 0 && stopped == 0) return;
    ui::report_end(m.display, to_printer, m.display.report.count, stopped != 0, false);
}

void list_whole_file(Module& m, bool to_printer) {
    ui::Display& d = m.display;
    int listed = 0;
    int stopped = 0;
    {
        OpenFiles files(m, OpenFiles::reads_only);
        const MasterTable<CustomerRecord> table = load_master_table<CustomerRecord>(files);
        CodesByRecord<TermsRecord> terms_codes(&TermsRecord::terms_code);
        CodesByRecord<SalesTaxRecord> tax_codes(&SalesTaxRecord::tax_code);
        // One buffer for every customer's lines: its room is kept from one
        // customer to the next.
        std::string block;
        d.report.count = table.count();
        ui::title_line(d, false, d.report.title);
        for (const CustomerRecord& customer : table) {
            stopped = ui::report_line(d, to_printer, true, listed, customer_list_screen_items,
                                      customer_list_print_items, "", "");
            if (stopped != 0) break;
            const std::string& terms = terms_codes(files, customer.terms_rec());
            block.clear();
            append_customer_list_block(block, customer, terms, tax_codes(files, customer.tax_rec()));
            ui::out_text(d, to_printer, block);
            ++listed;
        }
    }
    if (listed > 0 || stopped != 0)
        finish(m, to_printer, listed, stopped);
    else
        ui::show_message(d, true, "", "");
}

void list_by_number(Module& m, bool to_printer) {
    ui::Display& d = m.display;
    d.report.title = partial_customer_list_title;
    d.report.count = 0;
    int listed = 0;
    int stopped = 0;
    {
        CustomerArea area = allocate_customer_records(m, 1);
        OpenFiles files(m);
        ui::title_line(d, false, d.report.title);
        for (;;) {
            ui::set_text_color(d, d.text_color(ui::input_text));
            const MasterEntry<CustomerRecord> e = enter_customer_number(m);
            if (e.rec == 0) break;
            area.current() = e.record;
            ui::title_line(d, false, d.report.title);
            // On the screen every customer stands alone on a fresh page.
            const int index = to_printer ? listed : 0;
            stopped = ui::report_line(d, to_printer, false, index, customer_list_screen_items,
                                      customer_list_print_items, "", "");
            if (stopped != 0) break;
            write_customer(files, to_printer, area.current());
            ++listed;
        }
    }
    finish(m, to_printer, listed, stopped);
}

}  // namespace

std::string customer_list_block(const CustomerRecord& c, const std::string& terms_code,
                                const std::string& tax_code) {
    std::string block;
    append_customer_list_block(block, c, terms_code, tax_code);
    return block;
}

void append_customer_list_block(std::string& block, const CustomerRecord& c, const std::string& terms_code,
                                const std::string& tax_code) {
    // Built piece by piece rather than with printf: a listing of a whole
    // customer file formats some 10,000 of these blocks.
    Line line(block);
    // "\n\r %-32s %-25s    %5d  %5d"
    line.text("\n\r ").left(c.bill_to_name1(), 32).text(" ").left(c.ship_to_name1(), 25).text("    ");
    line.right(c.customer_no(), 5).text("  ").right(c.salesperson_no(), 5);
    const std::string bill_name2 = c.bill_to_name2();
    const std::string ship_name2 = c.ship_to_name2();
    // "\n\r %-32s %s"
    if (!bill_name2.empty() || !ship_name2.empty()) line.text("\n\r ").left(bill_name2, 32).text(" ").text(ship_name2);
    // "\n\r %-32s %-25s        %s    %3s"
    line.text("\n\r ").left(c.bill_to_street(), 32).text(" ").left(c.ship_to_street(), 25).text("        ");
    line.text(terms_code).text("    ").right(tax_code, 3);
    // "\n\r %s %s %*s %s %s": the ship-to city starts under the other
    // ship-to fields whenever the bill-to city and ZIP together hold at most
    // 30 characters; beyond that the gap grows again as printf's "%*s" of a
    // negative width does.
    const std::string city = c.bill_to_city_st();
    const std::string zip = c.bill_to_zip();
    const int pad = 30 - static_cast<int>(city.size()) - static_cast<int>(zip.size());
    line.text("\n\r ").text(city).text(" ").text(zip).text(" ").spaces(static_cast<std::size_t>(std::abs(pad)));
    line.text(" ").text(c.ship_to_city_st()).text(" ").text(c.ship_to_zip());
    // "\n\r %-32s %-25s\n\r"
    line.text("\n\r ").left(c.bill_to_phone(), 32).text(" ").left(c.ship_to_phone(), 25).text("\n\r");
}

void list_customers(Module& m) {
    ui::Display& d = m.display;
    d.report.title = customer_list_title;
    d.report.headings = customer_list_headings;
    ui::title_line(d, false, d.report.title);
    const int output = ui::screen_or_printer(d);
    if (output == 2) return;
    const bool to_printer = output == 1;
    d.report.page_number = 0;
    const bool whole_file = ui::ask_choice(d, "Customer Number or File (N/f)", 'N', 'F') == 1;
    if (whole_file)
        list_whole_file(m, to_printer);
    else
        list_by_number(m, to_printer);
}

}  // namespace qk
