/*
 * Reads, writes, numbers and searches the records of the sales order files. The overloads taking a
 * module build an OpenFiles for the one call and mostly forward to the overloads taking OpenFiles,
 * where reads and writes meet in read_record and write_record. A new header needs its record
 * number first, from find_free_so_record or claim_new_header, because write_so_header refuses 0;
 * lines and non-inventory records are numbered during the write. Flags in the module remember a
 * search that found no free record, so later ones go straight to the end of the file.
 */
#include "orders/sales_order_files.h"

#include <algorithm>

#include "frame/memory_check.h"
#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/line_free_list.h"

namespace qk {

namespace {

template <typename Record>
std::int16_t read_record(OpenFiles& files, std::int16_t n, Record& record) {
    // n comes back whether or not a record was read, so the result is no sign of success; a caller
    // that must tell has to preset the record.
    if (const auto read = files.record<Record>(n)) record = *read;
    return n;
}

// Writes record n >= 1; false when the write failed. Record number 32767
// would be the 32768th record of the file, one more than a record number
// can name.
template <typename Record>
bool write_record(OpenFiles& files, std::int16_t n, const Record& record) {
    RecordFile<Record>& file = files.update<Record>();
    // The highest number written is therefore 32766, which makes a file of 32767 records, the
    // largest count an int16 can hold.
    if (n >= max_record_number) file_full(files.module(), Record::file_name);
    return file.write(n, record);
}

// The scan for a free record of header-style files. Record 0 is reserved
// and never free, so the scan starts at record 1 and never hands out 0.
template <typename Record>
std::int16_t find_free_record(Module& m, bool& none_free) {
    const RecordFile<Record> file = open_read<Record>(m);
    // While the flag is set the scan is skipped. Nothing in this function clears it, so a record
    // freed later is found again only after the flag is reset elsewhere.
    if (!none_free) {
        for (const auto& [rec, record] : file.scan(1))
            if (record.is_free()) return static_cast<std::int16_t>(rec);
        none_free = true;
    }
    // Records count from 0, so the count is the number just past the last one: 5 records are 0 to
    // 4 and the new one is 5. An empty file gives 1, keeping record 0 reserved.
    const std::int32_t count = file.count();
    if (count >= max_record_number) file_full(m, Record::file_name);
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}

// so_no equals the text, compared in the record's own bytes: the scans by
// number run over every header of the file.
bool so_no_equals(const SalesOrderHeader& h, std::string_view number) {
    constexpr std::size_t width = field_named(SalesOrderHeader::fields, "so_no").width;
    // The field needs room for a closing zero, so a text of the full width cannot match; this also
    // keeps the index below inside the field. The zero test stops "12" from matching "123". The
    // comparison starts at the record's first byte, where so_no lies.
    if (number.size() >= width) return false;
    const auto& bytes = h.bytes();
    return bytes[number.size()] == 0 &&
           std::equal(number.begin(), number.end(), bytes.begin(),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

bool order_matches(const SalesOrderHeader& h, std::string_view number, std::int16_t key, SoSearchMode mode) {
    if (h.is_free()) return false;
    switch (mode) {
    case SoSearchMode::number: return so_no_equals(h, number);
    case SoSearchMode::account: return h.account_rec() == key;
    case SoSearchMode::customer: return h.customer_rec() == key;
    case SoSearchMode::salesperson: return h.salesperson_rec() == key;
    case SoSearchMode::terms: return h.terms_rec() == key;
    }
    return false;
}

}  // namespace

std::int16_t count_so_records(Module& m) {
    OpenFiles files(m);
    return count_so_records(files);
}

std::int16_t count_so_records(OpenFiles& files) {
    return static_cast<std::int16_t>(std::min(files.read<SalesOrderHeader>().count(), max_record_number));
}

std::int16_t find_free_so_record(Module& m) {
    return find_free_record<SalesOrderHeader>(m, m.flags.no_free_so_header);
}

std::int16_t claim_new_header(Module& m, std::string_view number, std::int16_t wanted) {
    bool used = false;
    bool wanted_free = false;
    std::int32_t first_free = 0;
    std::int32_t count = 0;
    {
        const RecordFile<SalesOrderHeader> file = open_read<SalesOrderHeader>(m);
        count = file.count();
        // The pass runs to the end even after wanted is found free, since a live order with the
        // same number may lie behind it.
        for (const auto& [rec, h] : file.scan(1)) {
            if (!h.is_free()) {
                used = used || so_no_equals(h, number);
            } else {
                if (rec == wanted) wanted_free = true;
                if (first_free == 0) first_free = rec;
            }
        }
    }
    if (used) return 0;
    if (wanted_free) return wanted;
    // A wanted number inside the file that is no longer free was taken meanwhile. With 10 records,
    // wanted 4 taken and 7 free, the answer is 7; with none free it is 10 and the flag is set. A
    // wanted number at or past the end skips both steps and gets the end of the file.
    if (wanted < count && first_free != 0 && !m.flags.no_free_so_header) return static_cast<std::int16_t>(first_free);
    if (wanted < count) m.flags.no_free_so_header = true;
    if (count >= max_record_number) file_full(m, SalesOrderHeader::file_name);
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}

std::int16_t read_so_header(Module& m, std::int16_t n, SalesOrderHeader& header) {
    OpenFiles files(m);
    return read_so_header(files, n, header);
}

std::int16_t write_so_header(Module& m, std::int16_t n, const SalesOrderHeader& header) {
    OpenFiles files(m);
    return write_so_header(files, n, header);
}

std::int16_t read_so_header(OpenFiles& files, std::int16_t n, SalesOrderHeader& header) {
    return read_record(files, n, header);
}

std::int16_t write_so_header(OpenFiles& files, std::int16_t n, const SalesOrderHeader& header) {
    if (n < 1) return 0;
    return write_record(files, n, header) ? n : 0;
}

WorkingArray<SalesOrderHeader> allocate_so_headers(Module& m, std::int32_t count) {
    // A negative count would turn into a huge unsigned size in the budget request.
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
            // The count was taken through an earlier opening of the file, which may have grown
            // since; the array must not be overrun.
            if (live >= area.items.size()) break;
            if (header.is_free()) continue;
            area.items[live] = header;
            area.items[live].set_self_rec(static_cast<std::int16_t>(rec));
            ++live;
        }
    }
    area.items.resize(live);
    // Sorting loses the file position, which self_rec keeps; equal numbers stay in record order.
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
    OpenFiles files(m);
    return read_line(files, n, line);
}

std::int16_t write_line(Module& m, std::int16_t n, const SalesOrderLine& line) {
    OpenFiles files(m);
    return write_line(files, n, line);
}

std::int16_t read_line(OpenFiles& files, std::int16_t n, SalesOrderLine& line) { return read_record(files, n, line); }

std::int16_t write_line(OpenFiles& files, std::int16_t n, const SalesOrderLine& line) {
    if (n < 0) return 0;
    if (n == 0) n = take_free_record<SalesOrderLine>(files, files.module().flags.so_line_list_used_up);
    // For a new line this is the number just assigned, which the caller needs to refer to the
    // line.
    return write_record(files, n, line) ? n : 0;
}

std::int16_t find_free_nonstock_record(Module& m) {
    return find_free_record<NonInventoryRecord>(m, m.flags.no_free_nonstock);
}

std::int16_t read_nonstock(Module& m, std::int16_t n, NonInventoryRecord& record) {
    OpenFiles files(m);
    return read_record(files, n, record);
}

std::int16_t write_nonstock(Module& m, std::int16_t n, const NonInventoryRecord& record) {
    OpenFiles files(m);
    return write_nonstock(files, n, record);
}

std::int16_t write_nonstock(OpenFiles& files, std::int16_t n, const NonInventoryRecord& record) {
    if (n < 0) return 0;
    if (n == 0) n = find_free_nonstock_record(files.module());
    return write_record(files, n, record) ? n : 0;
}

MemoryBudget::Allocation allocate_line_list_memory(Module& m, std::int32_t count) {
    count = std::max(count, 0);
    // Ten entries take 1180 bytes of the budget.
    return allocate_working(m, "SO L/N SORT", static_cast<std::uint32_t>(count) * line_list_entry_size);
}

}  // namespace qk
