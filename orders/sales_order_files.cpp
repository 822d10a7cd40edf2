#include "orders/sales_order_files.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/line_free_list.h"
#include "orders/record_scan.h"

namespace qk {

namespace {

std::int16_t capped_count(const RecordFile& file) {
    return static_cast<std::int16_t>(std::min(file.count(), max_record_number));
}

template <typename Record>
std::int16_t read_record(Module& m, const char* path, std::int16_t n, Record& record) {
    RecordFile file = open_read<Record>(m, path);
    file.read(n, record);
    return n;
}

// Writes record n >= 1. Record number 32767 would be the 32768th record of
// the file, one more than a record number can name.
template <typename Record>
void write_record(Module& m, const char* path, std::int16_t n, const Record& record) {
    RecordFile file = open_update<Record>(m, path);
    if (n >= max_record_number) file_full(m, path);
    if (!file.write(n, record)) write_failed(m, path);
}

// The scan for a free record of header-style files. Record 0 is reserved
// and never free, so the scan starts at record 1 and never hands out 0.
template <typename Record>
std::int16_t find_free_record(Module& m, const char* path, bool& none_free) {
    RecordFile file = open_read<Record>(m, path);
    if (!none_free) {
        const std::int32_t found =
            scan_records<Record>(file, 1, [](std::int32_t, const Record& r) { return r.is_free(); });
        if (found > 0) return static_cast<std::int16_t>(found);
        none_free = true;
    }
    const std::int32_t count = file.count();
    if (count >= max_record_number) file_full(m, path);
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}

// so_no equals the text, compared in the record's own bytes: the scans by
// number run over every header of the file.
bool so_no_equals(const SalesOrderHeader& h, std::string_view number) {
    if (number.size() >= SalesOrderHeader::so_no_width) return false;
    const auto& bytes = h.bytes();
    return bytes[number.size()] == 0 && std::equal(number.begin(), number.end(), bytes.begin(),
                                                   [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

}  // namespace

std::int16_t count_so_records(Module& m) {
    RecordFile file = open_read<SalesOrderHeader>(m, so_header_file);
    return capped_count(file);
}

std::int16_t find_free_so_record(Module& m) {
    return find_free_record<SalesOrderHeader>(m, so_header_file, m.flags.no_free_so_header);
}

std::int16_t claim_new_header(Module& m, std::string_view number, std::int16_t wanted) {
    bool used = false;
    bool wanted_free = false;
    std::int32_t first_free = 0;
    std::int32_t count = 0;
    {
        RecordFile file = open_read<SalesOrderHeader>(m, so_header_file);
        count = file.count();
        scan_records<SalesOrderHeader>(file, 1, [&](std::int32_t n, const SalesOrderHeader& h) {
            if (!h.is_free()) {
                used = used || so_no_equals(h, number);
            } else {
                if (n == wanted) wanted_free = true;
                if (first_free == 0) first_free = n;
            }
            return false;
        });
    }
    if (used) return 0;
    if (wanted_free) return wanted;
    if (wanted < count && first_free != 0 && !m.flags.no_free_so_header) return static_cast<std::int16_t>(first_free);
    if (wanted < count) m.flags.no_free_so_header = true;
    if (count >= max_record_number) file_full(m, so_header_file);
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}

std::int16_t read_so_header(Module& m, std::int16_t n, SalesOrderHeader& header) {
    return read_record(m, so_header_file, n, header);
}

std::int16_t write_so_header(Module& m, std::int16_t n, const SalesOrderHeader& header) {
    if (n < 1) return 0;
    write_record(m, so_header_file, n, header);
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
        RecordFile file = open_read<SalesOrderHeader>(m, so_header_file);
        scan_records<SalesOrderHeader>(file, 1, [&](std::int32_t n, const SalesOrderHeader& h) {
            if (live >= area.items.size()) return true;
            if (h.is_free()) return false;
            area.items[live] = h;
            area.items[live].set_self_rec(static_cast<std::int16_t>(n));
            ++live;
            return false;
        });
    }
    area.items.resize(live);
    std::stable_sort(area.items.begin(), area.items.end(),
                     [](const SalesOrderHeader& a, const SalesOrderHeader& b) { return a.so_no() < b.so_no(); });
    return area;
}

std::int16_t find_sales_order(Module& m, std::string_view number, std::int16_t key, SoSearchMode mode,
                              SalesOrderHeader& header) {
    RecordFile file = open_read<SalesOrderHeader>(m, so_header_file);
    const std::int32_t found = scan_records<SalesOrderHeader>(file, 1, [&](std::int32_t, const SalesOrderHeader& h) {
        if (h.is_free()) return false;
        switch (mode) {
            case SoSearchMode::number: return so_no_equals(h, number);
            case SoSearchMode::account: return h.account_rec() == key;
            case SoSearchMode::customer: return h.customer_rec() == key;
            case SoSearchMode::salesperson: return h.salesperson_rec() == key;
            case SoSearchMode::terms: return h.terms_rec() == key;
        }
        return false;
    });
    // The match, or else the last record read.
    const std::int32_t last = std::min(file.count(), max_record_number + 1) - 1;
    if (found > 0 || last >= 1) file.read(found > 0 ? found : last, header);
    return static_cast<std::int16_t>(found > 0 ? found : 0);
}

std::int16_t read_line(Module& m, std::int16_t n, SalesOrderLine& line) {
    return read_record(m, so_line_file, n, line);
}

std::int16_t write_line(Module& m, std::int16_t n, const SalesOrderLine& line) {
    if (n < 0) return 0;
    if (n == 0) {
        n = take_free_record(m, so_line_list_file, so_line_file, SalesOrderLine::size, m.flags.so_line_list_used_up);
    }
    write_record(m, so_line_file, n, line);
    return n;
}

std::int16_t find_free_nonstock_record(Module& m) {
    return find_free_record<NonInventoryRecord>(m, nonstock_file, m.flags.no_free_nonstock);
}

std::int16_t read_nonstock(Module& m, std::int16_t n, NonInventoryRecord& record) {
    return read_record(m, nonstock_file, n, record);
}

std::int16_t write_nonstock(Module& m, std::int16_t n, const NonInventoryRecord& record) {
    if (n < 0) return 0;
    if (n == 0) n = find_free_nonstock_record(m);
    write_record(m, nonstock_file, n, record);
    return n;
}

MemoryBudget::Allocation allocate_line_list_memory(Module& m, std::int32_t count) {
    count = std::max(count, 0);
    return allocate_working(m, "SO L/N SORT", static_cast<std::uint32_t>(count) * line_list_entry_size);
}

}  // namespace qk
