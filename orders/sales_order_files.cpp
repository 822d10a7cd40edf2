#include "orders/sales_order_files.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/line_free_list.h"

namespace qk {

namespace {

template <typename Record>
std::int16_t read_record(Module& m, std::int16_t n, Record& record) {
    if (const auto read = open_read<Record>(m).read(n)) record = *read;
    return n;
}

// Writes record n >= 1. Record number 32767 would be the 32768th record of
// the file, one more than a record number can name.
template <typename Record>
void write_record(Module& m, std::int16_t n, const Record& record) {
    RecordFile<Record> file = open_update<Record>(m);
    if (n >= max_record_number) file_full(m, Record::file_name);
    file.write(n, record);
}

// The scan for a free record of header-style files. Record 0 is reserved
// and never free, so the scan starts at record 1 and never hands out 0.
template <typename Record>
std::int16_t find_free_record(Module& m, bool& none_free) {
    const RecordFile<Record> file = open_read<Record>(m);
    if (!none_free) {
        for (const auto& [rec, record] : file.scan(1))
            if (record.is_free()) return static_cast<std::int16_t>(rec);
        none_free = true;
    }
    const std::int32_t count = file.count();
    if (count >= max_record_number) file_full(m, Record::file_name);
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}

bool order_matches(const SalesOrderHeader& h, std::string_view number, std::int16_t key, SoSearchMode mode) {
    if (h.is_free()) return false;
    switch (mode) {
        case SoSearchMode::number: return h.so_no() == number;
        case SoSearchMode::account: return h.account_rec() == key;
        case SoSearchMode::customer: return h.customer_rec() == key;
        case SoSearchMode::salesperson: return h.salesperson_rec() == key;
        case SoSearchMode::terms: return h.terms_rec() == key;
    }
    return false;
}

}  // namespace

std::int16_t count_so_records(Module& m) {
    return static_cast<std::int16_t>(std::min(open_read<SalesOrderHeader>(m).count(), max_record_number));
}

std::int16_t find_free_so_record(Module& m) {
    return find_free_record<SalesOrderHeader>(m, m.flags.no_free_so_header);
}

std::int16_t read_so_header(Module& m, std::int16_t n, SalesOrderHeader& header) {
    return read_record(m, n, header);
}

std::int16_t write_so_header(Module& m, std::int16_t n, const SalesOrderHeader& header) {
    if (n < 1) return 0;
    write_record(m, n, header);
    return n;
}

WorkingArray<SalesOrderHeader> allocate_so_headers(Module& m, std::int32_t count) {
    count = std::max(count, 0);
    WorkingArray<SalesOrderHeader> area{
        allocate_working(m, "SALES ORDER", static_cast<std::uint32_t>(count) * SalesOrderHeader::size), {}};
    area.items.resize(static_cast<std::size_t>(count));
    return area;
}

WorkingArray<SalesOrderHeader> load_sorted_so_headers(Module& m) {
    WorkingArray<SalesOrderHeader> area = allocate_so_headers(m, count_so_records(m));
    std::size_t live = 0;
    {
        const RecordFile<SalesOrderHeader> file = open_read<SalesOrderHeader>(m);
        for (const auto& [rec, header] : file.scan(1)) {
            if (live >= area.items.size()) break;
            if (header.is_free()) continue;
            area.items[live] = header;
            area.items[live].set_self_rec(static_cast<std::int16_t>(rec));
            ++live;
        }
    }
    area.items.resize(live);
    std::stable_sort(area.items.begin(), area.items.end(),
                     [](const SalesOrderHeader& a, const SalesOrderHeader& b) { return a.so_no() < b.so_no(); });
    return area;
}

std::optional<Found<SalesOrderHeader>> find_sales_order(Module& m, std::string_view number, std::int16_t key,
                                                        SoSearchMode mode) {
    const RecordFile<SalesOrderHeader> file = open_read<SalesOrderHeader>(m);
    for (const auto& [rec, header] : file.scan(1))
        if (order_matches(header, number, key, mode))
            return Found<SalesOrderHeader>{static_cast<std::int16_t>(rec), header};
    return std::nullopt;
}

std::int16_t read_line(Module& m, std::int16_t n, SalesOrderLine& line) {
    return read_record(m, n, line);
}

std::int16_t write_line(Module& m, std::int16_t n, const SalesOrderLine& line) {
    if (n < 0) return 0;
    if (n == 0) {
        n = take_free_record<SalesOrderLine>(m, m.flags.so_line_list_used_up);
    }
    write_record(m, n, line);
    return n;
}

std::int16_t find_free_nonstock_record(Module& m) {
    return find_free_record<NonInventoryRecord>(m, m.flags.no_free_nonstock);
}

std::int16_t read_nonstock(Module& m, std::int16_t n, NonInventoryRecord& record) {
    return read_record(m, n, record);
}

std::int16_t write_nonstock(Module& m, std::int16_t n, const NonInventoryRecord& record) {
    if (n < 0) return 0;
    if (n == 0) n = find_free_nonstock_record(m);
    write_record(m, n, record);
    return n;
}

MemoryBudget::Allocation allocate_line_list_memory(Module& m, std::int32_t count) {
    count = std::max(count, 0);
    return allocate_working(m, "SO L/N SORT", static_cast<std::uint32_t>(count) * line_list_entry_size);
}

}  // namespace qk
