#include "reports/history_report.h"

#include <string>
#include <vector>

#include "frame/open_files.h"
#include "masters/master_access.h"
#include "orders/history_file.h"
#include "records/customer.h"
#include "records/marketing_account.h"
#include "records/salesperson.h"
#include "ui/dates.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// After the order type (1 all, 2 inventory, 3 non-inventory): the title of
// the choice screens and the prefix of the listing titles.
constexpr const char* type_titles[] = {"INV & NONINV SALES ORDER HISTORY", "INV SALES ORDER HISTORY",
                                       "NON INV SALES ORDER HISTORY"};
constexpr const char* type_prefixes[] = {"INV&NONINV ", "INV ", "NON INV "};

// The entries of the " DISPLAY BY " list.
enum DisplayBy : int { main_menu = 1, by_so_number = 2, by_ship_date = 3, all_orders = 4 };

// The master files a history record names, opened once for the report and
// read whole the first time. A record number of 0 or one outside its file
// shows as an empty record.
class HistoryReferences {
public:
    HistoryReferences(Module& m, CustomerRecord& customer) : files_(m, OpenFiles::reads_only), customer_(customer) {}

    HistoryNames names_of(const SalesOrderHistoryRecord& r) {
        customer_ = read<CustomerRecord>(r.customer_rec());
        return {customer_.bill_to_name1(), read<MarketingAccountRecord>(r.account_rec()).account_no(),
                read<SalespersonRecord>(r.salesperson_rec()).last_name()};
    }

private:
    template <typename Record>
    Record read(std::int32_t rec) {
        return rec > 0 ? files_.record<Record>(rec).value_or(Record{}) : Record{};
    }

    OpenFiles files_;
    CustomerRecord& customer_;
};

// One run of a " DISPLAY BY " selection to the screen or the printer, with
// its running totals.
class Listing {
public:
    Listing(Module& m, HistoryReferences& references, int type, bool to_printer, bool with_prices)
        : m_(m),
          d_(m.display),
          references_(references),
          type_(static_cast<HistoryOrderType>(type)),
          prefix_(type_prefixes[type - 1]),
          to_printer_(to_printer),
          with_prices_(with_prices),
          screen_items_(with_prices ? 3 : 4),
          print_items_(with_prices ? 9 : 12) {}

    void run(int by) {
        switch (by) {
        case by_so_number: by_number(); break;
        case by_ship_date: by_date(); break;
        default: all(); break;
        }
        if (printed_ > 0 || stopped_)
            finish(by == by_so_number);
        else if (to_printer_)
            ui::end_print_job(d_);  // the job of the printer's set-up codes
    }

private:
    // Orders picked one by one until an empty number. On the screen each
    // stands alone on a fresh page below which the next number is asked;
    // on the printer they follow each other on the pages of the selection.
    void by_number() {
        for (;;) {
            d_.report.title = prefix_ + "SALES ORDER HISTORY";
            std::string number;
            if (ui::input_field(d_, "\n\n\r Sales Order Number", number, 10, true) == 1) return;
            d_.report.title = prefix_ + "SALES ORDER HISTORY by S/O#";
            const auto table = load_history_table(m_, type_, HistorySelection::so_no, number, 0, 0);
            d_.report.count = static_cast<std::int16_t>(table.items.size());
            if (table.items.empty()) continue;
            if (!list(table.items.front(), to_printer_ ? printed_ : 0, false)) return;
        }
    }

    void by_date() {
        d_.report.title = prefix_ + "SALES ORDER HISTORY";
        const ShopDay from = ui::ask_date(d_, "\n\n\r From Ship date", false);
        if (from == 0) return;
        const ShopDay to = ui::ask_date(d_, "\n\n\r To Ship date  ", false);
        if (to == 0) return;
        d_.report.title = ui::printf_text("%sSO SHIPPED FROM %s TO %s", prefix_.c_str(),
                                          ui::shop_day_to_text(d_, from).c_str(), ui::shop_day_to_text(d_, to).c_str());
        list_all(load_history_table(m_, type_, HistorySelection::ship_dates, "", from, to));
    }

    void all() {
        d_.report.title = prefix_ + "SALES ORDER HISTORY";
        list_all(load_history_table(m_, type_, HistorySelection::all, "", 0, 0));
    }

    void list_all(const WorkingArray<SalesOrderHistoryRecord>& table) {
        d_.report.count = static_cast<std::int16_t>(table.items.size());
        int index = 0;
        for (const SalesOrderHistoryRecord& r : table.items)
            if (!list(r, index++, true)) return;
    }

    // One record after its paging; false when the listing was stopped.
    bool list(const SalesOrderHistoryRecord& r, int index, bool show_box) {
        if (ui::report_line(d_, to_printer_, show_box, index, screen_items_, print_items_, "", "") != 0) {
            stopped_ = true;
            return false;
        }
        ui::out_text(d_, to_printer_, history_record_text(d_, r, references_.names_of(r), with_prices_));
        totals_.add(r);
        ++printed_;
        return true;
    }

