#include "orders/history_file.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/record_scan.h"

namespace qk {

namespace {

constexpr const char* history_memory_name = "SO HISTORY";

bool selected(const SalesOrderHistoryRecord& r, HistoryOrderType type, HistorySelection selection,
              std::string_view so_no, ShopDay from, ShopDay to) {
    if (type == HistoryOrderType::inventory && r.inventory_so() == 'N') return false;
    if (type == HistoryOrderType::non_inventory && r.inventory_so() == 'Y') return false;
    switch (selection) {
    case HistorySelection::so_no: return r.so_no() == so_no;
    case HistorySelection::ship_dates: return from <= r.shipped_day() && r.shipped_day() <= to;
    case HistorySelection::all: break;
    }
    return true;
}

// The record as it lies in the file now equals the one written, and the
// file reaches past its end.
bool reads_back(const RecordFile& file, std::int32_t n, const SalesOrderHistoryRecord& written) {
    SalesOrderHistoryRecord stored;
    stored.bytes().fill(0xFF);
    return file.count() > n && file.read(n, stored) && stored == written;
}

}  // namespace

WorkingArray<SalesOrderHistoryRecord> allocate_history_records(Module& m, std::int32_t count) {
    count = std::max(count, 0);
    WorkingArray<SalesOrderHistoryRecord> area{
        allocate_working(m, history_memory_name, static_cast<std::uint32_t>(count) * SalesOrderHistoryRecord::size),
        {}};
    area.items.resize(static_cast<std::size_t>(count));
    return area;
}

std::int32_t count_history_records(Module& m) {
    RecordFile file = open_read<SalesOrderHistoryRecord>(m, history_file_name);
    return file.count();
}

std::int16_t read_history_record(Module& m, std::int16_t n, SalesOrderHistoryRecord& record) {
    RecordFile file = open_read<SalesOrderHistoryRecord>(m, history_file_name);
    file.read(n, record);
    return n;
}

std::int16_t write_history_record(Module& m, std::int16_t n, const SalesOrderHistoryRecord& record) {
    RecordFile file = open_update<SalesOrderHistoryRecord>(m, history_file_name);
    return write_history_record(file, n, record);
}

std::int16_t write_history_record(RecordFile& file, std::int16_t n, const SalesOrderHistoryRecord& record) {
    const std::int32_t count = file.count();
    std::int32_t at = n;
    if (n == 0) {
        // A file without its reserved record gets one first, so that no
        // closed order is ever record 0 ("none").
        if (count < 1 && !file.write(0, SalesOrderHistoryRecord::reserved())) return 0;
        const auto appended = file.append(record);
        if (!appended) return 0;
        at = *appended;
    } else if (n < 1 || n >= count || !file.write(n, record)) {
        return 0;
    }
    if (!reads_back(file, at, record)) return 0;
    return static_cast<std::int16_t>(at);
}

std::int16_t find_history_record(Module& m, std::string_view so_no, std::int16_t number, int mode) {
    if (mode == history_by_so_no ? so_no.empty() : number < 1) return 0;
    auto memory = allocate_working(m, history_memory_name, SalesOrderHistoryRecord::size);
    RecordFile file = open_read<SalesOrderHistoryRecord>(m, history_file_name);
    const std::int32_t found =
        scan_records<SalesOrderHistoryRecord>(file, 1, [&](std::int32_t, const SalesOrderHistoryRecord& r) {
            switch (mode) {
            case history_by_so_no: return r.so_no() == so_no;
            case history_by_customer: return r.customer_rec() == number;
            case history_by_salesperson: return r.salesperson_rec() == number;
            default: return false;
            }
        });
    return static_cast<std::int16_t>(found > 0 ? found : 0);
}

WorkingArray<SalesOrderHistoryRecord> load_history_table(Module& m, HistoryOrderType type, HistorySelection selection,
                                                         std::string_view so_no, ShopDay from, ShopDay to) {
    WorkingArray<SalesOrderHistoryRecord> table =
        allocate_history_records(m, std::min(count_history_records(m), max_record_number + 1));
    std::size_t kept = 0;
    {
        RecordFile file = open_read<SalesOrderHistoryRecord>(m, history_file_name);
        scan_records<SalesOrderHistoryRecord>(file, 1, [&](std::int32_t, const SalesOrderHistoryRecord& r) {
            if (kept >= table.items.size()) return true;
            if (selected(r, type, selection, so_no, from, to)) table.items[kept++] = r;
            return false;
        });
    }
    table.items.resize(kept);
    std::stable_sort(
        table.items.begin(), table.items.end(),
        [](const SalesOrderHistoryRecord& a, const SalesOrderHistoryRecord& b) { return a.so_no() < b.so_no(); });
    return table;
}

}  // namespace qk
