#include "commissions/close_commissions.h"

#include <cstdint>
#include <string>
#include <vector>

#include "commissions/commission_reports.h"
#include "frame/data_lock_section.h"
#include "frame/record_access.h"
#include "masters/master_access.h"
#include "records/commission_history.h"
#include "records/salesperson.h"
#include "ui/dates.h"
#include "ui/input.h"
#include "ui/screen_layer.h"

namespace qk {

namespace {

// A salesperson as the close found it, at its record.
struct Closing {
    std::int16_t rec = 0;
    SalespersonRecord before;
};

enum class CloseResult { closed, history_full, history_not_written, salespersons_not_written };

// The salespersons in the table's last-name order, each read afresh: a
// salesperson deleted since the table was loaded has nothing to close.
std::vector<Closing> read_closings(const RecordFile<SalespersonRecord>& salespersons,
                                   const MasterTable<SalespersonRecord>& table) {
    std::vector<Closing> closings;
    closings.reserve(table.size());
    for (const SalespersonRecord& s : table) {
        const std::optional<SalespersonRecord> now = salespersons.read(s.self_rec());
        if (now && !now->is_free()) closings.push_back({s.self_rec(), *now});
    }
    return closings;
}

CommissionHistoryRecord history_of(const Closing& c, ShopDay today) {
    CommissionHistoryRecord r;
    r.set_salesperson_rec(c.rec);
    r.set_bookings(c.before.bookings());
    r.set_shipments(c.before.shipments());
    r.set_booking_rate(c.before.booking_rate());
    r.set_shipping_rate(c.before.shipping_rate());
    r.set_commission(c.before.commission());
    r.set_last_activity_day(c.before.last_activity_day());
    r.set_closed_day(today);
    return r;
}

// Appends the records of the close in one write and makes sure they are on
// the disk, the file as long as it must be. An empty file first gets its
// reserved record 0, so that no history record is ever record 0. On
// failure the file is cut back to its old length.
CloseResult append_history(RecordFile<CommissionHistoryRecord>& history, const std::vector<Closing>& closings,
                           ShopDay today) {
    File& file = history.file();
    const std::uint64_t old_size = file.size();
    const std::int32_t first = history.count();
    std::vector<CommissionHistoryRecord> records;
    if (first == 0) records.push_back(CommissionHistoryRecord::reserved());
    for (const Closing& c : closings) records.push_back(history_of(c, today));
    if (records.empty()) return CloseResult::closed;
    if (first + static_cast<std::int32_t>(records.size()) > max_record_number) return CloseResult::history_full;
    const std::uint64_t end = history.offset_of(first + static_cast<std::int32_t>(records.size()));
    if (history.write(first, records) && file.flush() && file.size() == end) return CloseResult::closed;
    file.truncate(old_size);
    return CloseResult::history_not_written;
}

// Every salesperson's period back to zero, its own record number stored
// with it; a write that fails puts back the ones already written, and the
// one it failed on, which a short write leaves half zeroed.
bool zero_salespersons(RecordFile<SalespersonRecord>& salespersons, const std::vector<Closing>& closings) {
    for (std::size_t i = 0; i < closings.size(); ++i) {
        SalespersonRecord s = closings[i].before;
        s.set_bookings(0);
        s.set_shipments(0);
        s.set_commission(0);
        s.set_self_rec(closings[i].rec);
        if (salespersons.write(closings[i].rec, s)) continue;
        for (std::size_t j = 0; j <= i; ++j) salespersons.write(closings[j].rec, closings[j].before);
        return false;
    }
    return true;
}

// The close itself, inside the data lock: nothing here waits for a key.
CloseResult transfer(RecordFile<SalespersonRecord>& salespersons, RecordFile<CommissionHistoryRecord>& history,
                     const MasterTable<SalespersonRecord>& table, ShopDay today) {
    const std::vector<Closing> closings = read_closings(salespersons, table);
    const std::uint64_t old_size = history.file().size();
    const CloseResult appended = append_history(history, closings, today);
    if (appended != CloseResult::closed) return appended;
    if (zero_salespersons(salespersons, closings)) return CloseResult::closed;
    history.file().truncate(old_size);
    return CloseResult::salespersons_not_written;
}

void tell_not_closed(Module& m, CloseResult result) {
    const char* text = "";
    switch (result) {
    case CloseResult::closed: return;
    case CloseResult::history_full: text = "QKCH.DAT IS FULL - COMMISSIONS NOT CLOSED"; break;
    case CloseResult::history_not_written: text = "CAN'T WRITE QKCH.DAT - COMMISSIONS NOT CLOSED"; break;
    case CloseResult::salespersons_not_written: text = "CAN'T WRITE QKSP.DAT - COMMISSIONS NOT CLOSED"; break;
    }
    ui::beep(m.display, 500, ui::error_beep_ms);
    ui::show_message(m.display, true, "", text);
}

}  // namespace

void close_commissions(Module& m) {
    ui::Display& d = m.display;
    ui::title_line(d, false, close_commissions_title);
    if (m.config.accounting_installed() == 'Y') {
        ui::message_box(d, accounting_closes_text, d.text_color(ui::data_screen), "", 0, 0);
        ui::press_any_key(d, false);
        return;
    }
    if (ui::ask_choice(d, "This transfers Current Commissions to History, Continue? (Y/n)", 'Y', 'N') == 1) return;
    if (ui::ask_choice(d, "Do you want a hard copy of Current Commissions (Y/n)", 'Y', 'N') == 0)
        current_commissions_report(m, true);
    // One closing day for every record; outside the calendar the user has
    // been told, and a period closed on no day is not closed.
    const ShopDay today = ui::today_shop_day(d);
    if (today == 0) return;
    // Everything that may stop for a key (a missing file, a memory
    // shortage) happens before the lock is taken.
    RecordFile<SalespersonRecord> salespersons = open_update<SalespersonRecord>(m);
    RecordFile<CommissionHistoryRecord> history = open_update<CommissionHistoryRecord>(m);
    const MasterTable<SalespersonRecord> table = load_master_table<SalespersonRecord>(m);
    CloseResult result = CloseResult::closed;
    {
        const auto section = lock_data(m);
        if (!section) return;
        result = transfer(salespersons, history, table, today);
    }
    if (result != CloseResult::closed) {
        tell_not_closed(m, result);
        return;
    }
    m.config.set_last_commission_close(ui::today_text(d));
}

}  // namespace qk