    // Called when the selection printed something (or was stopped), however
    // the last number typed came out.
    void finish(bool picked_by_number) {
        bool printed = true;
        if (!picked_by_number)
            printed = ui::report_end(d_, to_printer_, d_.report.count, stopped_, false) == 0 || !to_printer_;
        else if (to_printer_)
            printed = end_printed_page();
        // A printer that failed the listing (the user was told) is not
        // given its total page.
        if (with_prices_ && !stopped_ && printed) total_page();
    }

    void total_page() {
        ui::title_line(d_, to_printer_, history_total_page_title);
        ui::out_text(d_, to_printer_, history_total_lines(totals_));
        if (to_printer_)
            end_printed_page();
        else
            ui::press_any_key(d_, false);
    }

    // True when the job was printed; otherwise the user was told.
    bool end_printed_page() {
        if (!d_.development_mode) d_.printer().write("\f");
        return ui::end_print_job(d_);
    }

    Module& m_;
    ui::Display& d_;
    HistoryReferences& references_;
    HistoryOrderType type_;
    std::string prefix_;
    bool to_printer_;
    bool with_prices_;
    int screen_items_;
    int print_items_;
    int printed_ = 0;
    bool stopped_ = false;
    HistoryTotals totals_;
};

}  // namespace

std::string history_record_text(ui::Display& d, const SalesOrderHistoryRecord& r, const HistoryNames& names,
                                bool with_prices) {
    std::string text =
        ui::printf_text("\n\r %-10s  %-25s  %3d     %8s   %8s   %8s", r.so_no().c_str(), names.customer_name.c_str(),
                        names.account_no, ui::shop_day_to_text(d, r.booked_day()).c_str(),
                        ui::shop_day_to_text(d, r.due_day()).c_str(), ui::shop_day_to_text(d, r.shipped_day()).c_str());
    text += ui::printf_text("\n\r %-10s %-15s  %-15s   %-15s %4.1f  %2d    %c", r.entered_by().c_str(),
                            r.customer_po_no().c_str(), r.terms_text().c_str(), names.salesperson_name.c_str(),
                            static_cast<double>(r.discount_pct()), static_cast<int>(r.revision()), r.inventory_so());
    text += ui::printf_text("\n\r %-15s %-18s %-15s %-20s  %4.1f", r.our_order_no().c_str(), r.ship_via().c_str(),
                            r.fob().c_str(), r.remarks().c_str(), static_cast<double>(r.tax_rate()));
    if (!with_prices) return text + "\n\r";
    const double cost = r.material_cost() + r.labor_cost() + r.overhead_cost();
    return text + ui::printf_text("\n\r  %9.2f %8.2f %6.2f %9.2f  %9.2f %9.2f %9.2f %9.2f\n\r",
                                  r.price() - r.discount(), r.sales_tax(), r.shipping(), r.total(), r.material_cost(),
                                  r.labor_cost(), r.overhead_cost(), cost);
}

void HistoryTotals::add(const SalesOrderHistoryRecord& r) {
    price += r.price();
    discount += r.discount();
    sales_tax += r.sales_tax();
    shipping += r.shipping();
    total += r.total();
    material += r.material_cost();
    labor += r.labor_cost();
    overhead += r.overhead_cost();
    cost += r.material_cost() + r.labor_cost() + r.overhead_cost();
}

std::string history_total_lines(const HistoryTotals& t) {
    return ui::printf_text("\n\n\n\r         TOTAL PRICE       %10.2f              TOTAL MATERIAL   %10.2f", t.price,
                           t.material) +
           ui::printf_text("\n\r         TOTAL DISCOUNT(-) %10.2f              TOTAL LABOR      %10.2f", t.discount,
                           t.labor) +
           ui::printf_text("\n\r         TOTAL SALE PRICE  %10.2f              TOTAL OVERHEAD   %10.2f",
                           t.price - t.discount, t.overhead) +
           ui::printf_text("\n\r         TOTAL SALES TAX   %10.2f              TOTAL COST       %10.2f", t.sales_tax,
                           t.cost) +
           ui::printf_text("\n\r         TOTAL SHIP/HAND   %10.2f", t.shipping) +
           ui::printf_text("\n\r         TOTAL             %10.2f\n\r", t.total);
}

void sales_order_history_report(Module& m, bool with_prices) {
    ui::Display& d = m.display;
    d.report.headings = with_prices ? history_price_headings : history_headings;
    ui::title_line(d, false, history_report_title);
    const int type = ui::choice_list(d, "", {" S/O TYPE ", "All", "Inventory     S/O's", "Non Inventory S/O's"});
    CustomerArea customer = allocate_customer_records(m, 1);
    HistoryReferences references(m, customer.current());
    for (;;) {
        d.report.title = type_titles[type - 1];
        ui::title_line(d, false, d.report.title);
        const int by = ui::choice_list(d, "", {" DISPLAY BY ", "Main Menu", "SO number", "Date Shipped", "All SO's"});
        if (by == main_menu) return;
        const int output = ui::screen_or_printer(d);
        if (output == 2) return;
        ui::title_line(d, false, d.report.title);
        Listing(m, references, type, output == 1, with_prices).run(by);
    }
}

}  // namespace qk
