#include "orders/close_orders.h"

#include <optional>
#include <utility>
#include <vector>

#include "frame/data_lock_section.h"
#include "frame/open_files.h"
#include "masters/master_access.h"
#include "orders/file_faults.h"
#include "orders/history_file.h"
#include "orders/order_deletion.h"
#include "orders/sales_order_files.h"
#include "records/item.h"
#include "records/sales_tax.h"
#include "records/terms.h"
#include "ui/input.h"
#include "ui/report.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// Why a closing stopped before its end. It is told only once the data lock
// has been given back, since telling it waits for a key.
struct Stop {
    enum class Why { none, bad_link, history_full, history_not_written, order_not_deleted };
    Why why = Why::none;
    const char* file = "";
    std::int32_t link = 0;

    // Notes the bad link; false, so that a check can return it at once.
    bool bad(const char* in_file, std::int32_t at) {
        why = Why::bad_link;
        file = in_file;
        link = at;
        return false;
    }
};

// The working records of a closing, taken from the working memory before
// the data lock (a shortage shows its screen then, with no lock held): the
// current header, the history record built from it and the order's
// customer.
struct ClosingRecords {
    explicit ClosingRecords(Module& m)
        : header(allocate_so_headers(m, 1)),
          history(allocate_history_records(m, 1)),
          customer(allocate_customer_records(m, 1)) {}

    WorkingArray<SalesOrderHeader> header;
    WorkingArray<SalesOrderHistoryRecord> history;
    CustomerArea customer;
};

// A link that may be followed: 0 (none) or a record of the file.
bool valid_link(std::int32_t link, std::int32_t count) { return link == 0 || (link > 0 && link < count); }

// The files a closing reads again and again, all opened once before the
// data lock is taken (a missing file leaves the module then, with no lock
// held) and closed when the closing ends. The order deletion opens what it
// writes itself.
class Closing {
public:
    Closing(Module& m, ClosingRecords& records) : m_(m), records_(records), files_(m) {
        files_.read<SalesOrderHeader>();
        files_.read<SalesOrderLine>();
        files_.read<ItemRecord>();
        // The deletion frees the lines' non-inventory records.
        files_.read<NonInventoryRecord>();
        files_.read<CustomerRecord>();
        files_.read<TermsRecord>();
        files_.read<SalesTaxRecord>();
        files_.update<SalesOrderHistoryRecord>();
    }

    // Closes every completed order in file order; returns how many were
    // closed before the end or the first stop.
    int close_all(Stop& stop) {
        SalesOrderHeader& header = records_.header.items.front();
        int closed = 0;
        for (const std::int16_t rec : completed_orders()) {
            header = files_.record<SalesOrderHeader>(rec).value_or(SalesOrderHeader{});
            if (!close_order(rec, header, stop)) break;
            ++closed;
        }
        return closed;
    }

private:
    // Record 0 and free headers are never closed, whatever their status
    // byte holds (a reserved record carried over by an upgrade may read 60).
    std::vector<std::int16_t> completed_orders() {
        std::vector<std::int16_t> recs;
        for (const auto& [rec, h] : files_.read<SalesOrderHeader>().scan(1))
            if (!h.is_free() && h.status() == status_value(SalesOrderStatus::shipped_complete))
                recs.push_back(static_cast<std::int16_t>(rec));
        return recs;
    }

    bool close_order(std::int16_t rec, const SalesOrderHeader& header, Stop& stop) {
        if (!lines_are_the_orders(rec, header, stop)) return false;
        // The history record and the order's deletion go in together: a
        // write that fails takes both back, and the order stays open.
        const WriteJournal::Unit unit(m_.journal);
        if (copy_order_to_history(header, stop) == 0) return false;
        delete_closed_order(m_, rec);
        const auto after = files_.record<SalesOrderHeader>(rec);
        if (!after || !after->is_free()) {
            stop.why = Stop::Why::order_not_deleted;
            return false;
        }
        return true;
    }

    // Every line on the order's chain is the order's own and every link the
    // deletion will follow lies inside its file, so the deletion cannot stop
    // halfway once the history record is written.
    bool lines_are_the_orders(std::int16_t rec, const SalesOrderHeader& header, Stop& stop) {
        const RecordFile<SalesOrderLine>& lines = files_.read<SalesOrderLine>();
        const std::int32_t line_count = lines.count();
        const std::int32_t item_count = files_.read<ItemRecord>().count();
        std::optional<std::pair<const char*, std::int32_t>> bad;
        const auto note = [&](const char* file, std::int32_t link) {
            if (!bad) bad.emplace(file, link);
        };
        const auto end = order_line_chain.walk(lines, header, [&](std::int16_t at, const SalesOrderLine& line) {
            if (line.so_rec() != rec) note(SalesOrderLine::file_name, at);
            for (const std::int32_t next : {line.prev_line_link(), line.next_line_link(), line.prev_item_line_link(),
                                            line.next_item_line_link()})
                if (!valid_link(next, line_count)) note(SalesOrderLine::file_name, next);
            if (!valid_link(line.item_rec(), item_count)) note(ItemRecord::file_name, line.item_rec());
        });
        if (end.damaged) note(SalesOrderLine::file_name, end.bad_link);
        return !bad || stop.bad(bad->first, bad->second);
    }

