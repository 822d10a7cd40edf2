#include "orders/line_free_list.h"

#include <algorithm>
#include <vector>

#include "frame/record_access.h"
#include "orders/file_faults.h"
#include "orders/sales_order_records.h"
#include "orders/structure_records.h"
#include "platform/record_file.h"

namespace qk {

namespace {

// Lists and line files are read in blocks rather than record by record.
constexpr std::int32_t block_records = 2048;

}  // namespace

std::int16_t take_free_record(Module& m, const std::string& list_file, const std::string& data_file,
                              std::size_t record_size, bool& list_used_up) {
    if (!list_used_up) {
        RecordFile list = open_update(m, list_file, FreeRecordEntry::size);
        const std::int32_t entries = list.count();
        std::vector<std::uint8_t> block;
        for (std::int32_t first = 0; first < entries; first += block_records) {
            const std::int32_t n = std::min(block_records, entries - first);
            block.resize(static_cast<std::size_t>(n) * FreeRecordEntry::size);
            const std::size_t got = list.file().read_at(list.offset_of(first), block);
            const std::int32_t whole = static_cast<std::int32_t>(got / FreeRecordEntry::size);
            for (std::int32_t i = 0; i < whole; ++i) {
                FreeRecordEntry entry;
                std::copy_n(block.begin() + i * FreeRecordEntry::size, FreeRecordEntry::size,
                            entry.bytes().begin());
                // Record 0 is every file's reserved record and never a new one,
                // whatever a damaged list says.
                if (entry.taken() != 0 || entry.record_no() < 1) continue;
                entry.set_taken(1);
                list.write(first + i, entry);
                return entry.record_no();
            }
            if (whole < n) break;
        }
        list_used_up = true;
    }
    RecordFile data = open_read(m, data_file, record_size);
    const std::int32_t count = data.count();
    if (count >= max_record_number) file_full(m, data_file);
    // A file without its reserved record 0 still never hands out record 0.
    return static_cast<std::int16_t>(std::max<std::int32_t>(count, 1));
}

void rebuild_line_free_list(Module& m) {
    RecordFile lines = open_read<SalesOrderLine>(m, so_line_file);
    RecordFile list = create_file<FreeRecordEntry>(m, so_line_list_file);

    std::vector<std::uint8_t> out;
    auto add = [&out](const FreeRecordEntry& e) { out.insert(out.end(), e.bytes().begin(), e.bytes().end()); };
    add(FreeRecordEntry::head());

    const std::int32_t count = lines.count();
    std::vector<std::uint8_t> block;
    for (std::int32_t first = 0; first < count; first += block_records) {
        const std::int32_t n = std::min(block_records, count - first);
        block.resize(static_cast<std::size_t>(n) * SalesOrderLine::size);
        const std::size_t got = lines.file().read_at(lines.offset_of(first), block);
        const std::int32_t whole = static_cast<std::int32_t>(got / SalesOrderLine::size);
        for (std::int32_t i = 0; i < whole; ++i) {
            const std::int32_t rec = first + i;
            SalesOrderLine line;
            std::copy_n(block.begin() + i * SalesOrderLine::size, SalesOrderLine::size, line.bytes().begin());
            if (rec >= 1 && rec <= max_record_number && line.is_free()) add(FreeRecordEntry::make(static_cast<std::int16_t>(rec), 0));
        }
        if (whole < n) break;
    }
    list.file().write_at(0, out);
}

}  // namespace qk
