/*
 * Reads, writes and searches the file of closed sales orders. Calls given only the module open the
 * file anew each time, while one write overload works on a file the caller holds open and makes
 * the checks for both. Searching and listing start at record 1, since 0 is the answer for nothing
 * found or nothing written. The report table is filtered during the scan, then trimmed and sorted.
 */
#include "orders/history_file.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"

namespace qk {

namespace {

constexpr const char* history_memory_name = "SO HISTORY";

// so_no() == text, compared in the record's own bytes: the searches by
// number run over every closed order, and build no text per record.
bool so_no_is(const SalesOrderHistoryRecord& r, std::string_view text) {
    constexpr std::size_t width = field_named(SalesOrderHistoryRecord::fields, "so_no").width;
    // The comparison starts at the record's first byte, so it relies on so_no being the first
    // field.
    const auto& bytes = r.bytes();
    // For the shorter text "1234" byte 4 must be 0, so a record holding "12345" does not match; a
    // text as long as the field has no end byte to check.
    if (text.size() > width || (text.size() < width && bytes[text.size()] != 0)) return false;
    // A NUL in the text would end so_no() before it.
    return std::equal(text.begin(), text.end(), bytes.begin(),
                      [](char c, std::uint8_t b) { return c != '\0' && static_cast<std::uint8_t>(c) == b; });
}

bool selected(const SalesOrderHistoryRecord& r, HistoryOrderType type, HistorySelection selection,
              std::string_view so_no, ShopDay from, ShopDay to) {
    // Each type drops only the opposite flag, so a record with neither 'Y' nor 'N' is kept under
    // both.
    if (type == HistoryOrderType::inventory && r.inventory_so() == 'N') return false;
    if (type == HistoryOrderType::non_inventory && r.inventory_so() == 'Y') return false;
    switch (selection) {
    case HistorySelection::so_no: return so_no_is(r, so_no);
    // A from day later than the to day keeps nothing.
    case HistorySelection::ship_dates: return from <= r.shipped_day() && r.shipped_day() <= to;
    case HistorySelection::all: break;
    }
    return true;
}

bool matches(const SalesOrderHistoryRecord& r, std::string_view so_no, std::int16_t number, int mode) {
    switch (mode) {
    case history_by_so_no: return so_no_is(r, so_no);
    case history_by_customer: return r.customer_rec() == number;
    case history_by_salesperson: return r.salesperson_rec() == number;
    default: return false;
    }
}

}  // namespace

WorkingArray<SalesOrderHistoryRecord> allocate_history_records(Module& m, std::int32_t count) {
    // Must come before the casts to unsigned below, where -1 would become a huge size.
    count = std::max(count, 0);
    WorkingArray<SalesOrderHistoryRecord> area{
        allocate_working(m, history_memory_name, static_cast<std::uint32_t>(count) * SalesOrderHistoryRecord::size),
        {}};
    area.items.resize(static_cast<std::size_t>(count));
    return area;
}

std::int32_t count_history_records(Module& m) { return open_read<SalesOrderHistoryRecord>(m).count(); }

std::int16_t read_history_record(Module& m, std::int16_t n, SalesOrderHistoryRecord& record) {
    if (const auto read = open_read<SalesOrderHistoryRecord>(m).read(n)) record = *read;
    return n;
}

std::int16_t write_history_record(Module& m, std::int16_t n, const SalesOrderHistoryRecord& record) {
    RecordFile<SalesOrderHistoryRecord> file = open_update<SalesOrderHistoryRecord>(m);
    return write_history_record(file, n, record);
}

std::int16_t write_history_record(RecordFile<SalesOrderHistoryRecord>& file, std::int16_t n,
                                  const SalesOrderHistoryRecord& record) {
    // Taken before anything is written: with 5 records, n from 1 to 4 rewrites and 5 is refused.
    // Record 0 cannot be rewritten, because n = 0 means append.
    const std::int32_t count = file.count();
    std::int32_t at = n;
    if (n == 0) {
        // A file without its reserved record gets one first, so that no
        // closed order is ever record 0 ("none").
        if (count < 1 && !file.write(0, SalesOrderHistoryRecord::reserved())) return 0;
        // In an empty file the reserved record has just taken 0, so the order lands at 1.
        const auto appended = file.append(record);
        if (!appended) return 0;
        at = *appended;
    } else if (n < 1 || n >= count || !file.write(n, record)) {
        return 0;
    }
    // The record as it lies in the file now is the one written, and the file
    // reaches past its end.
    if (file.count() <= at || file.read(at) != record) return 0;
    return static_cast<std::int16_t>(at);
}

std::int16_t find_history_record(Module& m, std::string_view so_no, std::int16_t number, int mode) {
    // The mode decides which argument counts: the text in mode 0, the number in every other. An
    // unknown mode with a positive number passes here, but matches() then refuses each record.
    if (mode == history_by_so_no ? so_no.empty() : number < 1) return 0;
    auto memory = allocate_working(m, history_memory_name, SalesOrderHistoryRecord::size);
    const RecordFile<SalesOrderHistoryRecord> file = open_read<SalesOrderHistoryRecord>(m);
    for (const auto& [rec, record] : file.scan(1))
        if (matches(record, so_no, number, mode)) return static_cast<std::int16_t>(rec);
    return 0;
}

WorkingArray<SalesOrderHistoryRecord> load_history_table(Module& m, HistoryOrderType type, HistorySelection selection,
                                                         std::string_view so_no, ShopDay from, ShopDay to) {
    const RecordFile<SalesOrderHistoryRecord> file = open_read<SalesOrderHistoryRecord>(m);
    // Sized for the whole file because the number of matches is known only after the scan.
    WorkingArray<SalesOrderHistoryRecord> table = allocate_history_records(m, file.addressable_count());
    std::size_t kept = 0;
    for (const auto& [rec, record] : file.scan(1)) {
        if (kept >= table.items.size()) break;
        if (selected(record, type, selection, so_no, from, to)) table.items[kept++] = record;
    }
    // The unfilled tail goes before the sort; its zeroed records would otherwise sort ahead of the
    // real orders.
    table.items.resize(kept);
    // Numbers compare as text, so "10" comes before "9".
    std::stable_sort(
        table.items.begin(), table.items.end(),
        [](const SalesOrderHistoryRecord& a, const SalesOrderHistoryRecord& b) { return a.so_no() < b.so_no(); });
    return table;
}

}  // namespace qk