    // A master record the order refers to: an all-zero record for link 0;
    // a link outside the file or to a free record is bad.
    template <typename Record>
    bool read_reference(std::int32_t rec, Record& record, Stop& stop) {
        record.clear();
        if (rec == 0) return true;
        const auto read = files_.record<Record>(rec);
        if (!read || read->is_free()) return stop.bad(Record::file_name, rec);
        record = *read;
        return true;
    }

    // Appends the order's history record; its number, 0 when nothing was
    // written.
    std::int16_t copy_order_to_history(const SalesOrderHeader& header, Stop& stop) {
        TermsRecord terms;
        CustomerRecord& customer = records_.customer.current();
        SalesTaxRecord tax;
        if (!read_reference(header.terms_rec(), terms, stop)) return 0;
        if (!read_reference(header.customer_rec(), customer, stop)) return 0;
        if (customer.tax_exempt() != "Y" && !read_reference(customer.tax_rec(), tax, stop)) return 0;
        RecordFile<SalesOrderHistoryRecord>& history = files_.update<SalesOrderHistoryRecord>();
        if (!history.has_room()) {
            stop.why = Stop::Why::history_full;
            return 0;
        }
        SalesOrderHistoryRecord& record = records_.history.items.front();
        record = history_record_of(header, terms, customer, tax);
        const std::int16_t written = write_history_record(history, 0, record);
        if (written == 0) stop.why = Stop::Why::history_not_written;
        return written;
    }

    Module& m_;
    ClosingRecords& records_;
    OpenFiles files_;
};

void show_close_screen(ui::Display& d) {
    ui::title_line(d, false, close_orders_title);
    int row = 6;
    for (const char* line : close_orders_lines) ui::center_text(d, line, row++);
}

// What the user learns at the end: a stop, or that there was nothing to
// close. A bad link and a full history leave the module after their message.
void tell(Module& m, const Stop& stop, int closed) {
    ui::Display& d = m.display;
    switch (stop.why) {
    case Stop::Why::bad_link: chain_damaged(m, stop.file, stop.link);
    case Stop::Why::history_full: file_full(m, SalesOrderHistoryRecord::file_name);
    case Stop::Why::history_not_written:
    case Stop::Why::order_not_deleted:
        ui::beep(d, 500, ui::error_beep_ms);
        ui::show_message(
            d, false, "",
            stop.why == Stop::Why::history_not_written ? history_not_written_text : order_not_deleted_text);
        return;
    case Stop::Why::none:
        if (closed == 0) ui::show_message(d, false, "", no_completed_orders_text);
        return;
    }
}

}  // namespace

std::string history_terms_text(const TermsRecord& terms) {
    return ui::printf_text("%4.1f%% %2d NET %2d", static_cast<double>(terms.discount_pct()),
                           static_cast<int>(terms.discount_days()), static_cast<int>(terms.net_days()));
}

SalesOrderHistoryRecord history_record_of(const SalesOrderHeader& h, const TermsRecord& terms,
                                          const CustomerRecord& customer, const SalesTaxRecord& tax) {
    SalesOrderHistoryRecord r;
    r.set_so_no(h.so_no());
    r.set_account_rec(h.account_rec());
    r.set_customer_rec(h.customer_rec());
    r.set_salesperson_rec(h.salesperson_rec());
    r.set_ship_via(h.ship_via());
    r.set_fob(h.fob());
    r.set_terms_text(history_terms_text(terms));
    r.set_customer_po_no(h.customer_po_no());
    r.set_entered_by(h.entered_by());
    r.set_our_order_no(h.our_order_no());
    r.set_remarks(h.remarks());
    r.set_booked_day(h.booked_day());
    r.set_due_day(h.due_day());
    r.set_shipped_day(h.shipped_day());
    r.set_discount_pct(h.discount_pct());
    r.set_tax_rate(customer.tax_exempt() == "Y" ? 0.0f : tax.tax_rate());
    r.set_price(h.price());
    r.set_discount(h.discount());
    r.set_sales_tax(h.sales_tax());
    r.set_shipping(h.shipping());
    r.set_total(h.total());
    r.set_material_cost(h.material_cost());
    r.set_labor_cost(h.labor_cost());
    r.set_overhead_cost(h.overhead_cost());
    r.set_inventory_so(h.inventory_so());
    r.set_revision(h.revision());
    return r;
}

void close_completed_orders(Module& m) {
    ui::Display& d = m.display;
    show_close_screen(d);
    if (ui::ask_choice(d, close_orders_question, 'Y', 'N') == 1) return;
    ui::title_line(d, false, close_orders_title);
    Stop stop;
    int closed = 0;
    {
        ClosingRecords records(m);
        Closing closing(m, records);
        const auto section = lock_data(m);
        if (!section) return;
        closed = closing.close_all(stop);
    }
    tell(m, stop, closed);
    ui::press_any_key(d, false);
}

}  // namespace qk
