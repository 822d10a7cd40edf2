#include "orders/line_free_list.h"

#include <vector>

#include "records/free_list.h"
#include "records/sales_order.h"

namespace qk {

std::optional<std::int16_t> take_listed_record(OpenFiles& files, const std::string& list_file) {
    RecordFile<FreeRecordEntry>& list = files.update<FreeRecordEntry>(list_file);
    std::optional<std::int32_t> found;
    FreeRecordEntry entry;
    for (const auto& [rec, e] : list.scan(0)) {
        if (e.taken() == 0 && e.record_no() >= 1) {
            found = rec;
            entry = e;
            break;
        }
    }
    if (!found) return std::nullopt;
    entry.set_taken(1);
    if (!list.write(*found, entry)) write_failed(files.module(), list_file);
    return entry.record_no();
}

void rebuild_line_free_list(Module& m) {
    const RecordFile<SalesOrderLine> lines = open_read<SalesOrderLine>(m);
    std::vector<FreeRecordEntry> entries{FreeRecordEntry::reserved()};
    for (const auto& [rec, line] : lines.scan(1))
        if (line.is_free()) entries.push_back(FreeRecordEntry::make(static_cast<std::int16_t>(rec), 0));
    // The old list stays whole until the new one is complete; a list that
    // cannot be written is told, never reported as rebuilt.
    if (!replace_record_file<FreeRecordEntry>(m, entries, SalesOrderLine::free_list_name))
        write_failed(m, SalesOrderLine::free_list_name);
}

}  // namespace qk
